// Quest 108: "Tap the empty plate." The only plate holds a piece of cheese, and the cheese will
// not stay anywhere else: dropped away from the plate it hops straight back. Fed to the hungry
// mouse by its hole, it is gone for good; then the empty plate can be tapped, and wins.
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the cheese, which has a sprite renderer, a box collider used as a trigger and a
// DragDropComponent.
class Quest108Cheese : public engine::Component {
 public:
  // Compared with the entity's name in OnTriggerStay, so it must equal the name Build gives the
  // animal. The computer mouse, "Mouse 1", has a collider too and is told apart by this alone.
  static constexpr const char* kHungryMouse = "Mouse 2";
  static constexpr double kBiteSeconds = 0.2;

  engine::Ref<engine::SpriteRenderer> mouse;
  std::vector<engine::Sprite> mouseSprites;          // during the bite, after it
  std::vector<engine::Ref<engine::Entity>> circles;  // shown at the win
  engine::Ref<engine::SpriteRenderer> cheeseSpriteRenderer;
  // Where the cheese returns after a miss: its position when OnStart runs, so Build has to place
  // it first.
  engine::Vec3 startPosition{};
  bool isTriggerMouse = false;
  // Set at the end of Eat and not cleared again; until then a tap on the plate counts as wrong.
  bool isCanClickCheese = false;

  void OnStart() override {
    cheeseSpriteRenderer = entity().Get<engine::SpriteRenderer>();
    startPosition = transform().position();
  }

  // Sets the flag on stay rather than on enter, because OnTriggerExit clears it for whatever
  // collider was left. If the cheese leaves another collider while still over the mouse, the next
  // stay report sets the flag again.
  void OnTriggerStay(engine::Collider& other) override {
    if (other.entity().name == kHungryMouse) isTriggerMouse = true;
  }
  void OnTriggerExit(engine::Collider&) override { isTriggerMouse = false; }

  // Bound to every release of the cheese.
  void EndDragCheese() {
    if (isTriggerMouse) {
      // A second release during the bite must not start a second meal. The flag is not reset, so
      // Eat runs at most once.
      if (!eating_) StartRoutine(Eat());
      eating_ = true;
      return;
    }
    // Reached when the cheese is not over the hungry mouse, which includes a drop on the computer
    // mouse or back on the plate.
    transform().SetPosition(startPosition);
  }

  // Bound to a tap on the plate, the cheese's target, with the plate's transform.
  void Click_Cheese(engine::Transform& cheese) {
    if (!isCanClickCheese) {
      WrongAt(cheese.entity());
      return;
    }
    // The rings are children of the plate that start inactive, so they appear around it wherever
    // it stands.
    for (auto& c : circles)
      if (engine::Entity* circle = c.Get()) circle->SetActive(true);
    WinAt(cheese.entity());
  }

 private:
  // Swaps the mouse's picture and gives it a bounce. A missing renderer or an index beyond the
  // list changes nothing, so Eat still runs to its end.
  void ShowMouse(size_t index) {
    engine::SpriteRenderer* m = mouse.Get();
    if (!m || index >= mouseSprites.size()) return;
    m->sprite = mouseSprites[index];
    BounceRight(m->entity());
  }

  // Runs across frames: the first picture shows for 0.2 seconds, then the second one comes and the
  // cheese goes. The plate becomes winnable only after that wait, not at the moment of the drop.
  engine::Routine Eat() {
    ShowMouse(0);
    co_await engine::Wait(kBiteSeconds);
    ShowMouse(1);
    // The cheese entity stays; its picture, collider and dragging are switched off one by one, so
    // it can be neither seen nor picked up again.
    if (auto* r = cheeseSpriteRenderer.Get()) r->SetEnabled(false);
    if (auto* box = entity().Get<engine::BoxCollider>()) box->SetEnabled(false);
    if (auto* drag = entity().Get<DragDropComponent>()) drag->SetEnabled(false);
    isCanClickCheese = true;
  }

  bool eating_ = false;
};

namespace {

constexpr engine::Vec2 kPlateAt{-1.1f, -0.9f};
constexpr engine::Vec2 kPlateSize{2.6f, 1.0f};
constexpr engine::Vec2 kHoleAt{2.2f, -3.9f};
// The upper edge of the desk, world units. The desk is 0.3 thick and centred 0.15 lower, so it
// spans -1.5 to -1.2.
constexpr float kDeskTop = -1.2f;

void AddRoom(engine::World& world) {
  auto& wall = world.Create({.name = "Skirting", .position = {0, -4.5f, 2}});
  wall.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.6f, 1.6f}, {.fill = engine::Color::Hex(0xE9C89C)}),
      .sortingOrder = 0});
  auto& desk = world.Create({.name = "Desk", .position = {-0.6f, kDeskTop - 0.15f, 1}});
  desk.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({5.2f, 0.3f}, 0.1f, {.fill = engine::Color::Hex(0xB07A46)}),
      .sortingOrder = 1});
  for (float x : {-2.8f, 1.3f}) {
    // The centre is at -2.8 and the leg is 2.6 tall, so its top at -1.5 meets the underside of the
    // desk.
    auto& leg = world.Create({.name = "DeskLeg", .position = {x, kDeskTop - 1.6f, 1}});
    leg.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::RoundedRect({0.22f, 2.6f}, 0.08f,
                                              {.fill = engine::Color::Hex(0x946236)}),
        .sortingOrder = 0});
  }
  AddEmoji(world, "Laptop", "💻", {1.1f, kDeskTop + 0.6f}, 1.2f, 2);
  AddEmoji(world, "Lamp", "🪔", {-2.8f, kDeskTop + 0.3f}, 0.6f, 2);
  AddEmoji(world, "Picture", "🖼️", {0.2f, 1.9f}, 1.1f, 0);
  auto& hole = world.Create(
      {.name = "MouseHole", .position = engine::Vec3(kHoleAt + engine::Vec2{0.5f, 0.1f})});
  hole.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='100' viewBox='0 0 120 100'>"
          "<path d='M0,100 L0,60 A60,60 0 0,1 120,60 L120,100 Z' fill='#4A3426'/></svg>",
          {1.3f, 1.1f}),
      .sortingOrder = 1});
}

// The plate, the cheese's target: tappable, with rings that shine around it at the win.
engine::Entity& AddPlate(engine::World& world, std::vector<engine::Ref<engine::Entity>>& circles) {
  auto& plate = world.Create({.name = "Plate", .position = engine::Vec3(kPlateAt)});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse(kPlateSize, {.fill = engine::Color::Hex(0xFFFFFF),
                                                     .outline = engine::Color::Hex(0xBFC6D6),
                                                     .outlineWidth = 0.08f}),
      .sortingOrder = 2});
  // Slightly taller than the drawn plate, 1.2 against 1.0, which makes the flat ellipse easier to
  // tap.
  plate.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {kPlateSize.x, 1.2f}});
  for (int i = 0; i < 2; ++i) {
    auto& ring = world.Create({.name = "circles[" + std::to_string(i) + "]",
                               .parent = &plate.transform(),
                               .active = false});
    // Ring 0 grows by 0.5 to 3.1 by 1.25, ring 1 by 1.0 to 3.6 by 1.5 and is fainter. Both sort
    // below the plate, so they show around its rim.
    const float grow = 0.5f + 0.5f * static_cast<float>(i);
    ring.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Ellipse(kPlateSize + engine::Vec2{grow, grow * 0.5f},
                                          {.fill = engine::Color{0, 0, 0, 0},
                                           .outline = engine::Color::Hex(0xF4C95D, 0.9f - 0.3f * i),
                                           .outlineWidth = 0.08f}),
        .sortingOrder = 1});
    circles.push_back(&ring);
  }
  return plate;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddRoom(world);
  auto& computerMouse = AddEmoji(world, "Mouse 1", "🖱️", {2.3f, kDeskTop + 0.35f}, 0.7f, 3);
  // The collider makes it tappable; its listener does not touch the quest's state.
  computerMouse.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.0f, 1.0f}});
  // Not that kind of mouse: a tap only makes it rattle.
  computerMouse.Add<ClickComponent>().ClickEvent().AddListener(
      [&computerMouse] { ShakeWrong(computerMouse); });
  auto& hungry = AddEmoji(world, "Mouse 2", "🐁", kHoleAt, 1.3f, 3);
  hungry.Add<engine::BoxCollider>();
  AddGroundShadow(hungry, {.offset = {0, 0.3f}});
  AddIdleMotion(hungry, {.kind = engine::IdleKind::Breathe, .period = 1.6f});

  // Drawn above the plate and the mouse, so it stays visible when dragged over either.
  auto& cheese =
      AddEmoji(world, "Quest108Cheese", "🧀", kPlateAt + engine::Vec2{0, 0.55f}, 1.0f, 4);
  cheese.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  auto& quest = cheese.Add<Quest108Cheese>();
  quest.mouse = hungry.Get<engine::SpriteRenderer>();
  // Indexed by ShowMouse: 0 during the bite, 1 after it. The second is the picture the mouse began
  // with, at the same height of 1.3.
  quest.mouseSprites = {engine::Sprite::Emoji("🐭", 1.3f), engine::Sprite::Emoji("🐁", 1.3f)};
  cheese.Add<DragDropComponent>().EndDragEvent().AddListener(quest,
                                                             [&quest] { quest.EndDragCheese(); });

  // Fills the quest's ring list as it builds the plate, so the quest component has to exist by
  // now.
  auto& plate = AddPlate(world, quest.circles);
  engine::Transform* target = &plate.transform();
  plate.Add<ClickComponent>().ClickEvent().AddListener(
      quest, [&quest, target] { quest.Click_Cheese(*target); });
}

const engine::RegisterScene kScene("scenes/Quest 108", Build);

}  // namespace
}  // namespace game
