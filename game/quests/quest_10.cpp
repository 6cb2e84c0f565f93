// Quest 10: five fruits on a counter; the player taps the one that does not grow on a tree.
// Only the first item is right; every other tap shows the wrong marker on the tapped fruit.
#include <array>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Quest10Controller : public engine::Component {
 public:
  // The tappable items; index 0 is the right one.
  std::vector<engine::Ref<engine::Entity>> items;

  // Bound to the click event of each item, with its index.
  void Click(int id) {
    if (id < 0 || id >= static_cast<int>(items.size()) || !items[id]) return;
    AnswerAt(id == 0, *items[id]);
  }
};

namespace {

struct Fruit {
  const char* emoji;
  engine::Vec2 at;
};
// Index 0, the strawberry, grows on a low plant; the others on trees.
constexpr std::array<Fruit, 5> kFruits{{
    {"🍓", {1.4f, -2.6f}},
    {"🍎", {-1.4f, 0.6f}},
    {"🍊", {1.4f, 0.6f}},
    {"🍒", {-1.4f, -2.6f}},
    {"🍐", {0.0f, -1.0f}},
}};

engine::Entity& AddItem(engine::World& world, int index, const Fruit& fruit) {
  auto& plate =
      world.Create({.name = "Plate", .position = engine::Vec3(fruit.at + engine::Vec2{0, -0.5f})});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({1.7f, 0.55f}, {.fill = engine::Color::Hex(0xFFFFFF, 0.85f),
                                                        .outline = engine::Color::Hex(0xE3C9A8),
                                                        .outlineWidth = 0.05f}),
      .sortingOrder = 1});
  auto& item =
      AddEmoji(world, "items[" + std::to_string(index) + "]", fruit.emoji, fruit.at, 1.3f, 2);
  item.Add<engine::BoxCollider>();
  AddGroundShadow(item, {.offset = {0, 0.12f}});
  return item;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& quest = world.Create("Quest10Controller").Add<Quest10Controller>();
  for (int i = 0; i < static_cast<int>(kFruits.size()); ++i) {
    auto& item = AddItem(world, i, kFruits[i]);
    quest.items.push_back(&item);
    item.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest, i] { quest.Click(i); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 10", Build);

}  // namespace
}  // namespace game
