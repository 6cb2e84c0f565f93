// Quest 119: a rooster stands on the ridge of a roof, and the question asks which way the egg it
// lays there rolls. Left, right and down the chimney are wrong: a rooster lays no eggs, so the
// card with the crossed-out egg wins. Built from the generic tap check alone.
#include <array>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/quest_answers.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"

namespace game {
namespace {

constexpr engine::Vec2 kCardSize{2.1f, 1.7f};  // world units
constexpr float kSignHeight = 1.2f;

struct Choice {
  const char* name;
  const char* sign;
  engine::Vec2 at;
  bool right;
};
constexpr std::array<Choice, 4> kChoices{{
    {"Left", "⬅️", {-1.35f, -1.55f}, false},
    {"Right", "➡️", {1.35f, -1.55f}, false},
    {"Down", "⬇️", {-1.35f, -3.65f}, false},
    {"NoEgg", "🥚", {1.35f, -3.65f}, true},
}};

void AddFarm(engine::World& world) {
  auto& house = AddEmoji(world, "House", "🏠", {0, 0.75f}, 2.0f, 1);
  AddGroundShadow(house, {.width = 1.9f, .offset = {0, 0.05f}});
  auto& rooster = AddEmoji(world, "Rooster", "🐓", {0.05f, 2.1f}, 1.0f, 2);
  AddIdleMotion(rooster, {.kind = engine::IdleKind::Breathe});
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {-2.6f, 0.6f}, 1.5f, 0),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Bush", "🌾", {2.6f, 0.3f}, 1.0f, 0),
                {.kind = engine::IdleKind::Sway});
}

// A paper card with the choice's sign; the right one crosses its egg out.
engine::Entity& AddCard(engine::World& world, const Choice& choice) {
  auto& card = world.Create({.name = choice.name, .position = engine::Vec3(choice.at)});
  card.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          kCardSize, 0.22f,
          {.fill = theme::kPaper, .outline = engine::Color::Hex(0xC9BFAE), .outlineWidth = 0.06f}),
      .sortingOrder = 2});
  card.Add<engine::BoxCollider>();
  AddEmoji(world, "Sign", choice.sign, {}, kSignHeight, 3)
      .transform()
      .SetParent(&card.transform(), false);
  if (choice.right)
    AddEmoji(world, "Cross", "🚫", {}, kSignHeight * 1.15f, 4)
        .transform()
        .SetParent(&card.transform(), false);
  return card;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddFarm(world);
  auto& quest = world.Create("QuestClickTrueFalse").Add<QuestClickTrueFalse>();
  for (const Choice& choice : kChoices) {
    auto& card = AddCard(world, choice);
    engine::Transform* t = &card.transform();
    const bool right = choice.right;
    card.Add<ClickComponent>().ClickEvent().AddListener(
        quest, [&quest, t, right] { right ? quest.ClickTrue(*t) : quest.ClickFalse(*t); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 119", Build);

}  // namespace
}  // namespace game
