// Quest 103: a child flies a kite painted as a sun, right in front of the real sun. A tap on the
// kite only makes it flutter; holding it pressed for a second pulls it away and shows the real
// sun behind it, and a tap on the real sun then wins.
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the kite (SunFake itself), whose collider the player holds pressed.
class Q103Controller : public engine::Component {
 public:
  static constexpr double kHoldSeconds = 1.0;

  engine::Ref<engine::Entity> SunFake;
  engine::Ref<engine::Entity> CircleTrue;  // rings the real sun once it is found
  double _time = 0;                        // seconds of the current press

  void OnMouseDown() override { _time = 0; }

  void OnMouseDrag() override {
    engine::Entity* fake = SunFake.Get();
    if (!fake || !fake->ActiveInTree()) return;
    _time += world().clock.delta;
    if (_time >= kHoldSeconds - 1e-9) fake->SetActive(false);
  }

  // Bound to the real sun's click event.
  void ClickSun() {
    if (engine::Entity* fake = SunFake.Get(); fake && fake->ActiveInTree()) return;
    if (!QuestOpen()) return;
    if (engine::Entity* ring = CircleTrue.Get()) ring->SetActive(true);
    WinAt({0, 0, 0});
  }
};

namespace {

constexpr engine::Vec2 kSunAt{1.0f, 1.75f};
constexpr engine::Vec2 kChildAt{-1.7f, -3.0f};
constexpr engine::Vec2 kHandAt{-2.2f, -2.15f};  // where the child holds the string

void AddMeadow(engine::World& world) {
  auto& hill = world.Create({.name = "Hill", .position = {0, -4.4f, 3}});
  hill.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({10.0f, 4.0f}, {.fill = engine::Color::Hex(0x9BD77E)}),
      .sortingOrder = 0});
  AddIdleMotion(AddEmoji(world, "Cloud", "☁️", {-2.2f, 2.2f}, 0.9f, 0),
                {.kind = engine::IdleKind::Bob});
  AddIdleMotion(AddEmoji(world, "Cloud", "☁️", {2.6f, -0.6f}, 0.7f, 0),
                {.kind = engine::IdleKind::Bob});
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {2.4f, -2.8f}, 1.8f, 1),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Flower", "🌼", {0.3f, -4.1f}, 0.5f, 1);
  AddEmoji(world, "Flower", "🌷", {-0.6f, -3.9f}, 0.5f, 1);
}

// A paper kite painted as a sun: a disc with pointed rays and a painted smile.
engine::Sprite KiteSprite() {
  return engine::Sprite::Svg(
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="-120 -120 240 240">
  <g fill="#FFB627" stroke="#E08E0B" stroke-width="4">
    <polygon points="0,-118 16,-70 -16,-70"/><polygon points="0,118 16,70 -16,70"/>
    <polygon points="-118,0 -70,16 -70,-16"/><polygon points="118,0 70,16 70,-16"/>
    <polygon points="-84,-84 -40,-62 -62,-40"/><polygon points="84,84 40,62 62,40"/>
    <polygon points="84,-84 40,-62 62,-40"/><polygon points="-84,84 -40,62 -62,40"/>
  </g>
  <circle r="72" fill="#FFD23F" stroke="#E08E0B" stroke-width="6"/>
  <path d="M-72 0H72M0 -72V72" stroke="#E8B73A" stroke-width="4"/>
  <circle cx="-24" cy="-14" r="8" fill="#2B2D42"/><circle cx="24" cy="-14" r="8" fill="#2B2D42"/>
  <path d="M-30 18Q0 44 30 18" fill="none" stroke="#2B2D42" stroke-width="7" stroke-linecap="round"/>
</svg>)svg",
      {2.4f, 2.4f});
}

engine::Entity& AddKite(engine::World& world) {
  auto& kite = world.Create({.name = "SunFake", .position = engine::Vec3(kSunAt)});
  kite.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = KiteSprite(), .sortingOrder = 4});
  kite.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = 1.1f});
  AddIdleMotion(kite, {.kind = engine::IdleKind::Bob});
  auto& string = world.Create({.name = "String", .parent = &kite.transform()});
  const engine::Vec2 hand = kHandAt + engine::Vec2{-kSunAt.x, -kSunAt.y};
  string.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Line({0, -0.7f}, hand, 0.04f, engine::Color::Hex(0x5C5F7A)),
      .sortingOrder = 3});
  // A tap alone only makes the kite flutter on its string.
  kite.Add<ClickComponent>().ClickEvent().AddListener(kite, [&kite] { ShakeWrong(kite); });
  return kite;
}

engine::Entity& AddSun(engine::World& world) {
  auto& sun = AddEmoji(world, "sun", "☀️", kSunAt, 1.7f, 2);
  sun.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = 0.85f});
  return sun;
}

engine::Entity& AddCircleTrue(engine::World& world) {
  auto& ring = world.Create({.name = "CircleTrue", .position = engine::Vec3(kSunAt)});
  ring.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(1.15f, {.fill = engine::Color{0, 0, 0, 0},
                                               .outline = engine::Color::Hex(0x2EC4B6),
                                               .outlineWidth = 0.12f}),
      .sortingOrder = 5});
  ring.SetActive(false);
  return ring;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddMeadow(world);
  auto& child = AddEmoji(world, "Child", "🙋", kChildAt, 1.8f, 3);
  AddGroundShadow(child);
  AddIdleMotion(child, {.kind = engine::IdleKind::Breathe});
  auto& sun = AddSun(world);
  auto& kite = AddKite(world);
  auto& quest = kite.Add<Q103Controller>();
  quest.SunFake = &kite;
  quest.CircleTrue = &AddCircleTrue(world);
  sun.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickSun(); });
}

const engine::RegisterScene kScene("scenes/Quest 103", Build);

}  // namespace
}  // namespace game
