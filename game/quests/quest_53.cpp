// Quest 53: a kitten is hiding somewhere in a room wider than the screen. Dragging the empty
// background pans the view; the cabinet opens and closes on taps (only a teddy bear inside).
// Tapping the kitten wins; tapping any other animal or toy shows the wrong marker on it.
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Turns one pointer into two kinds of input: a press on empty space drags the camera, while taps
// on objects arrive through click listeners that Build binds. OnUpdate decides at the moment of
// the press whether it may pan, and that choice holds until release. The click handlers receive no
// sender, so the win and wrong markers are placed by looking up what lies under the pointer. The
// cabinet keeps one flag, and ShowCabinet applies it to both the picture and the contents.
class Q53Controller : public engine::Component {
 public:
  engine::Sprite CabinOpen, CabinClose;  // the cabinet's two pictures
  engine::Ref<engine::SpriteRenderer> CabinRenderer;
  engine::Ref<engine::Entity> CabinInside;  // what the open cabinet shows

  // Build leaves the teddy active; this first call hides it to match the closed cabinet.
  void OnStart() override { ShowCabinet(); }

  // Pans the main camera while a press that began on empty background is held.
  void OnUpdate() override {
    auto& input = world().Get<engine::Input>();
    engine::Camera* cam = engine::Camera::Main(world());
    if (!cam) return;
    if (input.PointerDown()) {
      _oldPoss = cam->ScreenToWorld(input.pointerPosition());
      // A press that hits a collider gives false, so dragging from an animal or the cabinet does
      // not pan.
      _isMoveCamera = engine::Physics::OverlapPoint(world(), _oldPoss) == nullptr;
    } else if (input.PointerHeld() && _isMoveCamera) {
      engine::Vec2 now = cam->ScreenToWorld(input.pointerPosition());
      engine::Vec3 at = cam->transform().localPosition;
      // The camera moves against the finger so the room follows it. If the finger goes from world
      // x 1.0 to 1.5, the camera shifts by -0.5.
      cam->transform().localPosition = {at.x - (now.x - _oldPoss.x), at.y - (now.y - _oldPoss.y),
                                        at.z};
      // Converted again after the move, because the same screen point now maps to a different
      // world point: in that example back to 1.0. Storing the earlier 1.5 would make the view jump
      // back on the next frame even with a still finger.
      _oldPoss = cam->ScreenToWorld(input.pointerPosition());
    }
    if (input.PointerUp()) _isMoveCamera = true;
  }

  // Bound to the clicks of the kitten and of every wrong object.
  void ClickTrue() { WinAt(PointedAt()); }
  void ClickFalse() { WrongAt(PointedAt()); }

  // Bound to the cabinet's click event.
  void ClickCabinets() {
    _cabinOpen = !_cabinOpen;
    ShowCabinet();
  }

 private:
  // Gives the centre of the object under the pointer, so a marker sits on the object and not at
  // the fingertip. Without a hit it falls back to the pointer's own world position.
  engine::Vec3 PointedAt() {
    auto& input = world().Get<engine::Input>();
    engine::Camera* cam = engine::Camera::Main(world());
    engine::Vec2 at =
        cam ? cam->ScreenToWorld(input.pointerPosition()) : input.PointerWorldPosition();
    engine::Collider* hit = engine::Physics::OverlapPoint(world(), at);
    return hit ? hit->entity().transform().position() : engine::Vec3(at);
  }
  void ShowCabinet() {
    if (engine::SpriteRenderer* r = CabinRenderer.Get())
      r->sprite = _cabinOpen ? CabinOpen : CabinClose;
    // Switches the whole entity on or off, not just its sprite.
    if (engine::Entity* inside = CabinInside.Get()) inside->SetActive(_cabinOpen);
  }

  bool _cabinOpen = false;
  // World point that was under the pointer at the press or after the last pan step.
  engine::Vec2 _oldPoss{};
  bool _isMoveCamera = true;
};

namespace {

constexpr engine::Vec2 kCabinetAt{-1.2f, -1.6f};
constexpr engine::Vec2 kKittenAt{7.2f, -3.3f};  // two screens to the right

// The 200 by 240 view box is drawn at 2.2 by 2.64 world units, 0.011 per unit both ways, so
// nothing is stretched. The open picture uses the same box, which keeps the cabinet in place when
// the two are swapped.
constexpr const char* kCabinetClosed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 240">
<rect x="6" y="6" width="188" height="228" rx="14" fill="#A8703F" stroke="#6E4523" stroke-width="8"/>
<rect x="22" y="22" width="74" height="196" rx="8" fill="#C18A55"/>
<rect x="104" y="22" width="74" height="196" rx="8" fill="#C18A55"/>
<circle cx="84" cy="120" r="8" fill="#F4D27A"/><circle cx="116" cy="120" r="8" fill="#F4D27A"/>
</svg>)";
constexpr const char* kCabinetOpen =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 240">
<rect x="6" y="6" width="188" height="228" rx="14" fill="#A8703F" stroke="#6E4523" stroke-width="8"/>
<rect x="22" y="22" width="156" height="196" rx="8" fill="#4A2E18"/>
<rect x="22" y="112" width="156" height="10" fill="#A8703F"/>
<polygon points="0,20 22,30 22,210 0,224" fill="#C18A55"/>
<polygon points="200,20 178,30 178,210 200,224" fill="#C18A55"/>
</svg>)";

struct Thing {
  const char* name;
  const char* emoji;
  engine::Vec2 at;
  float height;
};
// The teddy is not listed, because Build needs its entity for CabinInside and gives it a higher
// sorting order.
constexpr Thing kWrongThings[] = {
    {"Puppy", "🐶", {1.7f, -3.2f}, 1.3f},
    {"Bunny", "🐰", {-6.4f, -3.2f}, 1.3f},
    {"Ball", "🧶", {4.2f, -3.8f}, 0.9f},
};

engine::Entity& AddThing(engine::World& world, const Thing& t, int order = 3) {
  auto& thing = AddEmoji(world, t.name, t.emoji, t.at, t.height, order);
  // The tap area is a fixed 1.1 square whatever the height, so the 0.9 ball is larger to the
  // finger than to the eye.
  thing.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.1f, 1.1f}});
  AddGroundShadow(thing);
  return thing;
}

// Only the floor and decorations are made here. They are given no collider, so a press on them can
// start a pan.
void AddRoom(engine::World& world) {
  auto& floor = world.Create({.name = "Floor", .position = {0, -4.3f, 0}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({24.0f, 2.0f}, {.fill = engine::Color::Hex(0xD2AE84)}),
      .sortingOrder = 0});
  AddEmoji(world, "Window", "🪟", {1.6f, 1.2f}, 1.5f, 1);
  AddEmoji(world, "Clock", "🕰️", {-5.0f, 1.0f}, 1.1f, 1);
  AddEmoji(world, "Plant", "🪴", {6.0f, -3.0f}, 1.5f, 2);
  AddEmoji(world, "Picture", "🖼️", {6.6f, 1.0f}, 1.3f, 1);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFCEBD2), .bottom = engine::Color::Hex(0xF1D2AA)});
  AddRoom(world);
  auto& quest = world.Create("Q53Controller").Add<Q53Controller>();
  // Both pictures must be set before the cabinet is created, since its renderer starts with
  // CabinClose.
  quest.CabinClose = engine::Sprite::Svg(kCabinetClosed, {2.2f, 2.64f});
  quest.CabinOpen = engine::Sprite::Svg(kCabinetOpen, {2.2f, 2.64f});
  auto& cabinet = world.Create({.name = "Cabinet", .position = engine::Vec3(kCabinetAt)});
  quest.CabinRenderer = &cabinet.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = quest.CabinClose, .sortingOrder = 2});
  cabinet.Add<engine::BoxCollider>();
  AddGroundShadow(cabinet);
  cabinet.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                         [&quest] { quest.ClickCabinets(); });
  // An offset of 0.6 puts the teddy above the shelf, whose top edge is (120 - 112) * 0.011 = 0.088
  // over the cabinet's centre. Order 4 draws it in front of the cabinet at 2.
  auto& teddy = AddThing(world, {"Teddy", "🧸", kCabinetAt + engine::Vec2{0, 0.6f}, 0.8f}, 4);
  quest.CabinInside = &teddy;
  teddy.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickFalse(); });
  for (const Thing& t : kWrongThings)
    AddThing(world, t).Add<ClickComponent>().ClickEvent().AddListener(
        quest, [&quest] { quest.ClickFalse(); });
  // Built like the wrong things, with the same collider size; only the breathing motion and the
  // ClickTrue binding set it apart.
  auto& kitten = AddThing(world, {"Kitten", "🐱", kKittenAt, 1.1f});
  AddIdleMotion(kitten, {.kind = engine::IdleKind::Breathe});
  kitten.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickTrue(); });
}

const engine::RegisterScene kScene("scenes/Quest 53", Build);

}  // namespace
}  // namespace game
