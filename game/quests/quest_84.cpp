// Quest 84: a goat on one cliff, a cabbage on the other, a river between them. The plank lying
// by the cabbage slides along the cliff top; once it spans the river (world x 0) the goat trots
// across to the cabbage and the quest is won when it gets there.
#include <array>

#include "engine/anim/animator.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the goat, whose animator (disabled at the start) plays the crossing and calls ShowVictory
// at its end.
class Quest84Goat : public engine::Component {
 public:
  static constexpr float kBridgeSpans = 0;  // world x of the bridge from which it spans the river

  engine::Ref<engine::Entity> bridge;

  void OnCreate() override {
    Callable("ShowVictory", [this] { ShowVictory(); });
  }
  void OnStart() override { animator = entity().Get<engine::Animator>(); }

  void OnUpdate() override {
    if (!QuestOpen() || !animator || animator->enabled() || !bridge) return;
    if (bridge->transform().position().x < kBridgeSpans) return;
    MarkWin();
    animator->SetEnabled(true);
  }

  void ShowVictory() { WinAt({0, 0, 0}); }

 private:
  engine::Animator* animator = nullptr;  // the goat's own, taken at the start
};

namespace {

constexpr float kGroundY = -1.6f;  // top of both cliffs
constexpr float kRiverLeft = -0.7f, kRiverRight = 0.9f;
constexpr engine::Vec2 kBridgeSize{2.4f, 0.32f};
constexpr float kBridgeY = kGroundY + 0.14f;
constexpr float kBridgeStartX = -1.6f;
constexpr engine::Vec2 kGoatAt{2.1f, kGroundY + 0.7f};
constexpr engine::Vec2 kCabbageAt{-3.0f, kGroundY + 0.4f};

void AddCliff(engine::World& world, float left, float right) {
  float width = right - left, height = kGroundY + 6.4f;
  engine::Vec3 centre{(left + right) / 2, kGroundY - height / 2, 0};
  auto& rock = world.Create({.name = "Cliff", .position = centre});
  rock.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({width, height}, {.fill = engine::Color::Hex(0xC9A27A)}),
      .sortingOrder = 0});
  auto& grass = world.Create({.name = "Grass", .position = {centre.x, kGroundY - 0.12f, 0}});
  grass.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({width, 0.24f}, {.fill = engine::Color::Hex(0x8CCB6E)}),
      .sortingOrder = 1});
}

void AddRiver(engine::World& world) {
  float height = kGroundY + 5.0f;
  auto& water =
      world.Create({.name = "River",
                    .position = {(kRiverLeft + kRiverRight) / 2, kGroundY - 0.9f - height / 2, 0}});
  water.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::Rect({kRiverRight - kRiverLeft, height},
                               {.gradient = engine::Gradient{.from = engine::Color::Hex(0x5FB7E5),
                                                             .to = engine::Color::Hex(0xBDE8FF)}}),
      .sortingOrder = -1});
  AddIdleMotion(AddEmoji(world, "Fish", "🐟", {0.1f, -3.6f}, 0.6f, 0),
                {.kind = engine::IdleKind::Bob});
}

void AddScenery(engine::World& world) {
  AddCliff(world, -3.6f, kRiverLeft);
  AddCliff(world, kRiverRight, 3.6f);
  AddRiver(world);
  AddIdleMotion(AddEmoji(world, "Cloud", "☁️", {-1.8f, 2.2f}, 0.9f, 0),
                {.kind = engine::IdleKind::Bob});
  AddIdleMotion(AddEmoji(world, "Cloud", "☁️", {1.9f, 1.5f}, 0.7f, 0),
                {.kind = engine::IdleKind::Bob});
  auto& tree = AddEmoji(world, "Tree", "🌳", {3.3f, kGroundY + 0.9f}, 1.8f, 1);
  AddIdleMotion(tree, {.kind = engine::IdleKind::Sway});
  AddGroundShadow(tree);
}

engine::Entity& AddBridge(engine::World& world) {
  auto& bridge = world.Create({.name = "bridge", .position = {kBridgeStartX, kBridgeY, 0}});
  bridge.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(kBridgeSize, 0.08f,
                                            {.fill = engine::Color::Hex(0xB07A45),
                                             .outline = engine::Color::Hex(0x7A4E25),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 3});
  // A fingertip's height, wider than the thin plank it grabs.
  bridge.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {kBridgeSize.x, 1.0f}});
  // Slides along the cliff top, no further than where it spans the river.
  bridge.Add<DragDropComponent>(DragDropSettings{.minMaxX = {-1.9f, Quest84Goat::kBridgeSpans},
                                                 .minMaxY = {kBridgeY, kBridgeY}});
  return bridge;
}

// The goat trots across the plank to the cabbage, with a little hop at every step.
engine::Clip Crossing() {
  constexpr float y = kGoatAt.y;
  constexpr float kOnPlank = kBridgeSize.y;  // the plank's top above the ground
  const std::array<engine::Keyframe<engine::Vec3>, 9> steps{{
      {0.0f, {kGoatAt.x, y, 0}},
      {0.3f, {1.8f, y + 0.15f, 0}},
      {0.6f, {1.2f, y + kOnPlank, 0}},
      {0.9f, {0.6f, y + kOnPlank + 0.15f, 0}},
      {1.2f, {0.0f, y + kOnPlank, 0}},
      {1.5f, {-0.6f, y + kOnPlank + 0.15f, 0}},
      {1.8f, {-1.2f, y + kOnPlank, 0}},
      {2.1f, {-1.6f, y + 0.15f, 0}},
      {2.4f, {-1.9f, y, 0}},
  }};
  engine::Clip clip({.length = 2.6f});
  clip.Position({steps.begin(), steps.end()});
  clip.Event(2.6f, "ShowVictory");
  return clip;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddScenery(world);
  auto& cabbage = AddEmoji(world, "Cabbage", "🥬", kCabbageAt, 0.9f, 4);
  AddGroundShadow(cabbage);
  auto& bridge = AddBridge(world);

  auto& goat = AddEmoji(world, "Quest84Goat", "🐐", kGoatAt, 1.5f, 4);
  AddGroundShadow(goat);
  AddIdleMotion(goat, {.kind = engine::IdleKind::Breathe});
  goat.Add<engine::Animator>().AddState("Cross", Crossing()).SetEnabled(false);
  goat.Add<Quest84Goat>().bridge = &bridge;
}

const engine::RegisterScene kScene("scenes/Quest 84", Build);

}  // namespace
}  // namespace game
