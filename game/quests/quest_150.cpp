// Quest 150: four cards show 9, 8, 0 and 6. The question asks which number grows when turned upside
// down: 8 and 0 stay the same, 9 shrinks to 6, and only the 6 becomes a bigger number, 9. Built
// from the generic tap check alone.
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
#include "game/ui/theme.hpp"

namespace game {
namespace {

// A constant table drives the whole scene: Build turns each entry into a tappable card entity and
// binds its tap to a handler on one shared QuestClickTrueFalse. The entry's right flag picks the
// handler while the scene is built, so nothing is compared at tap time.
struct Card {
  const char* number;
  engine::Vec2 at;
  bool right;
};
constexpr std::array<Card, 4> kCards{{
    {"9", {-1.3f, 0.8f}, false},
    {"8", {1.3f, 0.8f}, false},
    {"0", {-1.3f, -2.0f}, false},
    {"6", {1.3f, -2.0f}, true},
}};
constexpr float kNumberSize = 150;  // points, the same on every card
// Card centres are 2.6 apart across and 2.8 down, so this size leaves a gap of 0.6 both ways;
// larger cards would need the positions in kCards moved too.
constexpr engine::Vec2 kCardSize{2.0f, 2.2f};

engine::Entity& AddCard(engine::World& world, const Card& card, int index) {
  auto& e = world.Create(
      {.name = "cards[" + std::to_string(index) + "]", .position = engine::Vec3(card.at)});
  e.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(kCardSize, 0.2f,
                                            {.fill = engine::Color::Hex(0xFFFDF7),
                                             .outline = engine::Color::Hex(0xE0C9A6),
                                             .outlineWidth = 0.08f}),
      .sortingOrder = 2});
  e.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kCardSize});
  // Parented to the card with no offset, so the digit stays centred on it and follows its
  // movement; sorting order 3 keeps it above the card face at 2.
  auto& text = world.Create({.name = "Number", .parent = &e.transform()});
  text.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = card.number, .size = kNumberSize, .color = theme::kInk, .sortingOrder = 3});
  AddGroundShadow(e, {.offset = {0, 0.05f}});
  return e;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& quest = world.Create("QuestClickTrueFalse").Add<QuestClickTrueFalse>();
  for (int i = 0; i < static_cast<int>(kCards.size()); ++i) {
    auto& card = AddCard(world, kCards[i], i);
    auto& click = card.Add<ClickComponent>().ClickEvent();
    // The listeners run long after this iteration ends, so they copy this pointer; capturing the
    // local by reference would leave it dangling.
    engine::Transform* at = &card.transform();
    if (kCards[i].right)
      click.AddListener(quest, [&quest, at] { quest.ClickTrue(*at); });
    else
      click.AddListener(quest, [&quest, at] { quest.ClickFalse(*at); });
  }
}

// Its construction during static initialisation registers Build under this scene name.
const engine::RegisterScene kScene("scenes/Quest 150", Build);

}  // namespace
}  // namespace game
