// Quest 107: a man must cross a river that has no bridge in sight. A signpost points right: the
// bridge lies just past the right edge of the screen. Dropped while he touches it, he walks over
// it to the far bank and the quest is won; dropped anywhere else he just stands there.
#include <algorithm>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the man, who has a sprite renderer, a trigger collider and a DragDropComponent.
class Quest107Human : public engine::Component {
 public:
  static constexpr float kPastEdge = 0.2f;   // the bridge's centre beyond the screen's edge
  static constexpr float kOnBridge = 0.9f;   // his x on the bridge, from its centre
  static constexpr int kTouchingOrder = 10;  // his sorting order while he touches something
  static constexpr double kWalkSeconds = 1.0;
  static constexpr float kMarkerInset = 0.9f;  // the tick stays this far inside the screen

  engine::Ref<engine::Entity> bridge;
  float positionYDone = 0;  // world y where his walk over the bridge ends
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  int oldSortingOrder = 0;

  void OnStart() override {
    if (engine::Entity* b = bridge.Get()) {
      engine::Vec3 at = b->transform().position();
      b->transform().SetPosition({VisibleRight() + kPastEdge, at.y, at.z});
    }
    spriteRenderer = entity().Get<engine::SpriteRenderer>();
    if (auto* r = spriteRenderer.Get()) oldSortingOrder = r->sortingOrder;
    if (auto* drag = entity().Get<DragDropComponent>())
      drag->EndDragEvent().AddListener(*this, [this] { OnEndDrag(); });
  }

  void OnTriggerEnter(engine::Collider&) override { SetOrder(kTouchingOrder); }
  void OnTriggerExit(engine::Collider&) override { SetOrder(oldSortingOrder); }

  // Every release of the man: over the bridge he walks to the far bank.
  using engine::Component::OnEndDrag;
  void OnEndDrag() {
    auto* r = spriteRenderer.Get();
    engine::Entity* b = bridge.Get();
    if (!r || !b || r->sortingOrder != kTouchingOrder || !QuestOpen()) return;
    MarkWin();
    engine::Vec3 at = transform().position();
    transform().SetPosition({b->transform().position().x + kOnBridge, at.y, at.z});
    engine::Tween::MoveY(entity(), positionYDone, kWalkSeconds)
        .Ease(engine::Ease::Linear)
        .Owner(*this)
        .OnComplete([this] { Arrived(); });
  }

 private:
  float VisibleRight() const {
    engine::Camera* cam = engine::Camera::Main(world());
    return cam ? cam->transform().position().x + cam->halfWidth() : 3.6f;
  }
  void SetOrder(int order) {
    if (auto* r = spriteRenderer.Get()) r->sortingOrder = order;
  }
  // He is off the screen by now: the tick shows at the screen's edge beside him.
  void Arrived() {
    engine::Vec3 at = transform().position();
    WinAt({std::min(at.x, VisibleRight() - kMarkerInset), at.y, at.z});
  }
};

namespace {

constexpr float kRiverTop = 0.7f, kRiverBottom = -1.4f;
constexpr engine::Vec2 kManAt{-1.6f, -3.0f};
constexpr float kFarBankY = 1.7f;

void AddRiver(engine::World& world) {
  auto& far = world.Create({.name = "FarBank", .position = {0, (kRiverTop + 3.2f) / 2, 2}});
  far.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::Rect({7.6f, 3.2f - kRiverTop}, {.fill = engine::Color::Hex(0xBFE6A8)}),
      .sortingOrder = 0});
  auto& river = world.Create({.name = "River", .position = {0, (kRiverTop + kRiverBottom) / 2, 1}});
  river.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::Rect({7.6f, kRiverTop - kRiverBottom},
                               {.gradient = engine::Gradient{.from = engine::Color::Hex(0x8FD3F4),
                                                             .to = engine::Color::Hex(0x5FB7E5)}}),
      .sortingOrder = 0});
  for (auto [x, y] : {std::pair{-2.2f, 0.1f}, std::pair{0.6f, -0.8f}, std::pair{2.4f, 0.2f}}) {
    auto& wave = AddEmoji(world, "Wave", "🌊", {x, y}, 0.55f, 1);
    AddIdleMotion(wave, {.kind = engine::IdleKind::Bob, .amount = 0.06f});
  }
  AddEmoji(world, "House", "🏡", {-1.4f, 1.9f}, 1.5f, 1);
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {0.6f, 2.1f}, 1.2f, 1),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Flowers", "🌷", {2.6f, -4.3f}, 0.6f, 1);
}

// A wooden sign on the near bank: a bridge that way.
void AddSignpost(engine::World& world) {
  auto& post = world.Create({.name = "Signpost", .position = {1.5f, -2.9f, 0}});
  post.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({0.16f, 1.5f}, 0.06f, {.fill = engine::Color::Hex(0x8A5A2B)}),
      .sortingOrder = 1});
  auto& board =
      world.Create({.name = "SignBoard", .parent = &post.transform(), .position = {0.15f, 0.55f}});
  board.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Polygon(
          {{-0.7f, -0.32f}, {0.55f, -0.32f}, {0.85f, 0}, {0.55f, 0.32f}, {-0.7f, 0.32f}},
          {.fill = engine::Color::Hex(0xD9A066),
           .outline = engine::Color::Hex(0x8A5A2B),
           .outlineWidth = 0.06f}),
      .sortingOrder = 2});
  AddEmoji(world, "SignBridge", "🌉", {1.45f, -2.35f}, 0.5f, 3)
      .transform()
      .SetParent(&board.transform());
  AddEmoji(world, "SignArrow", "➡️", {2.0f, -2.35f}, 0.4f, 3)
      .transform()
      .SetParent(&board.transform());
  AddGroundShadow(post, {.width = 0.8f});
}

// Planks across the water, laid from bank to bank.
engine::Entity& AddBridge(engine::World& world) {
  auto& bridge = world.Create({.name = "bridge", .position = {4.0f, -0.35f, 0}});
  bridge.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='110' height='330' viewBox='0 0 110 330'>"
          "<rect x='3' y='3' width='104' height='324' rx='10' fill='#C08A55' stroke='#8A5A2B' "
          "stroke-width='6'/>"
          "<line x1='6' y1='24' x2='104' y2='24' stroke='#8A5A2B' stroke-width='4'/><line x1='6' "
          "y1='48' x2='104' y2='48' stroke='#8A5A2B' stroke-width='4'/><line x1='6' y1='72' "
          "x2='104' y2='72' stroke='#8A5A2B' stroke-width='4'/><line x1='6' y1='96' x2='104' "
          "y2='96' stroke='#8A5A2B' stroke-width='4'/><line x1='6' y1='120' x2='104' y2='120' "
          "stroke='#8A5A2B' stroke-width='4'/><line x1='6' y1='144' x2='104' y2='144' "
          "stroke='#8A5A2B' stroke-width='4'/><line x1='6' y1='168' x2='104' y2='168' "
          "stroke='#8A5A2B' stroke-width='4'/><line x1='6' y1='192' x2='104' y2='192' "
          "stroke='#8A5A2B' stroke-width='4'/><line x1='6' y1='216' x2='104' y2='216' "
          "stroke='#8A5A2B' stroke-width='4'/><line x1='6' y1='240' x2='104' y2='240' "
          "stroke='#8A5A2B' stroke-width='4'/><line x1='6' y1='264' x2='104' y2='264' "
          "stroke='#8A5A2B' stroke-width='4'/><line x1='6' y1='288' x2='104' y2='288' "
          "stroke='#8A5A2B' stroke-width='4'/><line x1='6' y1='312' x2='104' y2='312' "
          "stroke='#8A5A2B' stroke-width='4'/>"
          "</svg>",
          {1.1f, 3.3f}),
      .sortingOrder = 2});
  bridge.Add<engine::BoxCollider>();
  return bridge;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD8F3C0), .bottom = engine::Color::Hex(0x9BD77E)});
  AddRiver(world);
  AddSignpost(world);
  auto& bridge = AddBridge(world);
  auto& man = AddEmoji(world, "Quest107Human", "🚶", kManAt, 1.8f, 4);
  man.Get<engine::SpriteRenderer>()->flipX = true;  // he faces the way to the bridge
  man.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  man.Add<DragDropComponent>();
  AddGroundShadow(man);
  AddIdleMotion(man, {.kind = engine::IdleKind::Breathe});
  auto& quest = man.Add<Quest107Human>();
  quest.bridge = &bridge;
  quest.positionYDone = kFarBankY;
}

const engine::RegisterScene kScene("scenes/Quest 107", Build);

}  // namespace
}  // namespace game
