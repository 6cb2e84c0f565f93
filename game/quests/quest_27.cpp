// Quest 27: four candles that were all the same size burn on a shelf, each burnt down to its own
// height. Which was lit first? The one that has burnt longest: the shortest. Tapping it wins;
// every other candle shows the wrong marker.
#include <algorithm>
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

constexpr float kShelfY = -2.6f;  // where the candles stand, world units
constexpr float kFlameHeight = 0.75f;
constexpr float kMinTapHeight = 1.6f;  // the shortest candle is still easy to hit

struct Candle {
  float x;
  float height;  // of the wax, world units
};
// Index 2, the stub, has burnt longest and is the answer.
constexpr int kFirstLit = 2;
constexpr std::array<Candle, 4> kCandles{{
    {-2.4f, 2.9f},
    {-0.8f, 1.9f},
    {0.8f, 0.55f},
    {2.4f, 1.3f},
}};

engine::Entity& AddCandle(engine::World& world, int index, const Candle& c) {
  const float top = kShelfY + c.height;
  auto& candle = world.Create({.name = "candles[" + std::to_string(index) + "]",
                               .position = {c.x, kShelfY + c.height / 2, 0}});
  candle.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.8f, c.height}, 0.12f,
                                            {.fill = engine::Color::Hex(0xFFF4E0),
                                             .outline = engine::Color::Hex(0xE3C9A8),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 2});
  // Wax and flame together, and never less than a fingertip.
  const float tapHeight = std::max(c.height + kFlameHeight, kMinTapHeight);
  candle.Add<engine::BoxCollider>(engine::BoxColliderSettings{
      .size = {1.2f, tapHeight}, .offset = {0, tapHeight / 2 - c.height / 2}});
  auto& flame =
      AddEmoji(world, "Flame", "🔥", {c.x, top + kFlameHeight / 2 - 0.05f}, kFlameHeight, 3);
  AddIdleMotion(flame, {.kind = engine::IdleKind::Sway, .amount = 6, .period = 1.4f});
  return candle;
}

void AddShelf(engine::World& world) {
  auto& shelf = world.Create({.name = "Shelf", .position = {0, kShelfY - 0.2f, 0}});
  shelf.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({6.8f, 0.4f}, 0.12f, {.fill = engine::Color::Hex(0xB07A4A)}),
      .sortingOrder = 1});
  AddEmoji(world, "Clock", "🕰️", {-2.3f, 1.9f}, 1.1f, 0);
  AddEmoji(world, "Moon", "🌙", {2.4f, 2.0f}, 0.9f, 0);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddShelf(world);
  auto& quest = world.Create("QuestClickTrueFalse").Add<QuestClickTrueFalse>();
  for (int i = 0; i < static_cast<int>(kCandles.size()); ++i) {
    auto& candle = AddCandle(world, i, kCandles[i]);
    engine::Transform* t = &candle.transform();
    candle.Add<ClickComponent>().ClickEvent().AddListener(
        quest, [&quest, t, i] { i == kFirstLit ? quest.ClickTrue(*t) : quest.ClickFalse(*t); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 27", Build);

}  // namespace
}  // namespace game
