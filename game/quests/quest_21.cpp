// Quest 21: three dogs play on the lawn and the player is asked for the biggest dog. The biggest
// of the three in front is not it: a far bigger dog looks over the hedge behind them, and tapping
// that one wins. Every other dog gets the wrong marker.
#include <array>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Compares the dogs by the x of their local scale: a dog is the biggest only when it is strictly
// bigger than each of the other three, so two dogs that share the largest size both lose.
class Q21Controller : public engine::Component {
 public:
  engine::Ref<engine::Entity> Dog1, Dog2, Dog3, Dog4;

  void ClickDog1() { ClickDog(Dog1); }
  void ClickDog2() { ClickDog(Dog2); }
  void ClickDog3() { ClickDog(Dog3); }
  void ClickDog4() { ClickDog(Dog4); }

 private:
  void ClickDog(const engine::Ref<engine::Entity>& dog) {
    engine::Entity* tapped = dog.Get();
    if (!tapped || !QuestOpen()) return;
    AnswerAt(IsBiggest(*tapped), *tapped);
  }

  bool IsBiggest(const engine::Entity& dog) const {
    const float size = dog.transform().localScale.x;
    for (const engine::Ref<engine::Entity>* other : {&Dog1, &Dog2, &Dog3, &Dog4}) {
      const engine::Entity* e = other->Get();
      if (e && e != &dog && e->transform().localScale.x >= size) return false;
    }
    return true;
  }
};

namespace {

constexpr float kDogHeight = 1.2f;  // world units at scale 1
constexpr float kHedgeTop = 0.35f;

struct Dog {
  const char* name;
  engine::Vec2 at;
  float scale;
  bool breathes;
};
// Dog2 stands behind the hedge: only its head and back show above it.
constexpr std::array<Dog, 4> kDogs{{
    {"Dog1", {-2.0f, -2.9f}, 1.15f, true},
    {"Dog2", {0.6f, 0.55f}, 2.5f, true},
    {"Dog3", {0.35f, -2.45f}, 1.6f, false},
    {"Dog4", {2.25f, -3.4f}, 0.85f, false},
}};

void AddHedge(engine::World& world) {
  auto& hedge = world.Create({.name = "Hedge", .position = {0, kHedgeTop - 0.9f, 0}});
  hedge.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          {8.2f, 1.8f}, 0.7f,
          {.gradient =
               engine::Gradient{engine::Color::Hex(0x5FA85A), engine::Color::Hex(0x86C46F), 90}}),
      .sortingOrder = 3});
  for (float x = -3.2f; x <= 3.3f; x += 1.3f)
    AddIdleMotion(AddEmoji(world, "Bush", "🌳", {x, kHedgeTop - 0.1f}, 1.0f, 3),
                  {.kind = engine::IdleKind::Sway});
  auto& lawn = world.Create({.name = "Lawn", .position = {0, -3.2f, 1}});
  lawn.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({8.4f, 5.4f}, 0.6f, {.fill = engine::Color::Hex(0xB5DFA5)}),
      .sortingOrder = 0});
  AddEmoji(world, "Ball", "⚽", {-0.9f, -4.1f}, 0.6f, 1);
  AddEmoji(world, "Flower", "🌼", {2.8f, -1.9f}, 0.45f, 1);
  AddEmoji(world, "Flower", "🌼", {-2.9f, -1.6f}, 0.4f, 1);
}

engine::Entity& AddDog(engine::World& world, const Dog& dog) {
  // Behind the hedge the dog is drawn under it; in front, over the lawn.
  const int order = dog.at.y > kHedgeTop ? 2 : 4;
  auto& e = AddEmoji(world, dog.name, "🐕", dog.at, kDogHeight, order);
  e.transform().localScale = {dog.scale, dog.scale, 1};
  e.Add<engine::BoxCollider>();
  if (order > 2) AddGroundShadow(e);  // the one behind the hedge stands out of sight
  if (dog.breathes) AddIdleMotion(e);
  return e;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddHedge(world);
  auto& quest = world.Create("Q21Controller").Add<Q21Controller>();
  engine::Ref<engine::Entity>* fields[] = {&quest.Dog1, &quest.Dog2, &quest.Dog3, &quest.Dog4};
  void (Q21Controller::*handlers[])() = {&Q21Controller::ClickDog1, &Q21Controller::ClickDog2,
                                         &Q21Controller::ClickDog3, &Q21Controller::ClickDog4};
  for (size_t i = 0; i < kDogs.size(); ++i) {
    auto& dog = AddDog(world, kDogs[i]);
    *fields[i] = &dog;
    dog.Add<ClickComponent>().ClickEvent().AddListener(
        quest, [&quest, handler = handlers[i]] { (quest.*handler)(); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 21", Build);

}  // namespace
}  // namespace game
