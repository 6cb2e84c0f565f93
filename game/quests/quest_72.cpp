// Quest 72: on a hot day a thirsty girl waits in the park. A cup of juice hides behind a bush,
// only its straw showing; the player drags it out and drops it on the girl, which wins. A drop
// anywhere else leaves the cup where it lies.
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the cup, beside its drag component and a trigger collider. The girl's collider is the only
// other one in the scene.
class Quest72Cup : public engine::Component {
 public:
  bool isTriggerGirl = false;  // the cup touches the girl

  void OnTriggerEnter(engine::Collider&) override { isTriggerGirl = true; }
  void OnTriggerExit(engine::Collider&) override { isTriggerGirl = false; }

  // Bound to the end of every drag of the cup.
  using engine::Component::OnEndDrag;
  void OnEndDrag() {
    if (isTriggerGirl) WinAt(entity());
  }
};

namespace {

constexpr engine::Vec2 kGirlAt{-1.5f, -1.6f};
constexpr engine::Vec2 kBushAt{1.8f, -3.0f};
constexpr engine::Vec2 kCupAt{2.05f, -2.55f};

void AddPark(engine::World& world) {
  auto& sun = AddEmoji(world, "Sun", "☀️", {2.3f, 2.0f}, 1.4f, 0);
  AddIdleMotion(sun, {.kind = engine::IdleKind::Breathe});
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {-2.7f, 1.3f}, 1.8f, 0),
                {.kind = engine::IdleKind::Sway});
  auto& lawn = world.Create({.name = "Lawn", .position = {0, -4.4f, 5}});
  lawn.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({9.0f, 3.4f}, {.fill = engine::Color::Hex(0xB7E08F)}),
      .sortingOrder = 0});
  AddEmoji(world, "Flower", "🌼", {-0.2f, -3.9f}, 0.5f, 1);
  AddEmoji(world, "Flower", "🌷", {-2.8f, -3.7f}, 0.5f, 1);
}

engine::Entity& AddGirl(engine::World& world) {
  auto& girl = AddEmoji(world, "Girl", "👧", kGirlAt, 2.0f, 2);
  girl.Add<engine::BoxCollider>();
  AddGroundShadow(girl, {.offset = {0, 0.1f}});
  AddIdleMotion(girl, {.kind = engine::IdleKind::Breathe});
  AddEmoji(world, "Sweat", "💦", {kGirlAt.x - 1.0f, kGirlAt.y + 0.9f}, 0.5f, 3);
  auto& bubble = AddEmoji(world, "Thirst", "💭", {kGirlAt.x + 1.3f, kGirlAt.y + 1.5f}, 1.2f, 1);
  AddIdleMotion(bubble, {.kind = engine::IdleKind::Bob});
  AddEmoji(world, "Drop", "💧", {0.05f, 0.1f}, 0.5f, 2)
      .transform()
      .SetParent(&bubble.transform(), false);
  return girl;
}

engine::Entity& AddCup(engine::World& world) {
  auto& cup = AddEmoji(world, "Quest72Cup", "🥤", kCupAt, 1.2f, 3);
  cup.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  auto& quest = cup.Add<Quest72Cup>();
  cup.Add<DragDropComponent>().EndDragEvent().AddListener(quest, [&quest] { quest.OnEndDrag(); });
  auto& bush = world.Create({.name = "Bush", .position = engine::Vec3(kBushAt)});
  bush.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='120' "
          "viewBox='0 0 200 120'><path d='M10 116 Q0 60 40 54 Q48 10 98 14 Q150 6 160 52 "
          "Q200 58 190 116 Z' fill='#4F9D4A'/><path d='M50 84 q12 -12 24 0 M120 76 q12 -12 "
          "24 0' stroke='#3E7D3A' stroke-width='7' fill='none'/></svg>",
          {2.2f, 1.3f}),
      .sortingOrder = 4});
  AddGroundShadow(bush, {.width = 2.2f});
  AddIdleMotion(bush, {.kind = engine::IdleKind::Sway});
  return cup;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF4D6), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddPark(world);
  AddGirl(world);
  AddCup(world);
}

const engine::RegisterScene kScene("scenes/Quest 72", Build);

}  // namespace
}  // namespace game
