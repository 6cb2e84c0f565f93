// Quest 85: a birthday cake on the table with three flies sitting on it, and the player is
// asked to eat it. Taps on the cake do nothing while anything sits on it; once every fly has
// been shooed off (dragged away), a tap on the cake is a bite and wins. A ring under the finger
// shows each touch until the cake is clear.
#include <array>
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the cake, whose trigger collider counts what lies on it (the finger ring included).
class Q85Controller : public engine::Component {
 public:
  engine::Ref<engine::Entity> Touch;  // the finger ring, with a collider; hidden at the start

  void OnStart() override { ShowTouch(false); }

  void OnUpdate() override {
    if (_isOk) return;
    auto& input = world().Get<engine::Input>();
    if (input.PointerDown()) ShowTouch(true);
    if (input.PointerDown() || input.PointerHeld()) PlaceTouch(input.PointerWorldPosition());
    if (input.PointerUp()) {
      ShowTouch(false);  // its collider leaves the trigger at once
      if (_count <= 0) _isOk = true;
    }
  }

  void OnTriggerEnter(engine::Collider&) override { ++_count; }
  void OnTriggerExit(engine::Collider&) override { --_count; }

  // Bound to the cake's click event.
  void ClickQ85() {
    if (_count <= 0) WinAt(entity());
  }

 private:
  void ShowTouch(bool on) {
    if (engine::Entity* t = Touch.Get()) t->SetActive(on);
  }
  void PlaceTouch(engine::Vec2 at) {
    if (engine::Entity* t = Touch.Get()) t->transform().SetPosition({at.x, at.y, 0});
  }

  int _count = 0;      // colliders inside the trigger
  bool _isOk = false;  // the finger ring is no longer needed
};

namespace {

constexpr float kTableY = -2.6f;
constexpr engine::Vec2 kCakeAt{0, kTableY + 1.0f};
constexpr std::array<engine::Vec2, 3> kFlies{{{-0.55f, 0.75f}, {0.5f, 0.35f}, {-0.1f, -0.2f}}};

void AddTable(engine::World& world) {
  auto& table = world.Create({.name = "Table", .position = {0, kTableY - 0.3f, 0}});
  table.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({6.6f, 0.5f}, 0.15f, {.fill = engine::Color::Hex(0xC98B5A)}),
      .sortingOrder = 0});
  for (float x : {-2.7f, 2.7f}) {
    auto& leg = world.Create({.name = "Leg", .position = {x, kTableY - 1.5f, 0}});
    leg.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Rect({0.3f, 2.0f}, {.fill = engine::Color::Hex(0xA8703F)}),
        .sortingOrder = 0});
  }
  auto& plate = world.Create({.name = "Plate", .position = {kCakeAt.x, kTableY - 0.02f, 0}});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({2.8f, 0.5f}, {.fill = engine::Color::Hex(0xFFFFFF, 0.9f),
                                                       .outline = engine::Color::Hex(0xD8D2C4),
                                                       .outlineWidth = 0.05f}),
      .sortingOrder = 1});
  AddEmoji(world, "Candle", "🕯️", {-2.3f, kTableY + 0.5f}, 1.0f, 1);
  AddGroundShadow(AddEmoji(world, "Gift", "🎁", {2.3f, kTableY + 0.45f}, 0.9f, 1));
  AddIdleMotion(AddEmoji(world, "Balloon", "🎈", {-2.4f, 1.8f}, 1.2f, 0),
                {.kind = engine::IdleKind::Bob});
  AddIdleMotion(AddEmoji(world, "Balloon", "🎈", {2.5f, 1.3f}, 1.0f, 0),
                {.kind = engine::IdleKind::Bob});
}

void AddFlies(engine::World& world) {
  for (size_t i = 0; i < kFlies.size(); ++i) {
    auto& fly = AddEmoji(world, "Fly" + std::to_string(i + 1), "🪰", kCakeAt + kFlies[i], 0.7f,
                         6 + static_cast<int>(i));
    fly.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {0.9f, 0.9f}});
    fly.Add<DragDropComponent>();
    AddIdleMotion(fly, {.kind = engine::IdleKind::Bob, .amount = 0.06f, .period = 0.6f});
  }
}

engine::Entity& AddTouchRing(engine::World& world) {
  auto& ring = world.Create(engine::EntitySettings{.name = "Touch", .active = false});
  ring.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(0.35f, {.fill = engine::Color::Hex(0x2EC4B6, 0.18f),
                                               .outline = engine::Color::Hex(0x2EC4B6, 0.8f),
                                               .outlineWidth = 0.06f}),
      .sortingOrder = 30});
  ring.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = 0.3f});
  return ring;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddTable(world);
  auto& cake = AddEmoji(world, "Q85Controller", "🎂", kCakeAt, 2.0f, 3);
  cake.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  AddGroundShadow(cake);
  auto& quest = cake.Add<Q85Controller>();
  cake.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickQ85(); });
  AddFlies(world);
  quest.Touch = &AddTouchRing(world);
}

const engine::RegisterScene kScene("scenes/Quest 85", Build);

}  // namespace
}  // namespace game
