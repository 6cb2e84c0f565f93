// Quest 25: "Where is the question mark?" The scene is full of signs and puzzles, none of them a
// question mark; the only one is in the question itself, and tapping the question wins.
#include <array>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/question_tap.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Moves the question into the scene, where it can be tapped (questionTap, on the same object).
class Q25Controller : public QuestTapTheQuestion {};

namespace {

struct Sign {
  const char* name;
  const char* emoji;
  engine::Vec2 at;
};
// Things a player may take for a question mark; none of them is one.
constexpr std::array<Sign, 6> kSigns{{
    {"Exclamation", "❗", {-1.7f, 1.3f}},
    {"Speech", "💬", {1.7f, 1.3f}},
    {"Puzzle", "🧩", {-1.7f, -1.3f}},
    {"Lens", "🔍", {1.7f, -1.3f}},
    {"Gift", "🎁", {-1.7f, -3.8f}},
    {"Thinking", "🤔", {1.7f, -3.8f}},
}};

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& controller = world.Create("Q25Controller");
  auto& quest = controller.Add<Q25Controller>();
  quest.questionTap = &controller.Add<QuestionTap>();
  quest.card = &AddQuestionCard(world);
  for (const Sign& s : kSigns) {
    auto& plate =
        world.Create({.name = "Plate", .position = engine::Vec3(s.at + engine::Vec2{0, -0.6f})});
    plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite =
            engine::Sprite::Ellipse({1.7f, 0.55f}, {.fill = engine::Color::Hex(0xFFFFFF, 0.85f),
                                                    .outline = engine::Color::Hex(0xE3C9A8),
                                                    .outlineWidth = 0.05f}),
        .sortingOrder = 1});
    auto& sign = AddEmoji(world, s.name, s.emoji, s.at, 1.3f, 2);
    sign.Add<engine::BoxCollider>();
    engine::Transform* t = &sign.transform();
    sign.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                        [&quest, t] { quest.ClickFalse(*t); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 25", Build);

}  // namespace
}  // namespace game
