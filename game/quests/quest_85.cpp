// Quest 85: a dark living room, and the player is asked to turn on the light. The light switch
// hides behind a picture on the wall, only a corner of it showing. Taps on the switch do nothing
// while anything lies over it; once the picture has been dragged off, a tap on the switch lights
// the room and wins. A ring under the finger shows each touch until the switch is clear.
#include "engine/anim/tween.hpp"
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

// On the switch, whose trigger collider counts what lies over it (the finger ring included).
class Q85Controller : public engine::Component {
 public:
  static constexpr double kLightSeconds = 0.4;

  engine::Ref<engine::Entity> Touch;     // the finger ring, with a collider; hidden at the start
  engine::Ref<engine::Entity> darkness;  // the shade over the room, lifted by the win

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

  // Bound to the switch's click event.
  void ClickQ85() {
    if (_count > 0 || !QuestOpen()) return;
    WinAt(entity());
    if (darkness) engine::Tween::Fade(*darkness, 0, kLightSeconds).Owner(*this);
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

constexpr engine::Vec2 kSwitchAt{1.05f, -0.35f};
constexpr engine::Vec2 kSwitchSize{0.8f, 1.1f};
constexpr engine::Vec2 kPictureAt{0.5f, 0.2f};
constexpr float kFloorY = -3.9f;

void AddRoom(engine::World& world) {
  auto& floor = world.Create({.name = "Floor", .position = {0, kFloorY - 1.5f, 0}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.2f, 3.0f}, {.fill = engine::Color::Hex(0xD9B48A)}),
      .sortingOrder = 0});
  auto& cord = world.Create({.name = "Cord", .position = {-1.6f, 2.9f, 0}});
  cord.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({0.05f, 0.8f}, {.fill = engine::Color::Hex(0x5B5B6B)}),
      .sortingOrder = 0});
  AddEmoji(world, "Bulb", "💡", {-1.6f, 2.2f}, 0.8f, 1).transform().localEuler = {0, 0, 180};
  auto& sofa = AddEmoji(world, "Sofa", "🛋️", {-1.4f, kFloorY + 0.8f}, 1.8f, 1);
  AddGroundShadow(sofa);
  auto& plant = AddEmoji(world, "Plant", "🪴", {2.4f, kFloorY + 0.7f}, 1.4f, 1);
  AddGroundShadow(plant);
  AddIdleMotion(plant, {.kind = engine::IdleKind::Sway});
}

engine::Entity& AddSwitch(engine::World& world) {
  auto& plate = world.Create({.name = "Q85Controller", .position = engine::Vec3(kSwitchAt)});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(kSwitchSize, 0.12f,
                                            {.fill = engine::Color::Hex(0xFFFDF7),
                                             .outline = engine::Color::Hex(0xB8B2A6),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 2});
  plate.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  auto& toggle = world.Create({.name = "Toggle", .parent = &plate.transform()});
  toggle.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.26f, 0.5f}, 0.08f,
                                            {.fill = engine::Color::Hex(0xE9E4D8),
                                             .outline = engine::Color::Hex(0xA29B8C),
                                             .outlineWidth = 0.04f}),
      .sortingOrder = 3});
  return plate;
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

engine::Entity& AddDarkness(engine::World& world) {
  auto& shade = world.Create("darkness");
  shade.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.2f, 12.8f}, {.fill = engine::Color::Hex(0x1B1D3A)}),
      .color = engine::Color::Hex(0xFFFFFF, 0.5f),
      .sortingOrder = 8});
  return shade;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddRoom(world);
  auto& quest = AddSwitch(world).Add<Q85Controller>();
  auto& picture = AddEmoji(world, "Picture", "🖼️", kPictureAt, 2.0f, 4);
  picture.Add<engine::BoxCollider>();
  picture.Add<DragDropComponent>();
  quest.entity().Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                                [&quest] { quest.ClickQ85(); });
  quest.darkness = &AddDarkness(world);
  quest.Touch = &AddTouchRing(world);
}

const engine::RegisterScene kScene("scenes/Quest 85", Build);

}  // namespace
}  // namespace game
