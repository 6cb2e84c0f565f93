// Quest 112: an ice cream melting in the blazing sun. A tree at the left edge of the screen
// casts a patch of shade on the ground; dragged into that shade (a band measured from the left
// edge of the view) the ice cream stops dripping and the quest is won. A drop anywhere else
// does nothing.
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the ice cream, which carries a DragDropComponent.
class Quest112Controller : public engine::Component {
 public:
  static constexpr float kMarkerOffset = 0.65f;  // world units right of the ice cream
  static constexpr float kEdgeKeep = 0.4f;       // the ice cream stays this far inside the view

  // The winning band of world x, measured from the left edge of the view (world units).
  engine::Vec2 xDone{0.2f, 1.8f};
  engine::Ref<engine::Entity> shade;  // the tree and its shade, placed over the band
  engine::Ref<engine::Entity> drip;   // melting, until the ice cream is in the shade

  void OnStart() override {
    engine::Camera* camera = engine::Camera::Main(world());
    cameraWidth = camera ? camera->halfWidth() : 3.6f;
    if (engine::Entity* s = shade.Get()) {
      engine::Vec3 at = s->transform().position();
      s->transform().SetPosition({(xDone.x + xDone.y) / 2 - cameraWidth, at.y, at.z});
    }
    if (auto* drag = entity().Get<DragDropComponent>())
      drag->ChangeMinMaxValue({kEdgeKeep - cameraWidth, cameraWidth - kEdgeKeep}, drag->minMaxY());
  }

  // Bound to the ice cream's EndDragEvent: every release.
  void EndDrag() {
    engine::Vec3 at = transform().position();
    if (at.x < xDone.x - cameraWidth || at.x > xDone.y - cameraWidth) return;
    WinAt(at + engine::Vec3{kMarkerOffset, 0, 0});
    if (engine::Entity* d = drip.Get()) d->SetActive(false);
  }

 private:
  float cameraWidth = 3.6f;  // half width of the view, taken at the start
};

namespace {

constexpr float kGroundY = -3.4f;
constexpr engine::Vec2 kIceCreamAt{1.5f, kGroundY + 0.75f};

engine::Entity& AddShade(engine::World& world) {
  auto& shade = world.Create({.name = "Shade", .position = {-2.6f, kGroundY, 0}});
  auto& patch = world.Create({.name = "Patch", .parent = &shade.transform()});
  patch.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::Ellipse({2.8f, 0.8f}, {.fill = engine::Color::Hex(0x2B4A2B, 0.28f)}),
      .sortingOrder = 1});
  auto& tree = AddEmoji(world, "Tree", "🌳", {-2.9f, kGroundY + 2.1f}, 4.2f, 2);
  tree.transform().SetParent(&shade.transform(), true);
  AddIdleMotion(tree, {.kind = engine::IdleKind::Sway, .amount = 1.5f});
  return shade;
}

void AddSunnyDay(engine::World& world) {
  auto& ground = world.Create({.name = "Ground", .position = {0, kGroundY - 1.6f, 0}});
  ground.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.2f, 3.6f}, {.fill = engine::Color::Hex(0xF2DDA4)}),
      .sortingOrder = 0});
  AddIdleMotion(AddEmoji(world, "Sun", "☀️", {2.3f, 2.1f}, 1.6f, 0),
                {.kind = engine::IdleKind::Breathe, .amount = 0.06f, .period = 1.6f});
  AddIdleMotion(AddEmoji(world, "Cactus", "🌵", {2.8f, kGroundY + 0.6f}, 1.2f, 1),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Stone", "🪨", {0.2f, kGroundY - 0.9f}, 0.5f, 1);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF4D6), .bottom = engine::Color::Hex(0xF2DDA4)});
  AddSunnyDay(world);
  auto& shade = AddShade(world);
  auto& iceCream = AddEmoji(world, "Quest112Controller", "🍦", kIceCreamAt, 1.4f, 4);
  iceCream.Add<engine::BoxCollider>();
  AddGroundShadow(iceCream);
  auto& drip = AddEmoji(world, "Drip", "💧", kIceCreamAt + engine::Vec2{0.45f, -0.2f}, 0.4f, 5);
  drip.transform().SetParent(&iceCream.transform(), true);
  AddIdleMotion(drip, {.kind = engine::IdleKind::Bob, .amount = 0.15f, .period = 0.9f});

  auto& quest = iceCream.Add<Quest112Controller>();
  quest.shade = &shade;
  quest.drip = &drip;
  // Along the ground, not up into the sky.
  auto& drag = iceCream.Add<DragDropComponent>(
      DragDropSettings{.minMaxY = {kGroundY - 0.6f, kGroundY + 1.8f}});
  drag.EndDragEvent().AddListener(quest, [&quest] { quest.EndDrag(); });
}

const engine::RegisterScene kScene("scenes/Quest 112", Build);

}  // namespace
}  // namespace game
