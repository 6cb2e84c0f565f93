// Quest 31: an elephant must hide, but the bush, the box and the little palm are far too small
// for it. The way out is the screen itself: pushing the elephant off the edge of the view (more
// than half a unit of it beyond the edge) hides it and wins.
#include <array>
#include <cmath>

#include "engine/anim/motions.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/visual.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/ground_shadow.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the draggable object, which has a sprite and a DragDropComponent.
class Q31Controller : public engine::Component {
 public:
  // World units of the object that must lie beyond the edge of the view.
  float Delta = 0.5f;

  void OnStart() override {
    const engine::Bounds drawn = engine::DrawnBounds(entity());
    const engine::Vec3 scale = transform().lossyScale();
    _deltaBounsSizeX = 0.5f * drawn.size.x * std::abs(scale.x);
    _deltaBounsSizeY = 0.5f * drawn.size.y * std::abs(scale.y);
  }

  // Bound to the object's EndDragEvent. The view is centred on the origin.
  void CheckCirclePoss() {
    const engine::Camera* camera = engine::Camera::Main(world());
    if (!QuestOpen() || !camera) return;
    const float limitX = camera->halfWidth() - _deltaBounsSizeX + Delta;
    const float limitY = camera->halfHeight - _deltaBounsSizeY + Delta;
    const engine::Vec3 p = transform().position();
    if (std::abs(p.x) > limitX || std::abs(p.y) > limitY) WinAt(ControllerPosition());
  }

 private:
  float _deltaBounsSizeX = 0, _deltaBounsSizeY = 0;  // world units
};

namespace {

constexpr engine::Vec2 kElephantAt{0.0f, -1.3f};
constexpr float kElephantHeight = 2.2f;

// Hiding places that are plainly too small for an elephant.
void AddHidingPlaces(engine::World& world) {
  struct Place {
    const char* name;
    const char* emoji;
    engine::Vec2 at;
    float height;
    bool sways;
  };
  static constexpr std::array<Place, 3> kPlaces{{
      {"Tree", "🌳", {-2.2f, 1.2f}, 1.3f, true},
      {"Box", "📦", {2.1f, 1.0f}, 1.0f, false},
      {"Palm", "🌴", {2.2f, -3.6f}, 1.4f, true},
  }};
  for (const Place& p : kPlaces) {
    auto& place = AddEmoji(world, p.name, p.emoji, p.at, p.height, 1);
    AddGroundShadow(place);
    if (p.sways) AddIdleMotion(place, {.kind = engine::IdleKind::Sway});
  }
  AddEmoji(world, "Grass", "🌿", {-2.6f, -3.9f}, 0.7f, 0);
  AddEmoji(world, "Grass", "🌿", {0.9f, 2.3f}, 0.6f, 0);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddHidingPlaces(world);
  auto& elephant = AddEmoji(world, "Q31Controller", "🐘", kElephantAt, kElephantHeight, 5);
  elephant.Add<engine::BoxCollider>();
  AddGroundShadow(elephant);
  AddIdleMotion(elephant, {.kind = engine::IdleKind::Breathe, .period = 4.0f});
  auto& quest = elephant.Add<Q31Controller>();
  elephant.Add<DragDropComponent>().EndDragEvent().AddListener(
      quest, [&quest] { quest.CheckCirclePoss(); });
}

const engine::RegisterScene kScene("scenes/Quest 31", Build);

}  // namespace
}  // namespace game
