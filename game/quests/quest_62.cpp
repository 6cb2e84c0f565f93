// Quest 62: a car waits in the garage below two roads that lead to a flag; a bomb lies on the
// upper road. Dragging the car onto a road sends it driving to the flag: on the lower road it
// arrives and wins; on the upper one (or dropped straight onto the bomb) it blows up and
// everything is put back a second later.
#include <algorithm>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the car, which has a drag component and a trigger collider.
class Quest62Car : public engine::Component {
 public:
  static constexpr float kSpeedSpan = 3.25f;  // world x at which the drive takes no time
  static constexpr double kResetSeconds = 1.0;

  float winX = 0;                     // world x of the goal
  engine::Ref<engine::Entity> road1;  // collider named "Road 1"
  engine::Ref<engine::Entity> road2;
  engine::Ref<engine::Entity> bomb;  // collider named "Bomb"
  engine::Sprite bombNormal, bombExplosion;
  int idTriggerRoad = 0;  // 0 none, 1 "Road 1", 2 the other road
  int gameState = 0;      // 0 ready, 1 driving, 2 blown up until the reset

  void OnStart() override {
    dragDropComponent_ = entity().Get<DragDropComponent>();
    startPosition_ = transform().position();
    Callable("ResetGame", [this] { ResetGame(); });
  }

  void OnTriggerEnter(engine::Collider& other) override {
    if (other.entity().name == "Bomb") {
      if (gameState != 2 && QuestOpen()) Explode();
      return;
    }
    idTriggerRoad = other.entity().name == "Road 1" ? 1 : 2;
  }
  void OnTriggerExit(engine::Collider& other) override {
    if (other.entity().name != "Bomb") idTriggerRoad = 0;
  }

  // Bound to the car's EndDragEvent.
  void StartRun() {
    if (gameState != 0 || idTriggerRoad == 0 || !QuestOpen()) return;
    engine::Entity* road = (idTriggerRoad == 1 ? road1 : road2).Get();
    if (!road) return;
    engine::Vec3 p = transform().position();
    p.y = road->transform().position().y;
    p.z = road->transform().position().z;
    transform().SetPosition(p);
    gameState = 1;
    if (dragDropComponent_) dragDropComponent_->SetEnabled(false);
    const double seconds = std::max(0.0f, (kSpeedSpan - p.x) / kSpeedSpan);
    carMoveTweener_ = engine::Tween::MoveX(entity(), winX, seconds).OnComplete([this] {
      carMoveTweener_ = {};
      WinAt(entity());
    });
  }

 private:
  void Explode() {
    carMoveTweener_.Kill(false);
    carMoveTweener_ = {};
    gameState = 2;  // a release during the blast must not start a drive
    SetBomb(bombExplosion);
    WrongAt(entity());
    CancelAll();
    CallAfter("ResetGame", kResetSeconds);
  }
  void ResetGame() {
    gameState = 0;
    transform().SetPosition(startPosition_);
    if (dragDropComponent_) dragDropComponent_->SetEnabled(true);
    SetBomb(bombNormal);
  }
  void SetBomb(const engine::Sprite& picture) {
    if (engine::Entity* b = bomb.Get())
      if (auto* sprite = b->Get<engine::SpriteRenderer>()) sprite->sprite = picture;
  }

  DragDropComponent* dragDropComponent_ = nullptr;
  engine::Vec3 startPosition_{};
  engine::TweenHandle carMoveTweener_;
};

namespace {

constexpr float kRoadLeft = -3.6f, kRoadRight = 3.6f;
constexpr float kGoalX = 2.5f;

engine::Entity& AddRoad(engine::World& world, const char* name, float y) {
  auto& road = world.Create({.name = name, .position = {0, y, 0}});
  road.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({kRoadRight - kRoadLeft, 1.3f},
                                     {.fill = engine::Color::Hex(0x7D838C)}),
      .sortingOrder = 1});
  road.Add<engine::BoxCollider>();
  for (float x = -3.0f; x < 2.0f; x += 1.2f) {
    auto& stripe =
        world.Create({.name = "Stripe", .parent = &road.transform(), .position = {x, 0, 0}});
    stripe.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Rect({0.6f, 0.1f}, {.fill = engine::Color::Hex(0xF4F4F4)}),
        .sortingOrder = 2});
  }
  return road;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xDFF3D6), .bottom = engine::Color::Hex(0xB9DFA6)});
  auto& road1 = AddRoad(world, "Road 1", 1.0f);
  auto& road2 = AddRoad(world, "Road 2", -1.6f);
  for (float y : {1.0f, -1.6f}) AddEmoji(world, "Flag", "🏁", {kGoalX + 0.4f, y + 0.9f}, 0.9f, 4);
  AddEmoji(world, "Garage", "🏠", {-2.2f, -3.6f}, 1.9f, 1);

  auto& bomb = AddEmoji(world, "Bomb", "💣", {0.4f, 1.1f}, 0.9f, 4);
  bomb.Add<engine::BoxCollider>();

  auto& car = AddEmoji(world, "Quest62Car", "🚗", {0.2f, -3.7f}, 1.0f, 6);
  car.Get<engine::SpriteRenderer>()->flipX = true;
  car.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  AddGroundShadow(car, {.offset = {0, 0.06f}});
  car.Add<DragDropComponent>(DragDropSettings{.minMaxX = {-3.0f, 2.0f}});
  auto& quest = car.Add<Quest62Car>();
  quest.winX = kGoalX;
  quest.road1 = &road1;
  quest.road2 = &road2;
  quest.bomb = &bomb;
  quest.bombNormal = engine::Sprite::Emoji("💣", 0.9f);
  quest.bombExplosion = engine::Sprite::Emoji("💥", 0.9f);
  car.Get<DragDropComponent>()->EndDragEvent().AddListener(quest, [&quest] { quest.StartRun(); });
}

const engine::RegisterScene kScene("scenes/Quest 62", Build);

}  // namespace
}  // namespace game
