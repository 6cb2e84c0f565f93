// Quest 100: the player is asked to tap the sun, but a cloud hangs in front of it, and the fan
// beside it blows the wrong way. Turning the valve on the fan's pipe reverses the fan, which
// blows the cloud off to the side; then the sun can be tapped, which wins. Taps on the cloud only
// make it shiver.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Quest100Controller : public engine::Component {
 public:
  static constexpr double kTurnSeconds = 1.0;
  static constexpr double kBlowSeconds = 1.0;
  static constexpr float kBlowDistance = 4;  // world units the cloud is blown to the right

  engine::Ref<engine::Entity> valve, fan, sun, cloud;
  bool isValveClicked = false;

  // Bound to a tap on the valve; it turns once.
  void Click_Valve() {
    if (isValveClicked || !valve) return;
    isValveClicked = true;
    engine::Tween::LocalRotate(*valve, {0, 0, 180}, kTurnSeconds)
        .OnComplete([this] { ReverseFan(); })
        .Owner(*this);
  }

  // Bound to a tap on the sun, which the cloud covers until it has been blown away.
  void Click_Sun() {
    if (sun) WinAt(*sun);
  }

 private:
  void ReverseFan() {
    if (fan) fan->transform().localScale = {-1, 1, 1};
    if (!cloud) return;
    engine::Tween::LocalMoveX(*cloud, cloud->transform().position().x + kBlowDistance, kBlowSeconds)
        .Owner(*this);
  }
};

namespace {

constexpr engine::Vec2 kSunAt{1.0f, 1.2f};
constexpr engine::Vec2 kFanAt{-1.9f, 0.9f};
constexpr engine::Vec2 kValveAt{-1.9f, -2.6f};

// An electric fan seen from the side, its stand in the middle: blades on the left of the motor,
// so it blows to the left; the wind streaks belong to the drawing and turn with it.
engine::Sprite FanPicture() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200' viewBox='0 0 200 200'>"
      "<path d='M4 60 H32 M8 92 H28 M4 124 H32' stroke='#8EC5E8' stroke-width='7' "
      "stroke-linecap='round'/>"
      "<rect x='92' y='104' width='16' height='80' fill='#5C677D'/>"
      "<rect x='62' y='180' width='76' height='14' rx='7' fill='#5C677D'/>"
      "<ellipse cx='56' cy='92' rx='16' ry='70' fill='#BFE3F5' stroke='#4A90B8' "
      "stroke-width='6'/><path d='M56 30 V154 M48 50 L64 134 M64 50 L48 134' stroke='#4A90B8' "
      "stroke-width='5'/>"
      "<rect x='70' y='72' width='64' height='40' rx='18' fill='#7A8BA8' stroke='#4E5D78' "
      "stroke-width='5'/></svg>",
      {2.0f, 2.0f});
}

engine::Sprite ValvePicture() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='140' height='140' viewBox='0 0 140 140'>"
      "<circle cx='70' cy='70' r='58' fill='none' stroke='#D1495B' stroke-width='14'/>"
      "<path d='M70 14 V126 M14 70 H126' stroke='#D1495B' stroke-width='12'/>"
      "<circle cx='70' cy='70' r='16' fill='#9E2F3F'/>"
      "<circle cx='70' cy='14' r='9' fill='#FFD166'/></svg>",
      {1.3f, 1.3f});
}

engine::Entity& AddFan(engine::World& world) {
  auto& pipe = world.Create({.name = "Pipe", .position = {kFanAt.x, -1.3f, 0}});
  pipe.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({0.28f, 2.6f}, 0.1f, {.fill = engine::Color::Hex(0x9AA5B8)}),
      .sortingOrder = 1});
  auto& fan = world.Create({.name = "fan", .position = engine::Vec3(kFanAt)});
  fan.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = FanPicture(), .sortingOrder = 3});
  return fan;
}

engine::Entity& AddValve(engine::World& world) {
  auto& valve = world.Create({.name = "valve", .position = engine::Vec3(kValveAt)});
  valve.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = ValvePicture(), .sortingOrder = 4});
  valve.Add<engine::CircleCollider>();
  return valve;
}

engine::Entity& AddCloud(engine::World& world) {
  auto& cloud = AddEmoji(world, "cloud", "☁️", kSunAt + engine::Vec2{0, -0.1f}, 2.2f, 5);
  cloud.Add<engine::BoxCollider>();
  cloud.Add<ClickComponent>().ClickEvent().AddListener(cloud, [&cloud] { ShakeWrong(cloud); });
  return cloud;
}

void AddLandscape(engine::World& world) {
  auto& hill = world.Create({.name = "Hill", .position = {0.8f, -4.6f, 5}});
  hill.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({9.0f, 3.0f}, {.fill = engine::Color::Hex(0xB7E08F)}),
      .sortingOrder = 0});
  AddIdleMotion(AddEmoji(world, "Flower", "🌻", {1.6f, -2.9f}, 1.1f, 1),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Flower", "🌻", {2.7f, -3.2f}, 0.9f, 1),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Sprout", "🌱", {0.5f, -3.4f}, 0.6f, 1),
                {.kind = engine::IdleKind::Sway});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD5E3F0), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddLandscape(world);
  auto& quest = world.Create("Quest100Controller").Add<Quest100Controller>();
  auto& sun = AddEmoji(world, "sun", "☀️", kSunAt, 1.5f, 2);
  sun.Add<engine::CircleCollider>();
  quest.sun = &sun;
  quest.cloud = &AddCloud(world);
  quest.fan = &AddFan(world);
  auto& valve = AddValve(world);
  quest.valve = &valve;
  sun.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Sun(); });
  valve.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Valve(); });
}

const engine::RegisterScene kScene("scenes/Quest 100", Build);

}  // namespace
}  // namespace game
