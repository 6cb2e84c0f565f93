// Quest 29: a car that "needs more horsepower", and a few animals and things to give it. Only the
// horse, dropped on the car, counts: it climbs aboard and the quest is won. Anything else dropped
// on the car is simply left there.
#include <array>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/core/constants.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the car, which has a trigger collider.
class Q29GlueCar : public engine::Component {
 public:
  engine::Ref<engine::Entity> Horse;  // the horse riding on the car, shown on success

  void OnStart() override {
    if (engine::Entity* h = Horse.Get()) h->SetActive(false);
  }

  void OnTriggerEnter(engine::Collider& other) override {
    if (!QuestOpen() || other.entity().tag != Constants::TagQ29Horse) return;
    other.entity().SetActive(false);
    if (engine::Entity* h = Horse.Get()) h->SetActive(true);
    WinAt(entity());
  }
};

namespace {

constexpr engine::Vec2 kCarAt{0.0f, 0.3f};

struct Thing {
  const char* name;
  const char* emoji;
  engine::Vec2 at;
  bool horse;
};
constexpr std::array<Thing, 4> kThings{{
    {"Battery", "🔋", {-2.1f, -2.2f}, false},
    {"Q29Horse", "🐴", {2.1f, -2.2f}, true},
    {"Snail", "🐌", {-2.1f, -4.0f}, false},
    {"FuelCan", "🛢️", {2.1f, -4.0f}, false},
}};

void AddRoad(engine::World& world) {
  auto& road = world.Create({.name = "Road", .position = {0, -0.55f, 0}});
  road.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({9.0f, 0.9f}, {.fill = engine::Color::Hex(0xB8B8C0)}),
      .sortingOrder = 0});
  for (float x : {-2.8f, -1.0f, 0.8f, 2.6f}) {
    auto& stripe = world.Create({.name = "Stripe", .position = {x, -0.55f, 0}});
    stripe.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Rect({0.8f, 0.1f}, {.fill = engine::Color::Hex(0xFFFDF7)}),
        .sortingOrder = 1});
  }
  AddEmoji(world, "Sign", "⛽", {-2.7f, 1.4f}, 1.0f, 1);
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {2.6f, 1.5f}, 1.4f, 1),
                {.kind = engine::IdleKind::Sway});
}

engine::Entity& AddCar(engine::World& world) {
  auto& car = AddEmoji(world, "Q29GlueCar", "🚗", kCarAt, 2.2f, 3);
  car.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  AddGroundShadow(car);
  auto& horse =
      world.Create({.name = "Horse", .parent = &car.transform(), .position = {0.1f, 1.05f, 0}});
  horse.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Emoji("🐎", 1.5f), .sortingOrder = 4});
  car.Add<Q29GlueCar>().Horse = &horse;
  return car;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddRoad(world);
  AddCar(world);
  for (const Thing& t : kThings) {
    auto& thing = AddEmoji(world, t.name, t.emoji, t.at, 1.3f, 5);
    if (t.horse) thing.tag = std::string(Constants::TagQ29Horse);
    thing.Add<engine::BoxCollider>();
    thing.Add<DragDropComponent>();
    if (t.horse) AddIdleMotion(thing, {.kind = engine::IdleKind::Breathe});
  }
}

const engine::RegisterScene kScene("scenes/Quest 29", Build);

}  // namespace
}  // namespace game
