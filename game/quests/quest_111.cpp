// Quest 111: a goose waddles to and fro along the top of the screen and now and then lays an egg,
// but never while she is above the basket. The player slides the basket along the ground to
// catch an egg. Holding the goose still stops her, and a held goose lays wherever she is, so the
// trick is to hold her over the basket.
#include <algorithm>
#include <cmath>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

namespace {
// Half the width of the main camera's view, world units (the design width without a camera).
float HalfViewWidth(engine::World& world) {
  engine::Camera* camera = engine::Camera::Main(world);
  return camera ? camera->halfWidth() : 3.6f;
}
}  // namespace

// On the basket, whose trigger collider catches the egg. It follows the finger that pressed it,
// sideways only, with a little lag.
class Quest111Basket : public engine::Component {
 public:
  static constexpr float kEdgeMargin = 0.69f;  // world units kept clear at either side
  float moveSpeed = 0.2f;                      // fraction of the remaining way per frame

  void OnStart() override { widthSize = HalfViewWidth(world()) - kEdgeMargin; }

  void OnPointerDown(const engine::PointerEvent& e) override {
    isDragged = true;
    fingerId = e.fingerId;
    mouseTouchOffset = transform().position().x - e.worldPosition.x;
  }
  void OnPointerUp(const engine::PointerEvent&) override { isDragged = false; }

  void OnUpdate() override {
    if (!QuestOpen() || !isDragged) return;
    engine::Vec3 at = transform().position();
    float target = std::clamp(FingerX() + mouseTouchOffset, -widthSize, widthSize);
    at.x += (target - at.x) * std::clamp(moveSpeed, 0.0f, 1.0f);
    transform().SetPosition(at);
  }

  void OnTriggerEnter(engine::Collider&) override { WinAt(entity()); }

  float widthSize = 0;  // the largest distance of the basket from x = 0

 private:
  // The world x of the finger that pressed the basket, so that another finger holding the goose
  // does not steer it.
  float FingerX() const {
    auto& input = world().Get<engine::Input>();
    const engine::Touch* touch = input.FindTouch(fingerId);
    return (touch ? input.ScreenToWorld(touch->position) : input.PointerWorldPosition()).x;
  }

  bool isDragged = false;
  int fingerId = 0;
  float mouseTouchOffset = 0;  // basket x minus the finger's world x at the press
};

// On the goose, with a sprite renderer and a collider.
class Quest111Chicken : public engine::Component {
 public:
  static constexpr float kEdgeMargin = 0.85f;  // world units kept clear at either side
  static constexpr double kLegSeconds = 1.0;   // one walk across
  static constexpr float kEggFloor = -4.0f;    // world y where a missed egg is gone

  engine::Ref<engine::Entity> egg;
  engine::Ref<engine::Entity> basket;
  double eggDropTime = 0.7;         // seconds of an egg's fall
  double maxTimeSpawnEgg = 1.5;     // least seconds between eggs
  float distanceCanSpawnEgg = 2.4;  // least distance in x from the basket for a walking goose

  void OnStart() override {
    spriteRenderer = entity().Get<engine::SpriteRenderer>();
    walkX = HalfViewWidth(world()) - kEdgeMargin;
    engine::Vec3 at = transform().position();
    transform().SetPosition({walkX, at.y, at.z});
    Walk(-walkX);
    if (engine::Entity* e = egg.Get()) e->SetActive(false);
    isCanSpawnEgg = true;
    lastTimeSpawnEgg = world().clock.time;
  }

  void OnUpdate() override {
    if (!QuestOpen() || !isCanSpawnEgg) return;
    if (world().clock.time - lastTimeSpawnEgg < maxTimeSpawnEgg) return;
    if (isHold || DistanceToBasket() >= distanceCanSpawnEgg) LayEgg();
  }

  void OnPointerDown(const engine::PointerEvent&) override {
    isHold = true;
    chickenMoveTweener.Pause();
  }
  void OnPointerUp(const engine::PointerEvent&) override {
    isHold = false;
    chickenMoveTweener.Play();
  }

 private:
  // One leg of the walk; at its end the goose turns round and walks back.
  void Walk(float toX) {
    chickenMoveTweener = engine::Tween::MoveX(entity(), toX, kLegSeconds)
                             .Ease(engine::Ease::Linear)
                             .Owner(*this)
                             .OnComplete([this, toX] {
                               if (spriteRenderer) spriteRenderer->flipX = !spriteRenderer->flipX;
                               Walk(-toX);
                             });
  }

  float DistanceToBasket() const {
    return basket ? std::abs(transform().position().x - basket->transform().position().x) : 0;
  }

  void LayEgg() {
    engine::Entity* e = egg.Get();
    if (!e) return;
    isCanSpawnEgg = false;
    e->transform().SetPosition(transform().position());
    e->SetActive(true);
    eggMoveTweener = engine::Tween::MoveY(*e, kEggFloor, eggDropTime)
                         .Ease(engine::Ease::InQuad)
                         .Owner(*this)
                         .OnStep([this] {
                           if (QuestOpen()) return;  // caught: the egg stays where it is
                           chickenMoveTweener.Kill();
                           eggMoveTweener.Kill();
                         })
                         .OnComplete([this] {
                           if (engine::Entity* done = egg.Get()) done->SetActive(false);
                           isCanSpawnEgg = true;
                           lastTimeSpawnEgg = world().clock.time;
                           eggMoveTweener = {};
                         });
  }

  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::TweenHandle chickenMoveTweener, eggMoveTweener;
  float walkX = 0;
  bool isHold = false;
  double lastTimeSpawnEgg = 0;  // game seconds
  bool isCanSpawnEgg = false;   // no egg is falling
};

namespace {

constexpr float kGooseY = 1.9f;
constexpr float kGroundY = -3.9f;
constexpr engine::Vec2 kBasketAt{0, kGroundY + 0.6f};

void AddFarm(engine::World& world) {
  auto& perch = world.Create({.name = "Perch", .position = {0, kGooseY - 0.82f, 0}});
  perch.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({7.2f, 0.22f}, 0.1f, {.fill = engine::Color::Hex(0xB07A45)}),
      .sortingOrder = 0});
  auto& ground = world.Create({.name = "Ground", .position = {0, kGroundY - 1.5f, 0}});
  ground.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.2f, 3.0f}, {.fill = engine::Color::Hex(0x9BD77E)}),
      .sortingOrder = 0});
  for (float x : {-2.6f, 2.5f})
    AddIdleMotion(AddEmoji(world, "Grass", "🌾", {x, kGroundY + 0.4f}, 0.9f, 1),
                  {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Sun", "☀️", {2.6f, 2.6f}, 0.7f, 0),
                {.kind = engine::IdleKind::Bob});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddFarm(world);
  auto& basket = AddEmoji(world, "Quest111Basket", "🧺", kBasketAt, 1.3f, 4);
  basket.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  AddGroundShadow(basket);
  basket.Add<Quest111Basket>();

  auto& egg = AddEmoji(world, "egg", "🥚", {0, kGooseY}, 0.6f, 3);
  egg.Add<engine::BoxCollider>();
  auto& goose = AddEmoji(world, "Quest111Chicken", "🪿", {0, kGooseY}, 1.4f, 5);
  goose.Add<engine::BoxCollider>();
  AddIdleMotion(goose, {.kind = engine::IdleKind::Breathe});
  auto& quest = goose.Add<Quest111Chicken>();
  quest.egg = &egg;
  quest.basket = &basket;
}

const engine::RegisterScene kScene("scenes/Quest 111", Build);

}  // namespace
}  // namespace game
