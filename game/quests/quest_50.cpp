// Quest 50: a scoop of ice cream has slipped off its cone onto a plate beside it. Turning the
// phone sideways with its top edge to the right lets the scoop slide across onto the cone, which
// wins. Any other way of holding the phone does nothing.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Polls the device orientation every frame and, on the one accepted value, runs a single slide
// that ends in the win. Build creates the controller on an entity of its own, then hands it the
// cone, the cream and the x to slide to. Until both references are set, the update returns early.
// The win is marked as the slide starts, but WinAt is called only from the tween's completion
// callback.
class Quest50Controller : public engine::Component {
 public:
  static constexpr double kSlideSeconds = 0.5;

  engine::Ref<engine::Entity> cream;
  engine::Ref<engine::Entity> cone;
  float positionX = 0;  // world x where the cream comes to rest on the cone

  void OnUpdate() override {
    if (!QuestOpen() || !cream || !cone) return;
    if (world().Get<engine::Input>().orientation() != engine::DeviceOrientation::LandscapeRight)
      return;
    // Marked before the tween starts, because OnUpdate runs again during the half-second slide
    // while the phone is still turned. The QuestOpen test above is the only thing here that can
    // stop a second tween from starting.
    MarkWin();
    // Moves x alone, here from -1.5 to 1.5, so the cream keeps its height all the way.
    engine::Tween::MoveX(*cream, positionX, kSlideSeconds)
        .OnComplete([this] {
          // Tested again because this runs half a second after the check in OnUpdate, and the cone
          // may be gone by then.
          if (cone) WinAt(*cone);
        })
        .Owner(*this);
  }
};

namespace {

constexpr engine::Vec2 kConeAt{1.5f, -2.2f};
// The slide never changes y, so this height has to suit both the plate and the cone. The cone's
// rim is at -2.2 + 0.85 = -1.35, which is 0.6 below the cream's centre.
constexpr engine::Vec2 kCreamAt{-1.5f, -0.75f};

engine::Entity& AddCone(engine::World& world) {
  auto& cone = world.Create({.name = "cone", .position = engine::Vec3(kConeAt)});
  cone.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Polygon({{-0.75f, 0.85f}, {0.75f, 0.85f}, {0.0f, -1.3f}},
                                        {.fill = engine::Color::Hex(0xE0A458),
                                         .outline = engine::Color::Hex(0x9C6428),
                                         .outlineWidth = 0.06f}),
      .sortingOrder = 3});
  auto& stand = world.Create({.name = "Stand", .position = {kConeAt.x, -3.6f, 0}});
  stand.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({1.2f, 0.3f}, 0.1f, {.fill = engine::Color::Hex(0x8C5A3C)}),
      .sortingOrder = 2});
  return cone;
}

engine::Entity& AddCream(engine::World& world) {
  // The plate is a separate entity and not a child of the cream, so it stays behind when the cream
  // slides off.
  auto& plate = world.Create({.name = "Plate", .position = {kCreamAt.x, kCreamAt.y - 0.55f, 0}});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({1.9f, 0.45f}, {.fill = engine::Color::Hex(0xFFFFFF),
                                                        .outline = engine::Color::Hex(0xB9C6D3),
                                                        .outlineWidth = 0.05f}),
      .sortingOrder = 2});
  // Sorting order 4 puts the cream in front of the cone at 3 and the plate at 2, so it overlaps
  // the rim on arrival.
  auto& cream = world.Create({.name = "cream", .position = engine::Vec3(kCreamAt)});
  cream.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(0.7f, {.fill = engine::Color::Hex(0xF7A8C4),
                                              .outline = engine::Color::Hex(0xD9708F),
                                              .outlineWidth = 0.06f}),
      .sortingOrder = 4});
  // With false the position is kept as an offset from the cream, so the cherry appears at (-1.4,
  // 0) in the world. Being a child, it travels along with the slide.
  AddEmoji(world, "Cherry", "🍒", {0.1f, 0.75f}, 0.6f, 5)
      .transform()
      .SetParent(&cream.transform(), false);
  AddIdleMotion(cream, {.kind = engine::IdleKind::Breathe});
  return cream;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE3F4FF), .bottom = engine::Color::Hex(0xC2E3F5)});
  auto& table = world.Create({.name = "Table", .position = {0, -4.2f, 0}});
  table.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.0f, 1.4f}, {.fill = engine::Color::Hex(0xC8A27A)}),
      .sortingOrder = 1});
  auto& quest = world.Create("Quest50Controller").Add<Quest50Controller>();
  quest.cone = &AddCone(world);
  quest.cream = &AddCream(world);
  // Taken from the cone's own position, so moving kConeAt moves the end of the slide with it.
  quest.positionX = kConeAt.x;
}

const engine::RegisterScene kScene("scenes/Quest 50", Build);

}  // namespace
}  // namespace game
