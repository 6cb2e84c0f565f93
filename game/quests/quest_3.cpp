// Quest 3: a hungry kitten stares at an empty plate while a fish swims in its bowl. The fish can
// be lifted out and carried; putting it on the plate feeds the kitten.
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the draggable fish, beside its DragDropComponent and a (solid) collider. The only trigger
// of the scene is the target.
class Q3FishController : public engine::Component {
 public:
  // ShowHeld switches these two pictures in opposite directions, so one is shown while the other
  // is hidden.
  engine::Ref<engine::Entity> FishInWater;  // the fish swimming
  engine::Ref<engine::Entity> Fish;         // the fish held, wriggling
  engine::Ref<DragDropComponent> dragDropComponent;

  void OnStart() override {
    // Looked up here because AddFish adds the drag component after this one. Without it no
    // listeners are bound, and the fish never changes picture on a press or a drop.
    dragDropComponent = entity().Get<DragDropComponent>();
    // Both pictures are created active, so the held one has to be hidden before play.
    ShowHeld(false);
    if (DragDropComponent* drag = dragDropComponent.Get()) {
      drag->PointerDownEvent().AddListener(*this, [this] { MouseDown(); });
      drag->EndDragEvent().AddListener(*this, [this] { EndDrag(); });
    }
  }

  void MouseDown() {
    if (!isOnTarget_) ShowHeld(true);
  }
  // The fish stays where it was dropped and swims again.
  void EndDrag() {
    if (!isOnTarget_) ShowHeld(false);
  }

  // The first contact with a trigger wins, without waiting for the player to let go. The collider
  // is not checked for being the plate, so another trigger added to the scene would win too.
  void OnTriggerEnter(engine::Collider& other) override {
    if (isOnTarget_ || !QuestOpen()) return;
    // Set before the drag is disabled, so an EndDrag arriving from here on cannot bring back the
    // swimming picture. It also makes a second contact return early.
    isOnTarget_ = true;
    // Dragging stops before the fish is snapped to the plate, so the pointer no longer competes
    // for its position.
    if (DragDropComponent* drag = dragDropComponent.Get()) drag->SetEnabled(false);
    engine::Vec3 target = other.entity().transform().position();
    transform().SetPosition(target);
    ShowHeld(true);
    WinAt(target);
  }

  bool isOnTarget() const { return isOnTarget_; }

 private:
  void ShowHeld(bool held) {
    if (engine::Entity* e = FishInWater.Get()) e->SetActive(!held);
    if (engine::Entity* e = Fish.Get()) e->SetActive(held);
  }

  // Goes from false to true once and is not reset here.
  bool isOnTarget_ = false;
};

namespace {

constexpr engine::Vec2 kBowlAt{-1.3f, 1.2f};
// The plate sits well below the bowl, so the fish's box (bottom edge at 0.7) starts clear of the
// plate's trigger (top edge at -2.65).
constexpr engine::Vec2 kPlateAt{1.0f, -3.1f};

// The bowl is only a picture: with no collider it neither holds the fish back nor sets off its
// trigger handler.
void AddBowl(engine::World& world) {
  auto& bowl = world.Create({.name = "Bowl", .position = engine::Vec3(kBowlAt)});
  bowl.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(
          1.2f, {.outline = engine::Color::Hex(0x9FD3EA),
                 .outlineWidth = 0.08f,
                 .gradient = engine::Gradient{engine::Color::Hex(0x3FA7DB, 0.8f),
                                              engine::Color::Hex(0xBFE9FA, 0.6f), 90}}),
      .sortingOrder = 1});
  AddGroundShadow(bowl, {.offset = {0, -0.1f}});
  AddEmoji(world, "Pebbles", "🪸", kBowlAt + engine::Vec2{0.55f, -0.65f}, 0.6f, 2);
  // The centre is 1.35 below the bowl's and the top is 0.3 thick, so its upper edge lies at 0.0,
  // level with the bottom of the bowl of radius 1.2.
  auto& table = world.Create({.name = "Table", .position = {kBowlAt.x, kBowlAt.y - 1.35f, 0}});
  table.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({3.0f, 0.3f}, 0.1f, {.fill = engine::Color::Hex(0xA9713F)}),
      .sortingOrder = 0});
}

engine::Entity& AddPlate(engine::World& world) {
  auto& plate = world.Create({.name = "Plate", .position = engine::Vec3(kPlateAt)});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({2.0f, 0.75f}, {.fill = engine::Color::Hex(0xFFFFFF),
                                                        .outline = engine::Color::Hex(0x7FA7C9),
                                                        .outlineWidth = 0.07f}),
      .sortingOrder = 2});
  // With the fish's 1.3 by 1.0 box, contact begins when the centres are within 1.55 across and
  // 0.95 up or down.
  plate.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.8f, 0.9f}, .isTrigger = true});
  auto& cat = AddEmoji(world, "Cat", "🐈", kPlateAt + engine::Vec2{0.9f, 1.45f}, 2.2f, 1);
  AddIdleMotion(cat, {.kind = engine::IdleKind::Breathe});
  AddGroundShadow(cat, {.sortingOrder = 0});
  // The bubble and the fish inside it use the same motion and phase so that they bob together;
  // change both or they drift apart.
  AddIdleMotion(AddEmoji(world, "Thought", "💭", kPlateAt + engine::Vec2{-0.3f, 2.8f}, 1.1f, 1),
                {.kind = engine::IdleKind::Bob, .phase = 0});
  AddIdleMotion(AddEmoji(world, "Wish", "🐟", kPlateAt + engine::Vec2{-0.28f, 2.88f}, 0.45f, 2),
                {.kind = engine::IdleKind::Bob, .phase = 0});
  return plate;
}

// The parent entity carries the collider, the drag and the controller, while the pictures are
// children, so swapping pictures leaves the dragging untouched.
engine::Entity& AddFish(engine::World& world) {
  auto& fish = world.Create({.name = "Q3FishController", .position = engine::Vec3(kBowlAt)});
  fish.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.3f, 1.0f}});
  auto& swimming = AddEmoji(world, "FishInWater", "🐟", {}, 1.1f, 6);
  swimming.transform().SetParent(&fish.transform(), false);
  // The bob is put on the child, which leaves the parent's position to the drag alone.
  AddIdleMotion(swimming, {.kind = engine::IdleKind::Bob, .amount = 0.12f});
  auto& held = AddEmoji(world, "Fish", "🐟", {}, 1.2f, 6);
  held.transform().SetParent(&fish.transform(), false);
  held.transform().localEuler = {0, 0, 35};
  auto& drops = AddEmoji(world, "Drops", "💦", {0.55f, 0.45f}, 0.5f, 7);
  // Nothing toggles the drops by themselves; they hang under the held picture and belong to it.
  drops.transform().SetParent(&held.transform(), false);

  auto& quest = fish.Add<Q3FishController>();
  quest.FishInWater = &swimming;
  quest.Fish = &held;
  // The lower limit is open because the plate lies far down at -3.1; sideways the fish is kept
  // within 3 units of the centre.
  fish.Add<DragDropComponent>(
      DragDropSettings{.minMaxX = {-3.0f, 3.0f}, .minMaxY = {-kUnlimited, 3.2f}});
  return fish;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF1DC), .bottom = engine::Color::Hex(0xE8C9A0)});
  AddBowl(world);
  AddPlate(world);
  AddFish(world);
}

const engine::RegisterScene kScene("scenes/Quest 3", Build);

}  // namespace
}  // namespace game
