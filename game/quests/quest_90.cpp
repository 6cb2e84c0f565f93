// Quest 90: a year planner with its twelve months hangs on the wall; the player types how many
// months have 28 days. Not only February: every month has a 28th day, so 12. Built from the
// generic answer check alone.
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/quest_answers.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {
namespace {

constexpr const char* kAnswer = "12";
constexpr engine::Vec2 kPlannerAt{0, 0.4f};
constexpr engine::Vec2 kPlanner{5.4f, 4.2f};
constexpr engine::Vec2 kMonth{1.05f, 0.9f};
// The header colour of each month, round the seasons.
constexpr unsigned kMonthColours[12] = {0x8FB8DE, 0x9AA9E8, 0x9BD77E, 0x7CC47F, 0xF2C14E, 0xF4A259,
                                        0xF08A5D, 0xE76F51, 0xD4A373, 0xC08552, 0xA3B1C6, 0x8FB8DE};

void AddShape(engine::World& world, const std::string& name, engine::Vec2 at, engine::Sprite sprite,
              int order) {
  auto& e = world.Create({.name = name, .position = engine::Vec3(at)});
  e.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = std::move(sprite), .sortingOrder = order});
}

// One month: a small page with a coloured top and rows of days.
void AddMonth(engine::World& world, int index, engine::Vec2 at) {
  const std::string name = "Month" + std::to_string(index + 1);
  AddShape(world, name, at,
           engine::Sprite::RoundedRect(kMonth, 0.08f,
                                       {.fill = engine::Color::Hex(0xFFFFFF),
                                        .outline = engine::Color::Hex(0xD8D2C4),
                                        .outlineWidth = 0.03f}),
           3);
  AddShape(world, name + " top", at + engine::Vec2{0, kMonth.y / 2 - 0.12f},
           engine::Sprite::RoundedRect({kMonth.x - 0.06f, 0.2f}, 0.06f,
                                       {.fill = engine::Color::Hex(kMonthColours[index])}),
           4);
  for (int row = 0; row < 4; ++row)
    AddShape(
        world, name + " days", at + engine::Vec2{0, 0.16f - 0.16f * row},
        engine::Sprite::Rect({kMonth.x - 0.26f, 0.05f}, {.fill = engine::Color::Hex(0xC9C3B6)}), 4);
}

void AddPlanner(engine::World& world) {
  AddShape(world, "Board", kPlannerAt,
           engine::Sprite::RoundedRect(kPlanner, 0.18f,
                                       {.fill = engine::Color::Hex(0xFFFDF7),
                                        .outline = engine::Color::Hex(0xB98B5E),
                                        .outlineWidth = 0.1f}),
           2);
  AddShape(world, "Header", kPlannerAt + engine::Vec2{0, kPlanner.y / 2 - 0.35f},
           engine::Sprite::RoundedRect({kPlanner.x - 0.3f, 0.45f}, 0.1f,
                                       {.fill = engine::Color::Hex(0xFF5A5F)}),
           3);
  for (float x : {-1.6f, 1.6f})
    AddShape(world, "Ring", kPlannerAt + engine::Vec2{x, kPlanner.y / 2 + 0.02f},
             engine::Sprite::Circle(0.13f, {.fill = engine::Color::Hex(0x6D6D6D)}), 4);
  for (int i = 0; i < 12; ++i) {
    int col = i % 4, row = i / 4;
    AddMonth(world, i, kPlannerAt + engine::Vec2{-1.8f + 1.2f * col, 0.85f - 1.05f * row});
  }
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddPlanner(world);
  AddIdleMotion(AddEmoji(world, "Plant", "🪴", {2.4f, -2.6f}, 1.1f, 2),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Pencils", "✏️", {-2.3f, -2.5f}, 0.8f, 2);
  // The answer check sits on the planner's middle, so the marker shows there.
  world.Create({.name = "QuestInputAnswer", .position = engine::Vec3(kPlannerAt)})
      .Add<QuestInputAnswer>(kAnswer);
}

const engine::RegisterScene kScene("scenes/Quest 90", Build);

}  // namespace
}  // namespace game
