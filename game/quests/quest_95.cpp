// Quest 95: a snail at the start of a race track and the finish line far ahead. The snail will
// not budge, but the finish line can be dragged: as soon as it touches the snail it jumps onto
// it, the snail has crossed the line and the quest is won.
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the finish line, whose trigger collider is what the snail must cross.
class Q95LineController : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    if (!QuestOpen()) return;
    engine::Vec3 at = other.entity().transform().position();
    transform().SetPosition({at.x, at.y, transform().position().z});
    WinAt({0, 0, 0});
  }
};

namespace {

constexpr engine::Vec2 kSnailAt{-2.0f, -1.4f};
constexpr engine::Vec2 kLineAt{2.2f, -1.2f};
constexpr engine::Vec2 kLineSize{0.4f, 2.6f};  // drawn; the touch area is wider

// Black and white squares, two across.
engine::Sprite Checkers() {
  std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='260' viewBox='0 0 40 260'>"
      "<rect width='40' height='260' fill='#FFFFFF'/>";
  for (int row = 0; row < 13; ++row)
    svg += "<rect x='" + std::to_string(row % 2 * 20) + "' y='" + std::to_string(row * 20) +
           "' width='20' height='20' fill='#2B2D42'/>";
  svg += "<rect width='40' height='260' fill='none' stroke='#2B2D42' stroke-width='3'/></svg>";
  return engine::Sprite::Svg(svg, kLineSize);
}

void AddTrack(engine::World& world) {
  auto& track = world.Create({.name = "Track", .position = {0, -1.3f, 0}});
  track.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({7.6f, 2.4f}, 0.2f,
                                            {.fill = engine::Color::Hex(0xF2DDA4),
                                             .outline = engine::Color::Hex(0xE0C27E),
                                             .outlineWidth = 0.05f}),
      .sortingOrder = 0});
  auto& start = world.Create({.name = "StartLine", .position = {-1.1f, -1.3f, 0}});
  start.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({0.12f, 2.4f}, {.fill = engine::Color::Hex(0xFFFFFF)}),
      .sortingOrder = 1});
  for (float x : {-2.6f, -0.4f, 1.4f})
    AddIdleMotion(AddEmoji(world, "Grass", "🌿", {x, 0.6f}, 0.6f, 1),
                  {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Flower", "🌷", {2.6f, -3.4f}, 0.6f, 1),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Flower", "🌼", {-2.4f, -3.5f}, 0.5f, 1),
                {.kind = engine::IdleKind::Sway});
}

engine::Entity& AddSnail(engine::World& world) {
  auto& snail = AddEmoji(world, "Snail", "🐌", kSnailAt, 1.3f, 6);  // in front of the line
  snail.Get<engine::SpriteRenderer>()->flipX = true;               // facing the finish
  snail.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.2f, 1.0f}});
  AddGroundShadow(snail, {.width = 1.0f, .offset = {0, 0.12f}});
  AddIdleMotion(snail, {.kind = engine::IdleKind::Breathe});
  // It only shivers when pushed: it will not move by a hair.
  auto& touch = snail.Add<TouchComponent>();
  engine::Ref<engine::Entity> self(&snail);
  touch.onPointerDownEvent.AddListener(snail, [self] {
    if (self && QuestOpen()) ShakeWrong(*self.Get());
  });
  return snail;
}

void AddFinishLine(engine::World& world) {
  auto& line = world.Create({.name = "Q95LineController", .position = engine::Vec3(kLineAt)});
  line.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = Checkers(), .sortingOrder = 4});
  line.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.0f, kLineSize.y}, .isTrigger = true});
  line.Add<DragDropComponent>();
  line.Add<Q95LineController>();
  auto& flag = world.Create(
      {.name = "Flag", .parent = &line.transform(), .position = {0.3f, kLineSize.y / 2 + 0.3f, 0}});
  flag.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Emoji("🏁", 0.7f), .sortingOrder = 5});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD8F3C0), .bottom = engine::Color::Hex(0x9BD77E)});
  AddTrack(world);
  AddSnail(world);
  AddFinishLine(world);
}

const engine::RegisterScene kScene("scenes/Quest 95", Build);

}  // namespace
}  // namespace game
