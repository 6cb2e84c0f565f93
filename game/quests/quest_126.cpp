// Quest 126: a ship at the bottom fires upward while it is pressed, and slides sideways under the
// finger; three rows of robots across the whole width stop every bullet. The boss patrols behind
// them, out of reach, until the player drags him down in front of the robots, where the bullets
// reach him and win.
#include <string>
#include <vector>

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

inline constexpr const char* kQuest126RobotTag = "Quest 126 Robot";
inline constexpr const char* kQuest126BossTag = "Quest 126 Boss";

class Quest126Controller;

// On the bullet template and its copies, beside a trigger collider.
class Quest126Bullet : public engine::Copyable<Quest126Bullet> {
 public:
  Quest126Controller* quest126Controller = nullptr;  // owns every bullet through the scene
  engine::Vec3 positionFire{0, 0, 0};                // current position, world
  float bulletSpeed = 0;                             // world units per second

  void Setup(Quest126Controller& controller, float speed, engine::Vec3 position) {
    quest126Controller = &controller;
    bulletSpeed = speed;
    positionFire = position;
    transform().SetPosition(position);
    entity().SetActive(true);
  }

  void OnFixedStep() override {
    if (!QuestOpen() || !entity().ActiveInTree()) return;
    positionFire.y += static_cast<float>(engine::Clock::kFixedStep) * bulletSpeed;
    transform().SetPosition(positionFire);
  }

  void OnTriggerEnter(engine::Collider& other) override;
};

// On the controller's object; the scene hands it the robots, the ship, the boss and the bullet
// template.
class Quest126Controller : public engine::Component {
 public:
  static constexpr float kShipMargin = 0.655f;  // world units kept clear at either side
  static constexpr float kBossMargin = 1.2f;    // world units between the patrol and the edge
  static constexpr double kBossLapSeconds = 10;

  engine::Ref<engine::Entity> robotContainer;
  std::vector<engine::Ref<engine::Entity>> robots;  // one template per row
  float distanceBetweenRobot = 0.45f;               // world units
  engine::Ref<engine::Entity> ship;
  double fireRate = 0.2;                       // seconds between shots
  engine::Ref<engine::Entity> shipFireEffect;  // the muzzle flash; bullets start from it
  double timeShowFireEffect = 0.1;             // seconds
  engine::Ref<engine::Entity> bulletContainer;
  engine::Ref<engine::Entity> bulletTemp;
  float bulletSpeed = 9;  // world units per second
  engine::Ref<engine::Entity> collisionEffect;
  double timeShowCollisionEffect = 0.1;  // seconds
  engine::Ref<engine::Entity> boss;
  engine::TweenHandle bossTweener;
  bool isDragShip = false;
  double lastTimeFire = 0, lastTimeShowCollisionEffect = 0;  // game clock

  void OnStart() override {
    auto* camera = engine::Camera::Main(world());
    const float a = camera ? camera->halfWidth() : 3.6f;
    FillRows(a);
    if (auto* drag = ship ? ship->Get<DragDropComponent>() : nullptr) {
      const float y = ship->transform().position().y;
      drag->ChangeMinMaxValue({kShipMargin - a, a - kShipMargin}, {y, y});
    }
    if (boss) Patrol(a);
  }

  void OnFixedStep() override {
    if (!QuestOpen()) return;
    const double now = world().clock.fixedTime;
    if (isDragShip && now - lastTimeFire >= fireRate - 1e-9) {
      lastTimeFire += fireRate;
      Fire();
    }
    if (now - lastTimeFire >= timeShowFireEffect) Show(shipFireEffect, false);
    if (now - lastTimeShowCollisionEffect >= timeShowCollisionEffect) Show(collisionEffect, false);
  }

  // Bound to the ship's PointerDownEvent and EndDragEvent.
  void StartDragShip() {
    isDragShip = true;
    lastTimeFire = world().clock.fixedTime - fireRate;
  }
  void EndDragShip() { isDragShip = false; }
  // Bound to the boss's StartDragEvent: from now on he moves only under the finger.
  void StartDragBoss() { bossTweener.Kill(); }

  // Called by a bullet that ran into a robot; the bullet is gone afterwards.
  void ShowCollisionEffect(Quest126Bullet& bullet) {
    lastTimeShowCollisionEffect = world().clock.fixedTime;
    if (engine::Entity* effect = collisionEffect.Get()) {
      effect->transform().SetPosition(bullet.transform().position());
      effect->SetActive(true);
    }
    bullet.entity().SetActive(false);
    world().Destroy(bullet.entity());
  }

 private:
  // Copies of each row's template at every spacing step out to the edges of the view.
  void FillRows(float a) {
    const int n = static_cast<int>(a / distanceBetweenRobot);
    for (auto& robot : robots) {
      if (!robot || !robotContainer) continue;
      const float y = robot->transform().position().y;
      for (int i = 1; i < n; ++i)
        for (float side : {1.0f, -1.0f}) {
          auto& copy = world().Clone(*robot, &robotContainer->transform());
          copy.transform().SetPosition({side * distanceBetweenRobot * i, y, 0});
          copy.transform().SetEulerAngles({0, 0, 0});
        }
    }
  }
  void Patrol(float a) {
    const engine::Vec3 start = boss->transform().position();
    bossTweener = engine::Tween::Path(
                      *boss, {{kBossMargin - a, start.y, 0}, {a - kBossMargin, start.y, 0}, start},
                      kBossLapSeconds)
                      .Ease(engine::Ease::Linear)
                      .Loops(-1)
                      .Owner(*this);
  }
  void Fire() {
    engine::Entity* flash = shipFireEffect.Get();
    if (!flash || !bulletTemp || !bulletContainer) return;
    flash->SetActive(true);
    auto& bullet = world().Clone(*bulletTemp, &bulletContainer->transform());
    if (auto* b = bullet.Get<Quest126Bullet>())
      b->Setup(*this, bulletSpeed, flash->transform().position());
  }
  static void Show(engine::Ref<engine::Entity>& e, bool on) {
    if (e && e->activeSelf() != on) e->SetActive(on);
  }
};

void Quest126Bullet::OnTriggerEnter(engine::Collider& other) {
  if (!quest126Controller || !entity().ActiveInTree()) return;
  if (other.entity().tag == kQuest126RobotTag) {
    quest126Controller->ShowCollisionEffect(*this);
  } else if (other.entity().tag == kQuest126BossTag) {
    WinAt(other.entity());
  }
}

namespace {

constexpr float kBossY = 2.25f;
constexpr float kShipY = -3.7f;
constexpr float kRobotRowsY[] = {1.25f, 0.75f, 0.25f};
constexpr float kRobotHeight = 0.5f;

void AddSky(engine::World& world) {
  struct Star {
    engine::Vec2 at;
    float height;
  };
  static constexpr Star kStars[] = {{{-2.8f, 2.8f}, 0.3f},  {{2.9f, 1.9f}, 0.25f},
                                    {{-2.2f, -1.2f}, 0.3f}, {{2.4f, -2.3f}, 0.35f},
                                    {{0.6f, -1.8f}, 0.2f},  {{-1.0f, 2.0f}, 0.2f}};
  for (const Star& s : kStars) AddEmoji(world, "Star", "⭐", s.at, s.height, 0);
  AddIdleMotion(AddEmoji(world, "Planet", "🪐", {2.5f, -0.9f}, 0.8f, 0),
                {.kind = engine::IdleKind::Bob});
}

engine::Entity& AddBullet(engine::World& world, engine::Entity& container) {
  auto& bullet = world.Create({.name = "bulletTemp", .parent = &container.transform()});
  bullet.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.14f, 0.4f}, 0.07f,
                                            {.fill = engine::Color::Hex(0xFFD166),
                                             .outline = engine::Color::Hex(0xF4A300),
                                             .outlineWidth = 0.03f}),
      .sortingOrder = 6});
  bullet.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  bullet.Add<Quest126Bullet>();
  bullet.SetActive(false);
  return bullet;
}

engine::Entity& AddShip(engine::World& world, Quest126Controller& quest) {
  // The rocket is drawn leaning 45 degrees; the ship turns it upright.
  auto& ship = AddEmoji(world, "ship", "🚀", {0, kShipY}, 1.2f, 5);
  ship.transform().SetEulerAngles({0, 0, 45});
  ship.Add<engine::BoxCollider>();
  auto& flash = AddEmoji(world, "shipFireEffect", "✨", {0, 0}, 0.5f, 7);
  flash.transform().SetParent(&ship.transform());
  flash.transform().localPosition = {0.55f, 0.55f, 0};
  flash.SetActive(false);
  quest.shipFireEffect = &flash;
  auto& drag = ship.Add<DragDropComponent>();
  drag.PointerDownEvent().AddListener(quest, [&quest] { quest.StartDragShip(); });
  drag.EndDragEvent().AddListener(quest, [&quest] { quest.EndDragShip(); });
  return ship;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0x2B2D6E), .bottom = engine::Color::Hex(0x5A4E9C)});
  AddSky(world);
  auto& quest = world.Create("Quest126Controller").Add<Quest126Controller>();
  auto& container = world.Create("robotContainer");
  quest.robotContainer = &container;
  for (int row = 0; row < 3; ++row) {
    auto& robot = AddEmoji(world, "robots[" + std::to_string(row) + "]", "🤖",
                           {0, kRobotRowsY[row]}, kRobotHeight, 3);
    robot.transform().SetParent(&container.transform());
    robot.tag = kQuest126RobotTag;
    robot.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
    quest.robots.push_back(&robot);
  }

  auto& boss = AddEmoji(world, "boss", "👾", {0, kBossY}, 1.2f, 4);
  boss.tag = kQuest126BossTag;
  boss.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  AddIdleMotion(boss, {.kind = engine::IdleKind::Bob});
  boss.Add<DragDropComponent>().StartDragEvent().AddListener(quest,
                                                             [&quest] { quest.StartDragBoss(); });
  quest.boss = &boss;

  quest.ship = &AddShip(world, quest);
  auto& bullets = world.Create("bulletContainer");
  quest.bulletContainer = &bullets;
  quest.bulletTemp = &AddBullet(world, bullets);
  auto& burst = AddEmoji(world, "collisionEffect", "💥", {0, 0}, 0.6f, 8);
  burst.SetActive(false);
  quest.collisionEffect = &burst;
}

const engine::RegisterScene kScene("scenes/Quest 126", Build);

}  // namespace
}  // namespace game
