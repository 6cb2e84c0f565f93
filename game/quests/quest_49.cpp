// Quest 49: a black cat sits under the full moon and wants to fly up to it. The broom leaning on
// the wall is the way: held on the cat for two seconds, the cat climbs onto it and rides into the
// sky, which wins. A broom lifted off sooner does nothing and can be put back.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the cat, with a trigger collider; its sprite is the sitting cat.
class Q49Cat : public engine::Component {
 public:
  static constexpr const char* kBroomTag = "Q49Broom";
  static constexpr double kHoldSeconds = 2.0;            // the broom must stay on the cat this long
  static constexpr engine::Vec3 kRideTo{0.6f, 0.2f, 0};  // world position the ride heads for
  static constexpr double kRideSeconds = 1.5;

  engine::Ref<engine::Entity> Cat2;  // the cat riding the broom, hidden until the win
  bool _isHaveCat = false;           // a broom lies on the cat now

  void OnTriggerEnter(engine::Collider& other) override {
    if (other.entity().tag != kBroomTag) return;
    _isHaveCat = true;
    StartRoutine(Ride(&other.entity()));
  }
  void OnTriggerExit(engine::Collider& other) override {
    if (other.entity().tag == kBroomTag) _isHaveCat = false;
  }

 private:
  engine::Routine Ride(engine::Ref<engine::Entity> broom) {
    co_await engine::Wait(kHoldSeconds);
    if (!_isHaveCat || !QuestOpen()) co_return;
    if (auto* sprite = entity().Get<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    if (engine::Entity* riding = Cat2.Get()) {
      riding->SetActive(true);
      engine::Tween::Move(*riding, kRideTo, kRideSeconds).Owner(*this);
    }
    if (engine::Entity* b = broom.Get()) b->SetActive(false);
    WinAt(entity());
  }
};

namespace {

constexpr engine::Vec2 kCatAt{1.0f, -2.6f};

void AddNight(engine::World& world) {
  AddEmoji(world, "Moon", "🌕", {1.6f, 1.7f}, 1.6f, 0);
  for (engine::Vec2 at : {engine::Vec2{-2.4f, 2.3f}, {-0.6f, 1.3f}, {2.7f, 0.3f}, {-1.8f, 0.2f}})
    AddIdleMotion(AddEmoji(world, "Star", "✨", at, 0.5f, 0), {.kind = engine::IdleKind::Blink});
  auto& roof = world.Create({.name = "Roof", .position = {0, -4.3f, 0}});
  roof.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.0f, 1.6f}, {.fill = engine::Color::Hex(0x4A3B5C)}),
      .sortingOrder = 1});
  auto& wall = world.Create({.name = "Chimney", .position = {-2.4f, -2.4f, 0}});
  wall.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({1.2f, 2.6f}, {.fill = engine::Color::Hex(0x8E5A4B),
                                                    .outline = engine::Color::Hex(0x5E3A30),
                                                    .outlineWidth = 0.06f}),
      .sortingOrder = 1});
}

engine::Entity& AddCat(engine::World& world) {
  auto& cat = AddEmoji(world, "Q49Cat", "🐈‍⬛", kCatAt, 1.8f, 3);
  cat.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  AddGroundShadow(cat);
  AddIdleMotion(cat, {.kind = engine::IdleKind::Breathe});
  auto& riding = world.Create({.name = "Cat2", .parent = &cat.transform(), .position = {0, 0, 0}});
  AddEmoji(world, "Broom", "🧹", {kCatAt.x, kCatAt.y - 0.5f}, 1.9f, 4)
      .transform()
      .SetParent(&riding.transform());
  AddEmoji(world, "Rider", "🐈‍⬛", {kCatAt.x, kCatAt.y + 0.2f}, 1.5f, 5)
      .transform()
      .SetParent(&riding.transform());
  AddIdleMotion(riding, {.kind = engine::IdleKind::Bob});
  riding.SetActive(false);
  cat.Add<Q49Cat>().Cat2 = &riding;
  return cat;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0x1E2350), .bottom = engine::Color::Hex(0x4B4F8C)});
  AddNight(world);
  AddCat(world);
  auto& broom = AddEmoji(world, "Q49Broom", "🧹", {-1.5f, -2.3f}, 1.9f, 6);
  broom.tag = Q49Cat::kBroomTag;
  broom.Add<engine::BoxCollider>();
  broom.Add<DragDropComponent>();
}

const engine::RegisterScene kScene("scenes/Quest 49", Build);

}  // namespace
}  // namespace game
