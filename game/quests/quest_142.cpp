// Quest 142: three fruits stand on a shelf turned edge-on, so that nothing shows but their
// stands. Tilting the phone turns them into view one at a time, each at its own tilt: the apple
// to the left, the grapes to the right, and the banana, once the phone has been tilted at all,
// upright. Tapping the banana wins; the other fruits are wrong.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Quest142Controller : public engine::Component {
 public:
  static constexpr float kWakeTilt = 0.3f;  // g of sideways tilt before any fruit turns

  std::vector<engine::Ref<engine::Entity>> fruits;
  // The sideways acceleration (g) at which fruit i faces the player; never longer than fruits.
  std::vector<float> accelerationXShow;
  float accelerationEpsilon = 0.3f;  // g either side of a fruit's value in which it turns

  bool isCanShow = false;
  float startAccelerationX = 0;
  float currentAccelerationX = 0;

  void OnStart() override {
    startAccelerationX = SidewaysAcceleration();
    char line[48];
    std::snprintf(line, sizeof line, "startAccelerationX: %g", startAccelerationX);
    engine::Log::Info(line);
  }

  void OnUpdate() override {
    if (!QuestOpen()) return;
    currentAccelerationX = SidewaysAcceleration();
    if (std::fabs(currentAccelerationX - startAccelerationX) >= kWakeTilt) isCanShow = true;
    if (!isCanShow) return;
    const size_t n = std::min(accelerationXShow.size(), fruits.size());
    for (size_t i = 0; i < n; ++i)
      if (fruits[i]) fruits[i]->transform().localEuler = {0, FruitTurn(accelerationXShow[i]), 0};
  }

  // Bound to a tap on the right fruit and on the others, each passing its own object.
  void ClickTrue(engine::Entity& fruit) { WinAt(fruit); }
  void ClickFalse(engine::Entity& fruit) { WrongAt(fruit); }

 private:
  float SidewaysAcceleration() const { return world().Get<engine::Input>().acceleration().x; }
  // Degrees about the vertical axis: 0 faces the player, 90 (or -90) stands edge-on.
  float FruitTurn(float showAt) const {
    const float d = currentAccelerationX - showAt;
    if (std::fabs(d) > accelerationEpsilon) return 90;
    return 90 * d / accelerationEpsilon;
  }
};

namespace {

struct Fruit {
  const char* emoji;
  float x;       // world units
  float showAt;  // sideways tilt in g
};
// Index 1, the banana, is the answer.
constexpr int kBanana = 1;
constexpr std::array<Fruit, 3> kFruits{{
    {"🍎", -2.35f, -0.7f},
    {"🍌", 0.0f, 0.0f},
    {"🍇", 2.35f, 0.7f},
}};
constexpr float kShelfY = -1.6f;  // world y of the shelf's top
constexpr float kFruitHeight = 1.5f;

void AddShelf(engine::World& world) {
  auto& board = world.Create({.name = "Shelf", .position = {0, kShelfY - 0.2f, 0}});
  board.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({6.8f, 0.4f}, 0.12f,
                                            {.fill = engine::Color::Hex(0xC98E55),
                                             .outline = engine::Color::Hex(0x9C6B3C),
                                             .outlineWidth = 0.05f}),
      .sortingOrder = 1});
  auto& front = world.Create({.name = "ShelfFront", .position = {0, kShelfY - 1.6f, 0}});
  front.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({6.4f, 2.4f}, {.fill = engine::Color::Hex(0xB57B47)}),
      .sortingOrder = 0});
  auto& window = world.Create({.name = "Window", .position = {0, 1.6f, 0}});
  window.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='260' height='180' viewBox='0 0 260 180'>"
          "<rect x='6' y='6' width='248' height='168' rx='14' fill='#E6F4FF' stroke='#C9A27A' "
          "stroke-width='12'/><path d='M130 10 V170 M10 90 H250' stroke='#C9A27A' "
          "stroke-width='8'/></svg>",
          {2.6f, 1.8f}),
      .sortingOrder = 0});
}

// A little wooden stand on the shelf, with a thin rod that the fruit turns on.
void AddStand(engine::World& world, float x) {
  auto& stand = world.Create({.name = "Stand", .position = {x, kShelfY + 0.08f, 0}});
  stand.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({1.7f, 0.35f}, {.fill = engine::Color::Hex(0xFFFFFF, 0.85f),
                                                        .outline = engine::Color::Hex(0xE3C9A8),
                                                        .outlineWidth = 0.05f}),
      .sortingOrder = 1});
  auto& rod = world.Create({.name = "Rod", .position = {x, kShelfY + 0.95f, 0}});
  rod.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({0.06f, 1.7f}, 0.03f, {.fill = engine::Color::Hex(0x8D99AE)}),
      .sortingOrder = 1});
}

engine::Entity& AddFruit(engine::World& world, int index) {
  const Fruit& f = kFruits[index];
  AddStand(world, f.x);
  auto& fruit = world.Create({.name = "fruits[" + std::to_string(index) + "]",
                              .position = {f.x, kShelfY + 0.9f, 0},
                              .euler = {0, 90, 0}});
  fruit.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Emoji(f.emoji, kFruitHeight), .sortingOrder = 3});
  fruit.Add<engine::BoxCollider>();
  return fruit;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddShelf(world);
  auto& quest = world.Create("Quest142Controller").Add<Quest142Controller>();
  for (int i = 0; i < static_cast<int>(kFruits.size()); ++i) {
    auto& fruit = AddFruit(world, i);
    quest.fruits.push_back(&fruit);
    quest.accelerationXShow.push_back(kFruits[i].showAt);
    auto& click = fruit.Add<ClickComponent>();
    if (i == kBanana)
      click.ClickEvent().AddListener(quest, [&quest, &fruit] { quest.ClickTrue(fruit); });
    else
      click.ClickEvent().AddListener(quest, [&quest, &fruit] { quest.ClickFalse(fruit); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 142", Build);

}  // namespace
}  // namespace game
