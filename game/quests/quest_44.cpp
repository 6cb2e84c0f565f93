// Quest 44: "tap the cheese with five holes", but the only cheese on the board has four; its
// fifth hole lies loose on the table. Dragging the hole onto the cheese sets it in place, and
// tapping the cheese then wins. Until then every tap, the cheese's included, is wrong.
#include <array>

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

// On the cheese, whose trigger collider is the place where the dot belongs.
class Quest44Cheese : public engine::Component {
 public:
  static constexpr double kSnapSeconds = 0.3;

  engine::Ref<engine::Entity> dot;
  engine::Vec3 dotPositionDone;  // world position of the dot once set in the cheese
  bool isTriggerDot = false;     // a collider lies inside the cheese's trigger

  void OnTriggerEnter(engine::Collider&) override { isTriggerDot = true; }
  void OnTriggerExit(engine::Collider&) override { isTriggerDot = false; }

  // Bound to the end of a drag of the dot.
  void EndDragDot() {
    if (!isTriggerDot || !dot) return;
    if (auto* drag = dot->Get<DragDropComponent>()) drag->SetEnabled(false);
    engine::Tween::Move(*dot, dotPositionDone, kSnapSeconds).Owner(*this);
  }
  // Bound to a tap on the cheese.
  void Click_True(engine::Entity& clicked) {
    if (isTriggerDot)
      WinAt(entity());
    else
      WrongAt(clicked);
  }
  // Bound to a tap on any other object.
  void Click_Failed(engine::Entity& clicked) { WrongAt(clicked); }
};

namespace {

constexpr engine::Vec2 kCheeseAt{0.4f, -0.6f};
constexpr engine::Color kHoleColor = engine::Color::Hex(0xD9A21B);

engine::Sprite Hole(float radius) { return engine::Sprite::Circle(radius, {.fill = kHoleColor}); }

engine::Entity& AddCheese(engine::World& world) {
  auto& cheese = world.Create({.name = "Quest44Cheese", .position = engine::Vec3(kCheeseAt)});
  cheese.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Polygon({{-1.7f, -1.0f}, {1.7f, -1.0f}, {1.7f, 1.0f}},
                                        {.fill = engine::Color::Hex(0xFFD54F),
                                         .outline = engine::Color::Hex(0xC98E12),
                                         .outlineWidth = 0.07f}),
      .sortingOrder = 3});
  cheese.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {3.4f, 2.0f}, .isTrigger = true});
  struct Spot {
    engine::Vec2 at;
    float radius;
  };
  static constexpr std::array<Spot, 4> kHoles{{{{1.35f, 0.55f}, 0.2f},
                                               {{0.5f, -0.6f}, 0.28f},
                                               {{-0.6f, -0.7f}, 0.18f},
                                               {{1.35f, -0.6f}, 0.18f}}};
  for (const Spot& h : kHoles) {
    auto& hole = world.Create(
        {.name = "Hole", .parent = &cheese.transform(), .position = engine::Vec3(h.at)});
    hole.Add<engine::SpriteRenderer>(
        engine::SpriteRendererSettings{.sprite = Hole(h.radius), .sortingOrder = 4});
  }
  AddGroundShadow(cheese, {.offset = {0, 0.1f}});
  return cheese;
}

engine::Entity& AddDot(engine::World& world) {
  auto& dot = world.Create({.name = "dot", .position = {-1.9f, -3.5f, 0}});
  dot.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = Hole(0.3f), .sortingOrder = 6});
  dot.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.0f, 1.0f}});
  dot.Add<DragDropComponent>();
  return dot;
}

// A cracker with five holes: the trap for a player who counts holes and not cheeses.
engine::Entity& AddCracker(engine::World& world) {
  auto& cracker = world.Create({.name = "Cracker", .position = {-1.7f, 1.4f, 0}});
  cracker.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({1.9f, 1.5f}, 0.18f,
                                            {.fill = engine::Color::Hex(0xE8B36B),
                                             .outline = engine::Color::Hex(0xB07A34),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 3});
  cracker.Add<engine::BoxCollider>();
  static constexpr std::array<engine::Vec2, 5> kHoles{
      {{-0.5f, 0.35f}, {0.5f, 0.35f}, {0.0f, 0.0f}, {-0.5f, -0.35f}, {0.5f, -0.35f}}};
  for (engine::Vec2 at : kHoles) {
    auto& hole = world.Create(
        {.name = "Hole", .parent = &cracker.transform(), .position = engine::Vec3(at)});
    hole.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Circle(0.09f, {.fill = engine::Color::Hex(0x9A6428)}),
        .sortingOrder = 4});
  }
  AddGroundShadow(cracker, {.offset = {0, 0.1f}});
  return cracker;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF1DC), .bottom = engine::Color::Hex(0xF2D2A6)});
  auto& board = world.Create({.name = "Board", .position = {0, -1.4f, 0}});
  board.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({6.4f, 6.6f}, 0.4f,
                                            {.fill = engine::Color::Hex(0xB98A5E),
                                             .outline = engine::Color::Hex(0x8A5E3A),
                                             .outlineWidth = 0.08f}),
      .sortingOrder = 1});
  auto& cheese = AddCheese(world);
  auto& quest = cheese.Add<Quest44Cheese>();
  auto& dot = AddDot(world);
  quest.dot = &dot;
  quest.dotPositionDone = {kCheeseAt.x + 0.95f, kCheeseAt.y - 0.05f, 0};
  dot.Get<DragDropComponent>()->EndDragEvent().AddListener(quest, [&quest] { quest.EndDragDot(); });
  cheese.Add<ClickComponent>().ClickEvent().AddListener(
      quest, [&quest, &cheese] { quest.Click_True(cheese); });

  auto& mouse = AddEmoji(world, "Mouse", "🐭", {1.6f, -3.4f}, 1.3f, 5);
  mouse.Add<engine::BoxCollider>();
  AddGroundShadow(mouse);
  AddIdleMotion(mouse, {.kind = engine::IdleKind::Breathe});
  for (engine::Entity* wrong : {&mouse, &AddCracker(world)}) {
    wrong->Add<ClickComponent>().ClickEvent().AddListener(
        quest, [&quest, wrong] { quest.Click_Failed(*wrong); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 44", Build);

}  // namespace
}  // namespace game
