// Quest 134: three candles stand in a row and a single lit match lies below them. The match
// lights the first candle it touches and is spent; turning the phone on its side tips that
// flame over to the candles beside it. All three burning wins. The flames always point up,
// against the gravity the phone feels.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the match, with its drag, a polygon trigger and a kinematic body.
class Quest134Controller : public engine::Component {
 public:
  static constexpr std::array<const char*, 3> kCandleNames{"nen 1", "nen 2", "nen 3"};

  std::array<engine::Ref<engine::Entity>, 3> fires;  // the candle flames, left to right
  engine::Ref<engine::Entity> matches;               // the match's own flame
  engine::Vec2 directionFire{0, 1};                  // where the flames point (unit-free)

  void OnStart() override { restPosition_ = transform().position(); }

  void OnTriggerEnter(engine::Collider& other) override {
    if (!matches || !matches->activeSelf()) return;
    for (size_t i = 0; i < kCandleNames.size(); ++i) {
      if (other.entity().name != kCandleNames[i]) continue;
      Light(i);
      UseUpMatch();
      return;
    }
  }

  void OnUpdate() override {
    const engine::Input& input = world().Get<engine::Input>();
    if (input.orientation() == engine::DeviceOrientation::PortraitUpsideDown) return;
    const engine::Vec3 a = input.acceleration();
    directionFire = {-a.x, std::clamp(-a.y, 0.0f, 1.0f)};
    TurnFlames();
    if (!QuestOpen()) return;
    Spread(input.orientation());
    if (Burns(0) && Burns(1) && Burns(2)) WinAt(engine::Vec3{});
  }

 private:
  bool Burns(size_t i) const { return fires[i] && fires[i]->activeSelf(); }
  void Light(size_t i) {
    if (fires[i]) fires[i]->SetActive(true);
  }

  // The lower candle's flame leans over onto its neighbours.
  void Spread(engine::DeviceOrientation o) {
    if (o == engine::DeviceOrientation::LandscapeLeft) {
      if (Burns(0)) {
        Light(1);
        Light(2);
      } else if (Burns(1)) {
        Light(2);
      }
    } else if (o == engine::DeviceOrientation::LandscapeRight) {
      if (Burns(2)) {
        Light(0);
        Light(1);
      } else if (Burns(1)) {
        Light(0);
      }
    }
  }

  void TurnFlames() {
    const float degrees =
        std::atan2(-directionFire.x, directionFire.y) * 180.0f / 3.14159265f;  // up = direction
    for (auto& fire : fires)
      if (fire) fire->transform().localEuler = {0, 0, degrees};
    if (matches) matches->transform().SetEulerAngles({0, 0, degrees});
  }

  // The match has done its work: it drops back where it lay and can no longer be moved or light
  // anything.
  void UseUpMatch() {
    matches->SetActive(false);
    engine::Tween::Move(entity(), restPosition_, kDropSeconds).Owner(*this);
    engine::World& w = world();
    if (auto* drag = entity().Get<DragDropComponent>()) w.Destroy(*drag);
    if (auto* collider = entity().Get<engine::PolygonCollider>()) w.Destroy(*collider);
    if (auto* body = entity().Get<engine::Body>()) w.Destroy(*body);
  }

  static constexpr double kDropSeconds = 0.4;
  engine::Vec3 restPosition_{};  // world, where the match lay at the start
};

namespace {

constexpr std::array<float, 3> kCandleX{-2.0f, 0, 2.0f};
constexpr float kCandleY = -1.0f;
constexpr engine::Vec2 kCandleSize{0.8f, 2.2f};

engine::Entity& AddFlame(engine::World& world, const std::string& name, engine::Transform* parent,
                         engine::Vec3 at, float height) {
  auto& pivot = world.Create({.name = name, .parent = parent, .position = at});
  auto& flame = AddEmoji(world, "Flame", "🔥", {0, height * 0.42f}, height, 6);
  flame.transform().SetParent(&pivot.transform(), false);
  AddIdleMotion(flame, {.kind = engine::IdleKind::Sway});
  return pivot;
}

void AddCandle(engine::World& world, Quest134Controller& quest, size_t i) {
  auto& candle = world.Create(
      {.name = Quest134Controller::kCandleNames[i], .position = {kCandleX[i], kCandleY, 0}});
  candle.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(kCandleSize, 0.16f,
                                            {.fill = engine::Color::Hex(0xFFF6E8),
                                             .outline = engine::Color::Hex(0xE0C9A6),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 3});
  // The match lights a candle at its wick, not anywhere on the wax.
  candle.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.8f, 1.0f}, .offset = {0, kCandleSize.y / 2 + 0.2f}});
  AddGroundShadow(candle);
  auto& wick = world.Create({.name = "Wick",
                             .parent = &candle.transform(),
                             .position = {0, kCandleSize.y / 2 + 0.08f, 0}});
  wick.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({0.07f, 0.2f}, 0.03f, {.fill = engine::Color::Hex(0x3A2E2A)}),
      .sortingOrder = 4});
  auto& fire = AddFlame(world, "fires[" + std::to_string(i) + "]", &candle.transform(),
                        {0, kCandleSize.y / 2 + 0.12f, 0}, 0.9f);
  fire.SetActive(false);
  quest.fires[i] = &fire;
}

void AddShelf(engine::World& world) {
  auto& shelf = world.Create({.name = "Shelf", .position = {0, kCandleY - 1.35f, 0}});
  shelf.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({6.4f, 0.45f}, 0.18f, {.fill = engine::Color::Hex(0x9C6B4A)}),
      .sortingOrder = 1});
}

Quest134Controller& AddMatch(engine::World& world) {
  constexpr engine::Vec2 kStickSize{1.8f, 0.16f};
  auto& match = world.Create({.name = "Quest134Controller", .position = {0.6f, -3.9f, 0}});
  match.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='180' height='40' viewBox='0 0 180 40'>"
          "<rect x='0' y='14' width='160' height='12' rx='5' fill='#E7B779'/>"
          "<ellipse cx='163' cy='20' rx='15' ry='13' fill='#D64545'/></svg>",
          {kStickSize.x, 0.4f}),
      .sortingOrder = 10});
  // A generous outline so the match is easy to grab and reaches a candle's wick.
  match.Add<engine::PolygonCollider>(engine::PolygonColliderSettings{
      .points = {{-0.9f, -0.5f}, {0.9f, -0.5f}, {1.0f, 0.6f}, {-0.9f, 0.5f}}, .isTrigger = true});
  match.Add<engine::Body>(engine::BodySettings{.type = engine::BodyType::Kinematic});
  match.Add<DragDropComponent>();
  auto& quest = match.Add<Quest134Controller>();
  quest.matches = &AddFlame(world, "matches", &match.transform(), {0.8f, 0.15f, 0}, 0.6f);
  return quest;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xEDE7FF), .bottom = engine::Color::Hex(0xCFC3EE)});
  AddShelf(world);
  auto& quest = AddMatch(world);
  for (size_t i = 0; i < kCandleX.size(); ++i) AddCandle(world, quest, i);
}

const engine::RegisterScene kScene("scenes/Quest 134", Build);

}  // namespace
}  // namespace game
