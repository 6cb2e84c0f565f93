// Quest 77: a cat sleeps on its rug beside an empty cardboard box. The cat is far too sound
// asleep to be moved, but the box slides: pushed over the cat, it has the cat inside, and the
// quest is won the moment anything comes into the box.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the box, whose collider is a trigger the size of its front.
class Q77Controller : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    if (!QuestOpen()) return;
    WinAt({0, 0, 0});
    SettleAround(other.entity());
  }

 private:
  static constexpr engine::Vec2 kSeatOffset{0, -0.45f};  // box centre below what sits in it
  static constexpr double kSettleSeconds = 0.25;

  // The box slides the rest of the way, so whatever came in sits in its middle.
  void SettleAround(engine::Entity& guest) {
    engine::Vec3 at = guest.transform().position();
    engine::Vec3 goal{at.x + kSeatOffset.x, at.y + kSeatOffset.y, transform().position().z};
    engine::Tween::Move(entity(), goal, kSettleSeconds).Ease(engine::Ease::OutBack).Owner(*this);
  }
};

namespace {

constexpr engine::Vec2 kCatAt{1.3f, -1.9f};
constexpr engine::Vec2 kBoxAt{-1.5f, -3.3f};
constexpr engine::Vec2 kBoxFront{2.1f, 1.15f};  // world units
const engine::Color kCardboard = engine::Color::Hex(0xC99A5E);
const engine::Color kCardboardDark = engine::Color::Hex(0x9C6F3B);

void AddRoom(engine::World& world) {
  auto& floor = world.Create({.name = "Floor", .position = {0, -3.6f, 1}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 3.4f}, {.fill = engine::Color::Hex(0xE9C89C)}),
      .sortingOrder = 0});
  auto& rug =
      world.Create({.name = "Rug", .position = engine::Vec3(kCatAt + engine::Vec2{0, -0.8f})});
  rug.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({2.6f, 0.7f}, {.fill = engine::Color::Hex(0xA8D5E2)}),
      .sortingOrder = 1});
  AddEmoji(world, "Window", "🪟", {-1.8f, 1.4f}, 1.6f, 0);
  AddEmoji(world, "Plant", "🪴", {2.6f, 0.6f}, 1.2f, 1);
  AddEmoji(world, "Yarn", "🧶", {-0.2f, -4.3f}, 0.6f, 1);
}

engine::Entity& AddCat(engine::World& world) {
  auto& cat = AddEmoji(world, "Cat", "🐈", kCatAt, 1.7f, 3);
  // Only its body counts as being in the box, not the tips of its ears and tail.
  cat.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.0f, 0.7f}});
  AddGroundShadow(cat, {.offset = {0, 0.2f}});
  AddIdleMotion(cat, {.kind = engine::IdleKind::Breathe, .period = 4.0f});
  // Prodding it only makes it twitch in its sleep.
  cat.Add<ClickComponent>().ClickEvent().AddListener([&cat] { ShakeWrong(cat); });
  auto& zzz = AddEmoji(world, "Snore", "💤", kCatAt + engine::Vec2{0.9f, 1.0f}, 0.7f, 4);
  AddIdleMotion(zzz, {.kind = engine::IdleKind::Bob, .amount = 0.15f});
  return cat;
}

// The box's front panel is its own sprite (drawn over the cat); the back wall, a child, is drawn
// behind the cat, so whatever is in the box shows above the front.
engine::Entity& AddBox(engine::World& world) {
  auto& box = world.Create({.name = "Q77Controller", .position = engine::Vec3(kBoxAt)});
  box.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          kBoxFront, 0.08f, {.fill = kCardboard, .outline = kCardboardDark, .outlineWidth = 0.08f}),
      .sortingOrder = 4});
  auto& back = world.Create({.name = "BoxBack", .parent = &box.transform(), .position = {0, 0.5f}});
  back.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({kBoxFront.x - 0.1f, 0.5f}, 0.06f, {.fill = kCardboardDark}),
      .sortingOrder = 2});
  for (float side : {-1.0f, 1.0f}) {
    auto& flap = world.Create({.name = "Flap",
                               .parent = &box.transform(),
                               .position = {side * 1.25f, 0.62f},
                               .euler = {0, 0, side * -28}});
    flap.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::RoundedRect({0.9f, 0.16f}, 0.05f, {.fill = kCardboard}),
        .sortingOrder = 4});
  }
  box.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kBoxFront, .isTrigger = true});
  box.Add<Q77Controller>();
  box.Add<DragDropComponent>();
  AddGroundShadow(box);
  return box;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddRoom(world);
  AddCat(world);
  AddBox(world);
}

const engine::RegisterScene kScene("scenes/Quest 77", Build);

}  // namespace
}  // namespace game
