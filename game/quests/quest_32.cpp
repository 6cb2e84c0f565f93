// Quest 32: three apples lie on a table and the player's basket stands in front of it. The player
// takes two (they may drag them into the basket) and types how many apples they now have: the
// two they took, not the one left on the table. Built from the generic answer check alone.
#include <array>
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/ground_shadow.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/components/quest_answers.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {
namespace {

constexpr const char* kAnswer = "2";  // typed the same in every language
constexpr float kTableTop = 0.9f;     // world y of the table's surface
constexpr std::array<float, 3> kAppleX{-1.8f, 0.0f, 1.8f};
constexpr float kAppleHeight = 1.2f;
constexpr engine::Vec2 kBasketAt{0.0f, -2.2f};
// Above the answer box, inside the reach of a thumb.
const DragDropSettings kAppleLimits{.minMaxX = {-3.0f, 3.0f}, .minMaxY = {-3.0f, 2.6f}};

void AddTable(engine::World& world) {
  const engine::Color wood = engine::Color::Hex(0xB07D4F), edge = engine::Color::Hex(0x7F5539);
  for (float x : {-2.4f, 2.4f}) {
    auto& leg = world.Create({.name = "Leg", .position = {x, kTableTop - 1.1f, 0}});
    leg.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::RoundedRect({0.3f, 2.0f}, 0.1f, {.fill = edge}),
        .sortingOrder = 0});
  }
  auto& top = world.Create({.name = "Table", .position = {0, kTableTop - 0.2f, 0}});
  top.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({6.4f, 0.4f}, 0.12f,
                                            {.fill = wood, .outline = edge, .outlineWidth = 0.06f}),
      .sortingOrder = 1});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddTable(world);
  for (int i = 0; i < static_cast<int>(kAppleX.size()); ++i) {
    auto& apple = AddEmoji(world, "Apple" + std::to_string(i + 1), "🍎",
                           {kAppleX[i], kTableTop + 0.5f * kAppleHeight}, kAppleHeight, 10 + i);
    apple.Add<engine::BoxCollider>();
    apple.Add<DragDropComponent>(kAppleLimits);
    AddGroundShadow(apple);
  }
  // The basket carries the answer check, so the marker shows on it.
  auto& basket = AddEmoji(world, "QuestInputAnswer", "🧺", kBasketAt, 1.6f, 3);
  AddGroundShadow(basket);
  basket.Add<QuestInputAnswer>(kAnswer);
}

const engine::RegisterScene kScene("scenes/Quest 32", Build);

}  // namespace
}  // namespace game
