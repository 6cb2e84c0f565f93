// Quest 45: a T-shirt hangs on a washing line and the player types how many holes it has. Not
// the holes that wear makes, but the openings every shirt has: the neck, the two sleeves and the
// waist, so 4. Built from the generic answer check alone.
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/quest_answers.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {
namespace {

constexpr const char* kAnswer = "4";
constexpr engine::Vec2 kShirtAt{0.0f, -0.4f};

void AddWashingLine(engine::World& world) {
  auto& line = world.Create({.name = "Line", .position = {0, 1.3f, 0}});
  line.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::Line({-3.4f, 0.2f}, {3.4f, -0.1f}, 0.06f, engine::Color::Hex(0x6D6D6D)),
      .sortingOrder = 1});
  AddEmoji(world, "Peg", "📎", {-0.9f, 1.25f}, 0.5f, 4);
  AddEmoji(world, "Peg", "📎", {0.9f, 1.2f}, 0.5f, 4);
  AddIdleMotion(AddEmoji(world, "Cloud", "☁️", {-2.2f, 2.4f}, 1.0f, 0),
                {.kind = engine::IdleKind::Bob});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xCFEFFF), .bottom = engine::Color::Hex(0xA8E0A0)});
  AddWashingLine(world);
  // The shirt carries the answer check, so the marker shows on it.
  auto& shirt = AddEmoji(world, "QuestInputAnswer", "👕", kShirtAt, 3.2f, 3);
  AddIdleMotion(shirt, {.kind = engine::IdleKind::Sway});
  shirt.Add<QuestInputAnswer>(kAnswer);
}

const engine::RegisterScene kScene("scenes/Quest 45", Build);

}  // namespace
}  // namespace game
