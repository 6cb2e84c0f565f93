// Quest 54: a road with a zebra crossing and three cars driving to and fro across it; a man
// waits on the near pavement. A car stops while a finger holds it. Holding all three cars at
// once, none of them on the crossing, lets the man walk over, and that wins.
#include <cmath>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On each car. Its picture faces left; it turns round beyond the screen's edges.
class Quest54Car : public engine::Component {
 public:
  // Cars held at this moment, over all cars; every car clears it when the quest starts.
  inline static int NumberCarHolding = 0;

  float moveSpeed = 1;  // units per second
  float carSize = 1;    // units beyond the screen's edge where the car turns
  bool isMoveLeft = true;

  void OnStart() override {
    NumberCarHolding = 0;
    auto* camera = engine::Camera::Main(world());
    cameraWidth = camera ? camera->halfWidth() : 3.6f;
    currentPosition = entity().transform().localPosition;
    localScale = entity().transform().localScale;
    Face();
  }

  void OnUpdate() override {
    if (!QuestOpen() || isHolding()) return;
    currentPosition.x +=
        (isMoveLeft ? -1 : 1) * moveSpeed * static_cast<float>(world().clock.delta);
    entity().transform().localPosition = currentPosition;
    if (currentPosition.x >= cameraWidth + carSize) isMoveLeft = true;
    if (currentPosition.x <= -(cameraWidth + carSize)) isMoveLeft = false;
    Face();
  }

  // Bound to the press and the release of the car. Two fingers on one car still hold one car:
  // the car counts itself once, from its first press to its last release.
  void HoldCar() {
    if (fingers++ == 0) ++NumberCarHolding;
  }
  void EndHold() {
    if (fingers == 0) return;
    if (--fingers == 0) --NumberCarHolding;
  }
  bool isHolding() const { return fingers > 0; }

 private:
  void Face() {
    float x = std::abs(localScale.x);
    entity().transform().localScale = {isMoveLeft ? x : -x, localScale.y, localScale.z};
  }

  float cameraWidth = 3.6f;  // half the visible width, in units
  engine::Vec3 currentPosition, localScale;
  int fingers = 0;  // fingers pressing the car now
};

// On the crossing, with a trigger collider that only the cars reach.
class Quest54Road : public engine::Component {
 public:
  static constexpr double kWalkSeconds = 1.0;

  engine::Ref<engine::Entity> human;  // the man who wants to cross
  float positionYDone = 0;            // his local y on the far pavement
  int numberCarOnWhiteLine = 0;

  void OnTriggerEnter(engine::Collider&) override { ++numberCarOnWhiteLine; }
  void OnTriggerExit(engine::Collider&) override {
    if (numberCarOnWhiteLine > 0) --numberCarOnWhiteLine;
  }

  void OnUpdate() override {
    if (!QuestOpen() || numberCarOnWhiteLine != 0 || Quest54Car::NumberCarHolding != 3) return;
    engine::Entity* man = human.Get();
    if (!man) return;
    MarkWin();
    engine::Tween::LocalMoveY(*man, positionYDone, kWalkSeconds).Owner(*this).OnComplete([this] {
      WinAt(entity());
    });
  }
};

namespace {

constexpr float kRoadTop = 0.9f, kRoadBottom = -3.3f;
constexpr float kCrossingWidth = 1.4f;
constexpr float kManStartY = -3.95f, kManDoneY = 1.7f;

// The cars' drawings sit low in their emoji, so each stands a little above its lane's middle.
struct Lane {
  float y;
  const char* emoji;
  float x;
  bool left;
};
constexpr Lane kLanes[] = {
    {0.35f, "🚙", -1.9f, false},
    {-1.05f, "🚕", 2.3f, true},
    {-2.45f, "🚗", 0.6f, true},
};

void AddBand(engine::World& world, const char* name, float top, float bottom, unsigned color,
             int order) {
  auto& band = world.Create({.name = name, .position = {0, (top + bottom) / 2, 0}});
  band.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, top - bottom}, {.fill = engine::Color::Hex(color)}),
      .sortingOrder = order});
}

void AddRoad(engine::World& world) {
  AddBand(world, "Pavement", kRoadTop + 0.5f, kRoadBottom - 0.5f, 0xD9D4CC, 0);
  AddBand(world, "Road", kRoadTop, kRoadBottom, 0x6B6F78, 0);
  for (float y : {-0.5f, -1.9f}) {
    for (float x = -3.3f; x < 3.6f; x += 1.2f) {
      if (std::abs(x) < kCrossingWidth) continue;
      auto& dash = world.Create({.name = "Lane line", .position = {x, y, 0}});
      dash.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
          .sprite = engine::Sprite::Rect({0.6f, 0.08f}, {.fill = engine::Color::Hex(0xE8E4DA)}),
          .sortingOrder = 1});
    }
  }
}

Quest54Road& AddCrossing(engine::World& world) {
  float height = kRoadTop - kRoadBottom;
  auto& crossing =
      world.Create({.name = "Quest54Road", .position = {0, (kRoadTop + kRoadBottom) / 2, 0}});
  crossing.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {kCrossingWidth, height}, .isTrigger = true});
  for (float y = kRoadBottom + 0.25f; y < kRoadTop; y += 0.5f) {
    auto& stripe = world.Create({.name = "Stripe", .position = {0, y, 0}});
    stripe.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite =
            engine::Sprite::Rect({kCrossingWidth, 0.26f}, {.fill = engine::Color::Hex(0xF7F5EF)}),
        .sortingOrder = 1});
  }
  return crossing.Add<Quest54Road>();
}

void AddCar(engine::World& world, int index, const Lane& lane) {
  auto& car =
      AddEmoji(world, "Car" + std::to_string(index + 1), lane.emoji, {lane.x, lane.y}, 1.3f, 4);
  car.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.3f, 0.85f}, .offset = {0, -0.1f}});
  AddGroundShadow(car, {.offset = {0, 0.2f}});
  auto& quest = car.Add<Quest54Car>();
  quest.isMoveLeft = lane.left;
  auto& touch = car.Add<TouchComponent>();
  touch.onPointerDownEvent.AddListener(quest, [&quest] { quest.HoldCar(); });
  touch.onPointerUpEvent.AddListener(quest, [&quest] { quest.EndHold(); });
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddRoad(world);
  auto& road = AddCrossing(world);
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {-2.6f, 2.3f}, 1.3f, 1),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Flowers", "🌷", {2.5f, -4.3f}, 0.7f, 1),
                {.kind = engine::IdleKind::Sway});
  auto& man = AddEmoji(world, "Human", "🚶", {0, kManStartY}, 1.5f, 6);
  AddGroundShadow(man);
  AddIdleMotion(man, {.kind = engine::IdleKind::Breathe});
  road.human = &man;
  road.positionYDone = kManDoneY;
  for (int i = 0; i < 3; ++i) AddCar(world, i, kLanes[i]);
}

const engine::RegisterScene kScene("scenes/Quest 54", Build);

}  // namespace
}  // namespace game
