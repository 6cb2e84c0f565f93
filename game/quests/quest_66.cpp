// Quest 66: four cards, each with a number printed at its own size. The question asks for the
// biggest number: the tiny "1000" is right; the huge "9" and the others show the wrong marker.
#include <array>
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/components/click_component.hpp"
#include "game/components/quest_answers.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {
namespace {

// Lays out tappable cards from a constant table and sends their taps to one shared
// QuestClickTrueFalse component. Build walks the table, AddCard turns each row into a card with a
// text child, and the listener picks ClickTrue or ClickFalse by the row's index. The printed
// numbers are never compared, so a change to the rows must keep the winning one first.
struct Card {
  const char* number;
  float points;  // printed size
  engine::Vec2 at;
};
// Index 0 is the right card.
constexpr std::array<Card, 4> kCards{{
    {"1000", 30, {1.45f, -2.4f}},
    {"9", 150, {-1.45f, 0.7f}},
    {"87", 100, {1.45f, 0.7f}},
    {"300", 64, {-1.45f, -2.4f}},
}};
// Leaves gaps between the cards: with centres at x -1.45 and 1.45 the gap is 2.9 - 2.5 = 0.4, and
// with rows at y 0.7 and -2.4 it is 3.1 - 2.6 = 0.5.
constexpr engine::Vec2 kCardSize{2.5f, 2.6f};  // world units

engine::Entity& AddCard(engine::World& world, int index, const Card& card) {
  auto& e = world.Create(
      {.name = "cards[" + std::to_string(index) + "]", .position = engine::Vec3(card.at)});
  e.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(kCardSize, 0.3f,
                                            {.fill = engine::Color::Hex(0xFFFFFF),
                                             .outline = engine::Color::Hex(0xE0B36A),
                                             .outlineWidth = 0.08f}),
      .sortingOrder = 2});
  // Sized to the card, not the text, so a tiny number is as easy to tap as a huge one.
  e.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kCardSize});
  auto& text = world.Create({.name = "Number", .parent = &e.transform()});
  text.Add<engine::TextMesh>(engine::TextMeshSettings{.text = card.number,
                                                      .size = card.points,
                                                      .color = engine::Color::Hex(0x2E3A59),
                                                      .sortingOrder = 3});
  AddGroundShadow(e, {.offset = {0, 0.1f}});
  return e;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF1E6), .bottom = engine::Color::Hex(0xF7D9C4)});
  auto& quest = world.Create("QuestClickTrueFalse").Add<QuestClickTrueFalse>();
  for (int i = 0; i < static_cast<int>(kCards.size()); ++i) {
    auto& card = AddCard(world, i, kCards[i]);
    // The index is captured by value because the loop variable changes and is gone before a tap
    // comes.
    card.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest, &card, i] {
      if (i == 0)
        quest.ClickTrue(card.transform());
      else
        quest.ClickFalse(card.transform());
    });
  }
}

const engine::RegisterScene kScene("scenes/Quest 66", Build);

}  // namespace
}  // namespace game
