// Quest 75: a lamb shivers at the bottom of a gully, in the shade of the bridge above it, and
// the sun cannot reach it. A tap on the pencil button turns the pencil round into an eraser that
// the player drags over the bridge; once the bridge is rubbed out the sun shines in, the lamb
// hops for joy, and the quest is won when its hop ends.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/erasable_sprite.hpp"
#include "engine/anim/tween.hpp"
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

// On the lamb, whose animator is disabled until the bridge is gone; its only clip calls
// ShowVictory at its end.
class Quest75Lamb : public engine::Component {
 public:
  static constexpr float kGoneFraction = 0.01f;     // opaque part of the bridge that may remain
  static constexpr double kShadeFadeSeconds = 0.6;  // shade and crumbs fade once it is gone

  engine::Ref<engine::SpriteRenderer> pen;  // carries a ClickComponent and a DragDropComponent
  engine::Sprite penSprite;                 // the pen turned into an eraser
  engine::Ref<engine::ErasableSprite> bridgeAbove;
  engine::Ref<engine::Entity> shade;  // the bridge's shadow over the lamb
  engine::Ref<engine::Animator> animator;

  void OnCreate() override {
    Callable("ShowVictory", [this] { ShowVictory(); });
  }
  void OnStart() override { animator = entity().Get<engine::Animator>(); }

  void Click_PenIcon() {
    engine::SpriteRenderer* p = pen.Get();
    if (!p || !QuestOpen()) return;
    p->sprite = penSprite;
    if (auto* click = p->entity().Get<ClickComponent>()) click->SetEnabled(false);
    if (auto* drag = p->entity().Get<DragDropComponent>()) drag->SetEnabled(true);
  }

  void OnUpdate() override {
    if (!QuestOpen()) return;
    engine::Animator* a = animator.Get();
    engine::ErasableSprite* bridge = bridgeAbove.Get();
    if (!a || a->enabled() || !bridge || bridge->remainingFraction() > kGoneFraction) return;
    MarkWin();
    if (engine::SpriteRenderer* p = pen.Get()) p->entity().SetActive(false);
    if (engine::Entity* s = shade.Get()) engine::Tween::Fade(*s, 0, kShadeFadeSeconds);
    engine::Tween::Fade(bridge->entity(), 0, kShadeFadeSeconds);  // the last crumbs
    a->SetEnabled(true);
  }

  // Called by the lamb's clip at its end.
  void ShowVictory() { WinAt({0, 0, 0}); }
};

namespace {

constexpr engine::Vec2 kLambAt{0, -2.5f};
constexpr engine::Vec2 kBridgeAt{0, 0.95f};
constexpr engine::Vec2 kPenAt{2.3f, -3.7f};
constexpr float kGullyTop = 0.8f;  // y of the cliff tops the bridge rests on
const engine::Color kRock = engine::Color::Hex(0xC9A27B);
const engine::Color kGrass = engine::Color::Hex(0x8CCF6E);

void AddCliff(engine::World& world, float x) {
  auto& cliff = world.Create({.name = "Cliff", .position = {x, kGullyTop - 2.3f, 2}});
  cliff.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({2.2f, 4.6f}, 0.3f, {.fill = kRock}),
      .sortingOrder = 0});
  auto& turf = world.Create({.name = "Turf", .position = {x, kGullyTop - 0.05f, 1}});
  turf.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({2.3f, 0.35f}, 0.17f, {.fill = kGrass}),
      .sortingOrder = 1});
}

void AddGully(engine::World& world) {
  auto& floor = world.Create({.name = "Floor", .position = {0, -3.9f, 3}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({9.0f, 3.0f}, {.fill = engine::Color::Hex(0xA9DB8C)}),
      .sortingOrder = 0});
  AddCliff(world, -3.1f);
  AddCliff(world, 3.1f);
  AddEmoji(world, "Sun", "☀️", {0, 2.35f}, 1.3f, 0);
  AddEmoji(world, "Tree", "🌳", {-3.0f, 1.6f}, 1.3f, 1);
  AddEmoji(world, "Flower", "🌼", {2.8f, 1.2f}, 0.5f, 1);
  AddEmoji(world, "Grass", "🌿", {-1.8f, -4.2f}, 0.7f, 1);
  AddEmoji(world, "Grass", "🌿", {1.2f, -4.3f}, 0.6f, 1);
}

// Planks between two rails, spanning the gully.
engine::Sprite BridgeSprite() {
  return engine::Sprite::Svg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="100" viewBox="0 0 480 100">
  <rect x="0" y="10" width="480" height="14" rx="7" fill="#8A5A2B"/>
  <rect x="20" y="10" width="14" height="60" fill="#8A5A2B"/>
  <rect x="233" y="10" width="14" height="60" fill="#8A5A2B"/>
  <rect x="446" y="10" width="14" height="60" fill="#8A5A2B"/>
  <rect x="0" y="56" width="480" height="40" rx="8" fill="#B07A45"/>
  <path d="M60 56v40M120 56v40M180 56v40M240 56v40M300 56v40M360 56v40M420 56v40"
        stroke="#8A5A2B" stroke-width="5"/>
</svg>)",
      {4.8f, 1.0f});
}

// The bridge's shadow, from its deck down to the gully floor.
engine::Entity& AddShade(engine::World& world) {
  auto& shade = world.Create({.name = "Shade", .position = {0, 0, 1}});
  shade.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::Polygon({{-2.0f, 0.45f}, {2.0f, 0.45f}, {2.0f, -3.6f}, {-2.0f, -3.6f}},
                                  {.fill = engine::Color::Hex(0x3A4A7A, 0.28f)}),
      .sortingOrder = 1});
  return shade;
}

// An upside-down pencil, its pink eraser at the bottom: the pen as a tool.
engine::Sprite EraserPencil() {
  return engine::Sprite::Svg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="200" viewBox="0 0 60 200">
  <polygon points="30,0 44,30 16,30" fill="#F2D2A2"/>
  <polygon points="30,0 35,11 25,11" fill="#2B2D42"/>
  <rect x="14" y="30" width="32" height="110" fill="#FFC83D" stroke="#D99A16" stroke-width="3"/>
  <rect x="12" y="140" width="36" height="18" fill="#C9CED6" stroke="#8E96A3" stroke-width="3"/>
  <rect x="12" y="156" width="36" height="42" rx="9" fill="#FF8FA3" stroke="#D9667C" stroke-width="3"/>
</svg>)",
      {0.6f, 2.0f});
}

// The pencil button; the eraser brush and its ring sit at the rubber end, working only while the
// pencil is held.
engine::SpriteRenderer& AddPen(engine::World& world) {
  auto& plate = world.Create({.name = "PenButton", .position = engine::Vec3(kPenAt)});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(0.65f, {.fill = engine::Color::Hex(0xFFFDF7),
                                               .outline = engine::Color::Hex(0xFF9F1C),
                                               .outlineWidth = 0.1f}),
      .sortingOrder = 9});
  auto& pen = AddEmoji(world, "pen", "✏️", kPenAt, 0.85f, 12);
  pen.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.3f, 1.3f}});
  auto& brush = world.Create({.name = "Brush", .parent = &pen.transform(), .position = {0, -0.8f}});
  auto& eraser = brush.Add<engine::Eraser>(engine::EraserSettings{.radius = 0.5f});
  auto& ring = brush.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(0.5f, {.fill = engine::Color::Hex(0xFFFFFF, 0.25f),
                                              .outline = engine::Color::Hex(0xD9667C, 0.8f),
                                              .outlineWidth = 0.06f}),
      .sortingOrder = 11});
  eraser.SetEnabled(false);
  ring.SetEnabled(false);
  auto& drag = pen.Add<DragDropComponent>();
  drag.SetEnabled(false);
  engine::Ref<engine::Entity> held(&brush);
  auto brushOn = [held](bool on) {
    if (engine::Entity* b = held.Get()) {
      if (auto* e = b->Get<engine::Eraser>()) e->SetEnabled(on);
      if (auto* r = b->Get<engine::SpriteRenderer>()) r->SetEnabled(on);
    }
  };
  drag.PointerDownEvent().AddListener(brush, [brushOn] { brushOn(true); });
  drag.EndDragEvent().AddListener(brush, [brushOn] { brushOn(false); });
  pen.Add<ClickComponent>().ClickEvent().AddListener(plate, [&plate] { plate.SetActive(false); });
  return *pen.Get<engine::SpriteRenderer>();
}

// Two hops in the sunshine, then the victory.
engine::Clip LambHop() {
  const engine::Vec3 at(kLambAt);
  const engine::Vec3 up = at + engine::Vec3{0, 0.7f, 0};
  engine::Clip hop({.length = 1.2f});
  hop.Position({{0, at}, {0.25f, up}, {0.5f, at}, {0.75f, up}, {1.0f, at}})
      .Event(1.2f, "ShowVictory");
  return hop;
}

engine::Entity& AddLamb(engine::World& world) {
  auto& lamb = AddEmoji(world, "Quest75Lamb", "🐑", kLambAt, 1.7f, 3);
  AddGroundShadow(lamb);
  AddIdleMotion(lamb, {.kind = engine::IdleKind::Breathe});
  auto& animator = lamb.Add<engine::Animator>();
  animator.AddState("Quest 75 Lamb Hop", LambHop());
  animator.SetEnabled(false);
  return lamb;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddGully(world);
  auto& bridge = world.Create({.name = "bridgeAbove", .position = engine::Vec3(kBridgeAt)});
  bridge.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = BridgeSprite(), .sortingOrder = 4});
  auto& erasable =
      bridge.Add<engine::ErasableSprite>(engine::ErasableSpriteSettings{.pixelsPerUnit = 50});

  auto& quest = AddLamb(world).Add<Quest75Lamb>();
  quest.bridgeAbove = &erasable;
  quest.shade = &AddShade(world);
  auto& pen = AddPen(world);
  quest.pen = &pen;
  quest.penSprite = EraserPencil();
  pen.entity().Get<ClickComponent>()->ClickEvent().AddListener(quest,
                                                               [&quest] { quest.Click_PenIcon(); });
}

const engine::RegisterScene kScene("scenes/Quest 75", Build);

}  // namespace
}  // namespace game
