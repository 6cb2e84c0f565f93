// Quest 7: four identical candles were lit together and blown out one by one. The one blown out
// first burned the shortest time, so it is the tallest; tapping it wins, any other candle shows
// the wrong marker.
#include <array>
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/quest_answers.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {
namespace {

constexpr float kShelfY = -2.4f;
constexpr float kCandleWidth = 0.8f;

struct Candle {
  float x;
  float height;  // what is left of the wax
  engine::Color wax;
};
constexpr std::array<Candle, 4> kCandles{{
    {-2.2f, 1.3f, engine::Color::Hex(0xF4A261)},
    {-0.75f, 3.0f, engine::Color::Hex(0xE76F51)},  // the tallest: blown out first
    {0.75f, 1.9f, engine::Color::Hex(0x2A9D8F)},
    {2.2f, 2.5f, engine::Color::Hex(0x8E7DBE)},
}};
constexpr int kRightCandle = 1;

engine::Entity& AddCandle(engine::World& world, int index, const Candle& c) {
  const float top = kShelfY + c.height;
  auto& candle = world.Create(
      {.name = "Candle" + std::to_string(index + 1), .position = {c.x, kShelfY + c.height / 2, 0}});
  candle.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          {kCandleWidth, c.height}, 0.12f,
          {.fill = c.wax, .outline = engine::Color::Hex(0x3D405B, 0.5f), .outlineWidth = 0.04f}),
      .sortingOrder = 3});
  AddGroundShadow(candle, {.width = 1.0f});
  // The wick and the smoke go with their candle when it shakes or hops.
  auto& wick = world.Create(
      {.name = "Wick", .parent = &candle.transform(), .position = {0, c.height / 2 + 0.12f, 0}});
  wick.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.07f, 0.26f}, 0.03f,
                                            {.fill = engine::Color::Hex(0x222222)}),
      .sortingOrder = 4});
  auto& smoke = AddEmoji(world, "Smoke", "💨", {c.x + 0.1f, top + 0.6f}, 0.55f, 4);
  smoke.transform().localEuler.z = 90;
  smoke.transform().SetParent(&candle.transform());
  AddIdleMotion(smoke, {.kind = engine::IdleKind::Bob, .amount = 0.05f, .period = 1.8f});
  // A finger-sized target from the shelf to just above the smoke, even for a short candle.
  candle.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.25f, c.height + 1.0f}, .offset = {0, 0.5f}});
  return candle;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0x3A3F66), .bottom = engine::Color::Hex(0x1F2240)});
  AddEmoji(world, "Moon", "🌙", {2.4f, 2.6f}, 0.9f, 0);
  auto& shelf = world.Create({.name = "Shelf", .position = {0, kShelfY - 0.2f, 1}});
  shelf.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({6.6f, 0.4f}, 0.1f, {.fill = engine::Color::Hex(0x9C6644)}),
      .sortingOrder = 2});
  auto& quest = world.Create("QuestClickTrueFalse").Add<QuestClickTrueFalse>();
  for (int i = 0; i < static_cast<int>(kCandles.size()); ++i) {
    auto& candle = AddCandle(world, i, kCandles[i]);
    engine::Transform* at = &candle.transform();
    auto& click = candle.Add<ClickComponent>().ClickEvent();
    if (i == kRightCandle)
      click.AddListener(quest, [&quest, at] { quest.ClickTrue(*at); });
    else
      click.AddListener(quest, [&quest, at] { quest.ClickFalse(*at); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 7", Build);

}  // namespace
}  // namespace game
