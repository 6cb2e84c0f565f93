// Quest 57: a kilo of feathers and a kilo of bricks, each with its "1 kg" tag, and a pair of
// scales between them. Asked which is heavier, the player must see that neither is: tapping the
// scales wins, tapping either pile is wrong.
#include <string>
#include <tuple>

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

// Registers a scene whose builder sets up one shared answer component and three tappable pictures
// around it. Each picture gets a collider and a click listener that hands its own transform to
// that component, as the right answer for the scales and as a wrong one for either pile. No state
// is kept here; what follows a tap is left to the answer component.
constexpr engine::Vec2 kScalesAt{0.0f, 0.6f};
constexpr engine::Vec2 kFeathersAt{-1.7f, -2.6f};
constexpr engine::Vec2 kBricksAt{1.7f, -2.6f};

// A pile on its plate with a "1 kg" tag below it.
engine::Entity& AddPile(engine::World& world, const std::string& name, const char* emoji,
                        engine::Vec2 at) {
  // The drop of 0.8 is half the pile's size of 1.6, so for a pile at y -2.6 the plate is centred
  // at -3.4.
  auto& plate = world.Create(
      {.name = name + " Plate", .position = engine::Vec3(at + engine::Vec2{0, -0.8f})});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({2.2f, 0.6f}, {.fill = engine::Color::Hex(0xFFFFFF, 0.85f),
                                                       .outline = engine::Color::Hex(0xB9B2A4),
                                                       .outlineWidth = 0.05f}),
      .sortingOrder = 1});
  auto& pile = AddEmoji(world, name, emoji, at, 1.6f, 3);
  pile.Add<engine::BoxCollider>();
  // With y -2.6 the tag is centred at -4.15 and its top is at -3.85, just under the plate's lower
  // edge at -3.7.
  auto& tag =
      world.Create({.name = name + " Tag", .position = engine::Vec3(at + engine::Vec2{0, -1.55f})});
  tag.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({1.3f, 0.6f}, 0.15f,
                                            {.fill = engine::Color::Hex(0xFFF6C8),
                                             .outline = engine::Color::Hex(0xC9A94A),
                                             .outlineWidth = 0.04f}),
      .sortingOrder = 4});
  // The text shares the tag's entity, so it needs the higher sorting order, 5 over 4, to show on
  // the label.
  tag.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = "1 kg", .size = 36, .color = engine::Color::Hex(0x3A3226), .sortingOrder = 5});
  // Only the pile is returned and has a collider; plate and tag are separate, unparented entities,
  // so they take no taps and stay put if the pile moves.
  return pile;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xF4F0FF), .bottom = engine::Color::Hex(0xDCD3F3)});
  auto& quest = world.Create("QuestClickTrueFalse").Add<QuestClickTrueFalse>();
  auto& scales = AddEmoji(world, "Scales", "⚖️", kScalesAt, 2.0f, 2);
  scales.Add<engine::BoxCollider>();
  // The listener outlives this function, so it copies the pointer; capturing the local by
  // reference would leave it dangling.
  engine::Transform* s = &scales.transform();
  scales.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                        [&quest, s] { quest.ClickTrue(*s); });
  for (auto [name, emoji, at] :
       {std::tuple{"Feathers", "🪶", kFeathersAt}, std::tuple{"Bricks", "🧱", kBricksAt}}) {
    auto& pile = AddPile(world, name, emoji, at);
    AddGroundShadow(pile);
    engine::Transform* t = &pile.transform();
    pile.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                        [&quest, t] { quest.ClickFalse(*t); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 57", Build);

}  // namespace
}  // namespace game
