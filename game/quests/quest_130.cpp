// Quest 130: a kilo of feathers and a kilo of iron stand side by side, each with its weight tag,
// and the player is asked which is heavier. The big pile of feathers looks lighter and the iron
// looks heavier, but both weigh 1 kg: the equals sign between them wins, either side is wrong.
// Built from the generic tap check alone.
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

constexpr float kRowY = -1.0f;              // world y of the three choices
constexpr engine::Vec2 kPlate{1.9f, 0.6f};  // the white plate each choice stands on

struct Choice {
  const char* name;
  float x;
  bool right;
};
constexpr std::array<Choice, 3> kChoices{{
    {"Feathers", -2.3f, false},
    {"Equal", 0, true},
    {"Iron", 2.3f, false},
}};

engine::Entity& AddPlate(engine::World& world, float x) {
  auto& plate = world.Create({.name = "Plate", .position = {x, kRowY - 0.75f, 0}});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse(kPlate, {.fill = engine::Color::Hex(0xFFFFFF, 0.85f)}),
      .sortingOrder = 1});
  return plate;
}

void AddTag(engine::World& world, engine::Entity& parent) {
  auto& tag =
      world.Create({.name = "Tag", .parent = &parent.transform(), .position = {0, 1.2f, 0}});
  tag.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          {1.3f, 0.6f}, 0.14f,
          {.fill = theme::kPaper, .outline = engine::Color::Hex(0xC9BFAE), .outlineWidth = 0.05f}),
      .sortingOrder = 5});
  auto& text = world.Create({.name = "Weight", .parent = &tag.transform()});
  text.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = "1 kg", .size = 40, .color = theme::kInk, .sortingOrder = 6});
}

// A pile of three feathers, tall and light-looking.
engine::Entity& AddFeathers(engine::World& world, float x) {
  auto& pile = world.Create({.name = "Feathers", .position = {x, kRowY, 0}});
  pile.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.8f, 1.8f}});
  const std::array<engine::Vec3, 3> at{{{-0.35f, -0.1f, 0}, {0.35f, -0.05f, 0}, {0, 0.25f, 0}}};
  for (const engine::Vec3& p : at) {
    auto& feather = AddEmoji(world, "Feather", "🪶", {x + p.x, kRowY + p.y}, 1.2f, 3);
    feather.transform().SetParent(&pile.transform(), true);
  }
  AddIdleMotion(pile, {.kind = engine::IdleKind::Sway});
  return pile;
}

// A small dark iron weight with a handle.
engine::Entity& AddIron(engine::World& world, float x) {
  auto& iron = world.Create({.name = "Iron", .position = {x, kRowY - 0.15f, 0}});
  iron.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='110' viewBox='0 0 120 110'>"
          "<path d='M40 30 Q40 4 60 4 Q80 4 80 30' fill='none' stroke='#3E4451' "
          "stroke-width='12'/><path d='M22 30 H98 L116 104 H4 Z' fill='#5B6270' stroke='#3E4451' "
          "stroke-width='6' stroke-linejoin='round'/></svg>",
          {1.2f, 1.1f}),
      .sortingOrder = 3});
  iron.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.6f, 1.6f}});
  AddGroundShadow(iron);
  return iron;
}

// The equals sign: the answer "they weigh the same".
engine::Entity& AddEqual(engine::World& world, float x) {
  auto& sign = world.Create({.name = "Equal", .position = {x, kRowY, 0}});
  sign.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='80' viewBox='0 0 100 80'>"
          "<rect x='4' y='8' width='92' height='22' rx='11' fill='#2EC4B6'/>"
          "<rect x='4' y='50' width='92' height='22' rx='11' fill='#2EC4B6'/></svg>",
          {1.0f, 0.8f}),
      .sortingOrder = 3});
  sign.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.5f, 1.5f}});
  return sign;
}

engine::Entity& AddChoice(engine::World& world, const Choice& c) {
  AddPlate(world, c.x);
  const std::string name = c.name;
  if (name == "Feathers") {
    auto& pile = AddFeathers(world, c.x);
    AddTag(world, pile);
    return pile;
  }
  if (name == "Iron") {
    auto& iron = AddIron(world, c.x);
    AddTag(world, iron);
    return iron;
  }
  return AddEqual(world, c.x);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddIdleMotion(AddEmoji(world, "Scale", "⚖️", {0, 1.6f}, 1.0f, 1),
                {.kind = engine::IdleKind::Bob});
  auto& quest = world.Create("QuestClickTrueFalse").Add<QuestClickTrueFalse>();
  for (const Choice& c : kChoices) {
    engine::Entity& choice = AddChoice(world, c);
    engine::Transform* t = &choice.transform();
    const bool right = c.right;
    choice.Add<ClickComponent>().ClickEvent().AddListener(
        quest, [&quest, t, right] { right ? quest.ClickTrue(*t) : quest.ClickFalse(*t); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 130", Build);

}  // namespace
}  // namespace game
