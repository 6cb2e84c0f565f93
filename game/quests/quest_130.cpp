// Quest 130: a girl stands in front of her house. She has two brothers, and each brother has
// just one sister. Asked how many children the family has, the player must see that the sister
// is the girl herself: the "3" card wins, "4" and "5" are wrong. Built from the generic tap check.
#include <array>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/components/click_component.hpp"
#include "game/components/quest_answers.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"

namespace game {
namespace {

constexpr float kCardY = -2.4f;            // world y of the answer cards
constexpr engine::Vec2 kCard{1.6f, 1.6f};  // card size, world units

struct Card {
  const char* name;
  const char* text;
  float x;
  bool right;
};
constexpr std::array<Card, 3> kCards{{
    {"Four", "4", -2.1f, false},
    {"Five", "5", 0, false},
    {"Three", "3", 2.1f, true},
}};

engine::Entity& AddCard(engine::World& world, const Card& c) {
  auto& card = AddSprite(
      world, c.name, {c.x, kCardY},
      engine::Sprite::RoundedRect(
          kCard, 0.25f,
          {.fill = theme::kPaper, .outline = engine::Color::Hex(0xC9BFAE), .outlineWidth = 0.06f}),
      3);
  card.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kCard});
  auto& digit = world.Create({.name = "Digit", .parent = &card.transform()});
  digit.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = c.text, .size = 96, .color = theme::kInk, .sortingOrder = 4});
  AddGroundShadow(card);
  return card;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE8F6FF), .bottom = engine::Color::Hex(0xCDEBD2)});
  AddEmoji(world, "House", "🏠", {0.9f, 0.9f}, 2.6f, 1);
  AddIdleMotion(AddEmoji(world, "Girl", "👧", {-1.1f, 0.2f}, 1.8f, 2),
                {.kind = engine::IdleKind::Bob});
  auto& quest = world.Create("QuestClickTrueFalse").Add<QuestClickTrueFalse>();
  for (const Card& c : kCards) {
    engine::Entity& card = AddCard(world, c);
    engine::Transform* t = &card.transform();
    const bool right = c.right;
    card.Add<ClickComponent>().ClickEvent().AddListener(
        quest, [&quest, t, right] { right ? quest.ClickTrue(*t) : quest.ClickFalse(*t); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 130", Build);

}  // namespace
}  // namespace game
