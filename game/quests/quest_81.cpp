// Quest 81: a hungry ant far away and a candy inside a red circle. The candy follows the finger
// but never leaves the circle, so on its own it cannot reach the ant; the circle itself can be
// dragged. Carry the circle to the ant, then drop the candy on the ant to win.
#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the candy, a child of the circle, so that it rides along when the circle is dragged. It
// takes its own press, drag and release.
class Q81Controller : public engine::Component {
 public:
  static constexpr float kWinDistance = 0.2f;  // candy centre to ant, world units

  engine::Ref<engine::Entity> Ant;
  engine::Ref<engine::Entity> CircleRed;  // with a sprite renderer and a DragDropComponent

  void OnStart() override {
    auto* own = entity().Get<engine::SpriteRenderer>();
    auto* circle = CircleRed ? CircleRed->Get<engine::SpriteRenderer>() : nullptr;
    if (own && circle) _rCircleRed = std::max(0.0f, (circle->size().x - own->size().x) / 2);
  }

  // This press moves only the candy.
  void OnPointerDown(const engine::PointerEvent&) override { SetCircleDraggable(false); }

  void OnDrag(const engine::PointerEvent& e) override {
    if (!QuestOpen() || !CircleRed) return;
    engine::Vec2 centre = CircleRed->transform().position().xy();
    engine::Vec2 p = e.worldPosition;
    float d = engine::Distance(p, centre);
    if (d > _rCircleRed) p = centre + (p - centre) * (_rCircleRed / d);
    transform().SetPosition({p.x, p.y, 0});
  }

  void OnPointerUp(const engine::PointerEvent&) override {
    SetCircleDraggable(true);
    if (!QuestOpen() || !Ant) return;
    if (engine::Distance(transform().position().xy(), Ant->transform().position().xy()) <=
        kWinDistance)
      WinAt(*Ant);
  }

 private:
  void SetCircleDraggable(bool on) {
    if (auto* drag = CircleRed ? CircleRed->Get<DragDropComponent>() : nullptr)
      drag->SetEnabled(on);
  }

  float _rCircleRed = 0;  // how far from the circle's centre the candy may go, world units
};

namespace {

constexpr engine::Vec2 kCircleAt{-1.3f, -2.6f};
constexpr float kCircleRadius = 1.5f;
constexpr engine::Vec2 kAntAt{1.7f, 1.3f};

void AddScenery(engine::World& world) {
  AddIdleMotion(AddEmoji(world, "Grass", "🌿", {-2.6f, 1.9f}, 0.9f, 0),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Grass", "🌱", {2.7f, -1.2f}, 0.7f, 0),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Flower", "🌼", {0.3f, -0.4f}, 0.5f, 0),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Stone", "🪨", {2.4f, -4.1f}, 0.6f, 0);
  AddEmoji(world, "Leaf", "🍃", {-0.2f, 2.3f}, 0.6f, 0);
}

engine::Entity& AddCircle(engine::World& world) {
  auto& circle = world.Create({.name = "CircleRed", .position = engine::Vec3(kCircleAt)});
  circle.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(kCircleRadius, {.fill = engine::Color::Hex(0xFF5A5F, 0.14f),
                                                       .outline = engine::Color::Hex(0xE63946),
                                                       .outlineWidth = 0.12f}),
      .sortingOrder = 2});
  circle.Add<engine::CircleCollider>();
  circle.Add<DragDropComponent>();
  return circle;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD8F3C0), .bottom = engine::Color::Hex(0x9BD77E)});
  AddScenery(world);
  auto& ant = AddEmoji(world, "Ant", "🐜", kAntAt, 1.0f, 3);
  AddGroundShadow(ant);
  AddIdleMotion(ant, {.kind = engine::IdleKind::Breathe});

  auto& circle = AddCircle(world);
  auto& candy = AddEmoji(world, "Q81Controller", "🍬", kCircleAt, 1.0f, 5);
  candy.transform().SetParent(&circle.transform(), true);
  candy.Add<engine::BoxCollider>();
  AddGroundShadow(candy, {.offset = {0, 0.1f}});
  auto& quest = candy.Add<Q81Controller>();
  quest.Ant = &ant;
  quest.CircleRed = &circle;
}

const engine::RegisterScene kScene("scenes/Quest 81", Build);

}  // namespace
}  // namespace game
