// Quest 67: four animals in a row, and one of them is plainly the wrong size: the elephant has
// shrunk to the size of the mouse. Tapping it brings it back to its full size and wins; the
// others show the wrong marker.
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

// On the right object, which starts shrunk; the right tap restores its scale.
class Q67Controller : public engine::Component {
 public:
  void ClickTrue() {
    if (!QuestOpen()) return;
    entity().transform().localScale = {1, 1, 1};
    WinAt(entity());
  }
};

namespace {

struct Animal {
  const char* name;
  const char* emoji;
  engine::Vec2 at;
  float height;  // world units at full size
};

constexpr float kShrunk = 0.32f;  // the elephant's scale at the start
constexpr Animal kElephant{"Elephant", "🐘", {1.3f, -2.2f}, 2.8f};
constexpr std::array<Animal, 3> kOthers{{
    {"Mouse", "🐁", {-1.5f, 0.9f}, 0.9f},
    {"Cat", "🐈", {1.4f, 0.9f}, 1.4f},
    {"Dog", "🐕", {-1.4f, -2.2f}, 1.7f},
}};

engine::Entity& AddAnimal(engine::World& world, const Animal& animal) {
  auto& thing = AddEmoji(world, animal.name, animal.emoji, animal.at, animal.height, 2);
  thing.Add<engine::BoxCollider>();
  AddGroundShadow(thing, {.offset = {0, 0.1f}});
  AddIdleMotion(thing, {.kind = engine::IdleKind::Breathe});
  return thing;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE9F7E4), .bottom = engine::Color::Hex(0xC9E7B5)});
  auto& elephant = AddAnimal(world, kElephant);
  elephant.transform().localScale = {kShrunk, kShrunk, 1};
  auto& controller = elephant.Add<Q67Controller>();
  for (const Animal& animal : kOthers) {
    auto& thing = AddAnimal(world, animal);
    thing.Add<ClickComponent>().ClickEvent().AddListener(controller, [&thing] { WrongAt(thing); });
  }
  elephant.Add<ClickComponent>().ClickEvent().AddListener(
      controller, [&controller] { controller.ClickTrue(); });
}

const engine::RegisterScene kScene("scenes/Quest 67", Build);

}  // namespace
}  // namespace game
