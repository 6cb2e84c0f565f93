// Quest 112: a snail lost in the garden, a shiny trail behind it that runs off the left edge of
// the screen. Its home lies where the trail comes from: dragged to the left edge, so that it
// creeps out of the picture, the snail is home and the quest is won. A drop anywhere else does
// nothing.
#include <array>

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

// On the snail, which carries a DragDropComponent.
class Quest112Controller : public engine::Component {
 public:
  static constexpr float kMarkerOffset = 0.65f;  // world units right of the snail

  // The winning band of world x, measured from the left edge of the view (world units).
  engine::Vec2 xDone{0, 0.6f};

  void OnStart() override {
    engine::Camera* camera = engine::Camera::Main(world());
    cameraWidth = camera ? camera->halfWidth() : 3.6f;
    // The snail may creep half out of the picture, never out of reach.
    if (auto* drag = entity().Get<DragDropComponent>())
      drag->ChangeMinMaxValue({-cameraWidth, cameraWidth}, drag->minMaxY());
  }

  // Bound to the snail's EndDragEvent: every release.
  void EndDrag() {
    engine::Vec3 at = transform().position();
    if (at.x >= xDone.x - cameraWidth && at.x <= xDone.y - cameraWidth)
      WinAt(at + engine::Vec3{kMarkerOffset, 0, 0});
  }

 private:
  float cameraWidth = 3.6f;  // half width of the view, taken at the start
};

namespace {

constexpr engine::Vec2 kSnailAt{1.4f, -1.6f};

// Drops of slime from the snail to the left edge, gently wavy.
void AddTrail(engine::World& world) {
  for (int i = 0; i < 18; ++i) {
    float x = kSnailAt.x - 0.7f - i * 0.3f;
    float y = kSnailAt.y - 0.45f + 0.1f * ((i % 6) - 2.5f) / 2.5f;
    auto& drop = world.Create({.name = "Trail", .position = {x, y, 0}});
    drop.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite =
            engine::Sprite::Ellipse({0.5f, 0.17f}, {.fill = engine::Color::Hex(0xF2FAFF, 0.75f)}),
        .sortingOrder = 1});
  }
}

void AddGarden(engine::World& world) {
  struct Thing {
    const char* emoji;
    engine::Vec2 at;
    float height;
  };
  static constexpr std::array<Thing, 7> kThings{{
      {"🌷", {-2.4f, 1.6f}, 0.9f},
      {"🌿", {0.2f, 2.2f}, 0.9f},
      {"🌼", {2.5f, 1.2f}, 0.6f},
      {"🍄", {-1.2f, -3.6f}, 0.8f},
      {"🌱", {2.6f, -3.2f}, 0.7f},
      {"🌸", {0.6f, -4.2f}, 0.5f},
      {"🍀", {-2.8f, -0.2f}, 0.6f},
  }};
  for (const Thing& t : kThings)
    AddIdleMotion(AddEmoji(world, "Plant", t.emoji, t.at, t.height, 1),
                  {.kind = engine::IdleKind::Sway});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD8F3C0), .bottom = engine::Color::Hex(0x9BD77E)});
  AddGarden(world);
  AddTrail(world);
  auto& snail = AddEmoji(world, "Quest112Controller", "🐌", kSnailAt, 1.3f, 4);
  snail.Get<engine::SpriteRenderer>()->flipX = true;  // heading away from its trail
  snail.Add<engine::BoxCollider>();
  AddGroundShadow(snail);
  AddIdleMotion(snail, {.kind = engine::IdleKind::Breathe});
  auto& quest = snail.Add<Quest112Controller>();
  snail.Add<DragDropComponent>().EndDragEvent().AddListener(quest, [&quest] { quest.EndDrag(); });
}

const engine::RegisterScene kScene("scenes/Quest 112", Build);

}  // namespace
}  // namespace game
