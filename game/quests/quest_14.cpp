// Quest 14: clouds hide the sun and the pond below lies too dark to see into. Every cloud can be
// pushed aside; once the last one has left the sun, the water clears and shows the fish, and
// tapping the fish wins.
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the trigger area around the sun. Counts the colliders inside it (only clouds reach it).
class Quest14Controller : public engine::Component {
 public:
  static constexpr double kClearSeconds = 1.0;

  engine::Ref<engine::SpriteRenderer> water;  // the dark cover over the pond
  engine::Ref<engine::Entity> fish;           // hidden until the sky is clear
  // Not preset to the number of clouds: it starts at zero and is built up by enter events, so the
  // clouds placed over the sun have to enter the area before their exits can count.
  int numberClouds = 0;

  void OnTriggerEnter(engine::Collider&) override { ++numberClouds; }
  void OnTriggerExit(engine::Collider&) override {
    // An exit without a counted enter is ignored, so the count never goes below zero.
    if (numberClouds <= 0) return;
    // With three clouds inside, the exits give 2, 1, 0 and only the last clears the sky; a cloud
    // pushed back in raises the count again. After clearing, a cloud that returns and leaves
    // repeats the call, which does no harm because the fish is never hidden again.
    if (--numberClouds == 0) ClearSky();
  }

  void Click_Fish() {
    engine::Entity* f = fish.Get();
    // A tap wins only while the fish is shown and the quest is still open.
    if (f && f->ActiveInTree() && QuestOpen()) WinAt(*f);
  }

 private:
  void ClearSky() {
    // The fish becomes active at once, so it can already be tapped while the cover is still
    // fading.
    if (engine::Entity* f = fish.Get()) f->SetActive(true);
    if (engine::SpriteRenderer* w = water.Get())
      engine::Tween::Fade(w->entity(), 0, kClearSeconds).Owner(*this);
  }
};

namespace {

constexpr engine::Vec2 kSunAt{0.0f, 1.5f};
constexpr engine::Vec2 kPondAt{0.0f, -2.5f};
// Limits in world units: sideways a cloud can move well past the sun area's edges at x -0.65 and
// 0.65, and downwards it has no limit.
const DragDropSettings kCloudLimits{.minMaxX = {-3.0f, 3.0f}, .minMaxY = {-kUnlimited, 3.3f}};

engine::Entity& AddSky(engine::World& world) {
  auto& area = world.Create({.name = "Quest14Controller", .position = engine::Vec3(kSunAt)});
  // Spans x -0.65 to 0.65 and y 0.85 to 2.15; the centres of all three clouds below start inside
  // it.
  area.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.3f, 1.3f}, .isTrigger = true});
  AddEmoji(world, "Sun", "☀️", kSunAt, 1.4f, 1);
  struct Cloud {
    engine::Vec2 at;
    float height;
  };
  static constexpr Cloud kClouds[] = {
      {{-0.5f, 1.8f}, 1.5f}, {{0.55f, 1.6f}, 1.6f}, {{-0.1f, 1.05f}, 1.5f}};
  int k = 1;
  for (const Cloud& c : kClouds) {
    // Orders 4, 5 and 6 keep the clouds above the sun at 1 and give their overlaps a fixed order.
    auto& cloud = AddEmoji(world, "Cloud" + std::to_string(k), "☁️", c.at, c.height, 3 + k);
    cloud.Add<engine::BoxCollider>();
    cloud.Add<DragDropComponent>(kCloudLimits);
    ++k;
  }
  return area;
}

void AddPond(engine::World& world) {
  auto& pond = world.Create({.name = "Pond", .position = engine::Vec3(kPondAt)});
  pond.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse(
          {5.8f, 3.2f}, {.outline = engine::Color::Hex(0x6C9A4B),
                         .outlineWidth = 0.12f,
                         .gradient = engine::Gradient{engine::Color::Hex(0x3E9BD6),
                                                      engine::Color::Hex(0x9ED9F5), 90}}),
      .sortingOrder = 1});
  AddIdleMotion(AddEmoji(world, "Reed", "🌾", kPondAt + engine::Vec2{-2.6f, 1.2f}, 1.2f, 4),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Lily", "🪷", kPondAt + engine::Vec2{1.9f, 0.6f}, 0.7f, 4),
                {.kind = engine::IdleKind::Bob, .amount = 0.04f, .period = 3.0f});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xB7C4CF), .bottom = engine::Color::Hex(0x8DBF6A)});
  auto& area = AddSky(world);
  AddPond(world);
  auto& fish = AddEmoji(world, "fish", "🐟", kPondAt + engine::Vec2{0.4f, -0.2f}, 1.2f, 2);
  fish.Add<engine::BoxCollider>();
  fish.SetActive(false);
  auto& cover = world.Create({.name = "water", .position = engine::Vec3(kPondAt)});
  // Same ellipse as the pond. Order 3 puts it over the pond at 1 and the fish at 2, but under the
  // reed and lily at 4, which stay bright.
  auto& water = cover.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({5.8f, 3.2f}, {.fill = engine::Color::Hex(0x1E2D44)}),
      .color = engine::Color::Hex(0xFFFFFF, 0.92f),
      .sortingOrder = 3});

  // Must sit on the area itself, whose trigger collider feeds the cloud count.
  auto& quest = area.Add<Quest14Controller>();
  quest.water = &water;
  quest.fish = &fish;
  fish.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Fish(); });
}

const engine::RegisterScene kScene("scenes/Quest 14", Build);

}  // namespace
}  // namespace game
