// Quest 26: it is night and the fox sleeps on; the sun is still hiding behind the hill. Dragging
// the sun out from behind the hill ends the night, and once the day has come the fox wakes up.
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

// On the draggable sun, whose collider starts inside the hill's trigger.
class Quest26Sun : public engine::Component {
 public:
  static constexpr double kDawnSeconds = 1.0;  // the night's fade

  engine::Ref<engine::SpriteRenderer> night;  // the dark overlay over the whole scene
  engine::Ref<engine::SpriteRenderer> fox;
  engine::Sprite foxWakeup;
  engine::Ref<engine::Entity> snore;       // the "zzz" over the fox, gone when it wakes
  engine::Ref<engine::Entity> closedEyes;  // its lids, gone when it wakes

  void OnTriggerExit(engine::Collider&) override {
    if (!QuestOpen()) return;
    MarkWin();
    engine::SpriteRenderer* dark = night.Get();
    if (!dark) return WakeFox();
    for (engine::Transform* star : dark->transform().children())
      engine::Tween::Fade(star->entity(), 0, kDawnSeconds).Owner(*this);
    engine::Tween::Fade(dark->entity(), 0, kDawnSeconds).Owner(*this).OnComplete([this] {
      WakeFox();
    });
  }

 private:
  void WakeFox() {
    for (auto* sleeping : {snore.Get(), closedEyes.Get()})
      if (sleeping) sleeping->SetActive(false);
    engine::SpriteRenderer* f = fox.Get();
    if (!f) return WinAt({0, 0, 0});
    f->sprite = foxWakeup;
    WinAt(f->entity());
  }
};

namespace {

constexpr engine::Vec2 kHillAt{-1.3f, -0.6f};
constexpr engine::Vec2 kSunAt{-1.1f, 1.3f};
constexpr engine::Vec2 kFoxAt{1.4f, -3.1f};

void AddLand(engine::World& world) {
  auto& field = world.Create({.name = "Field", .position = {0, -3.6f, 0}});
  field.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({9.0f, 3.2f}, {.fill = engine::Color::Hex(0x9BD77E)}),
      .sortingOrder = 0});
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {2.4f, -1.3f}, 1.8f, 1),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Flower", "🌼", {-2.6f, -4.2f}, 0.5f, 1);
  AddEmoji(world, "Bush", "🌿", {-0.3f, -3.9f}, 0.8f, 1);
}

// The hill hides the sun: drawn above it, with a trigger that the sun starts in.
void AddHill(engine::World& world) {
  auto& hill = world.Create({.name = "Hill", .position = engine::Vec3(kHillAt)});
  hill.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({5.6f, 3.4f}, {.fill = engine::Color::Hex(0x6DBE5A)}),
      .sortingOrder = 7});
  hill.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {4.4f, 2.6f}, .offset = {0, 0.2f}, .isTrigger = true});
}

engine::Entity& AddNight(engine::World& world) {
  auto& night = world.Create({.name = "night", .position = {0, 0, -1}});
  night.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({12, 22}, {.fill = engine::Color::Hex(0x1B2350)}),
      .color = engine::Color::Hex(0xFFFFFF, 0.72f),
      .sortingOrder = 4});
  for (engine::Vec2 at : {engine::Vec2{2.2f, 2.2f}, engine::Vec2{-2.8f, 2.5f},
                          engine::Vec2{0.6f, 2.6f}, engine::Vec2{1.3f, 1.6f}})
    AddEmoji(world, "Star", "⭐", at, 0.35f, 5).transform().SetParent(&night.transform(), true);
  // The hill lies in the dark too; its shade goes with the night.
  auto& shade = world.Create(
      {.name = "HillShade", .parent = &night.transform(), .position = engine::Vec3(kHillAt)});
  shade.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({5.6f, 3.4f}, {.fill = engine::Color::Hex(0x1B2350)}),
      .color = engine::Color::Hex(0xFFFFFF, 0.6f),
      .sortingOrder = 8});
  return night;
}

// Lids over the fox's eyes while it sleeps; they go when it wakes.
engine::Entity& AddClosedEyes(engine::World& world, engine::Entity& fox) {
  static constexpr const char* kLids =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 16">)"
      R"(<ellipse cx="8" cy="8" rx="8" ry="7.5" fill="#E8762B"/>)"
      R"(<ellipse cx="52" cy="8" rx="8" ry="7.5" fill="#E8762B"/>)"
      R"(<path d="M2 7 Q8 13 14 7 M46 7 Q52 13 58 7" stroke="#3A2A20" stroke-width="2.4")"
      R"( fill="none" stroke-linecap="round"/></svg>)";
  auto& lids =
      world.Create({.name = "ClosedEyes", .parent = &fox.transform(), .position = {0, -0.12f, 0}});
  lids.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(kLids, {0.6f, 0.16f}), .sortingOrder = 3});
  return lids;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddLand(world);
  auto& fox = AddEmoji(world, "fox", "🦊", kFoxAt, 1.7f, 3);
  auto& lids = AddClosedEyes(world, fox);
  // A tap only makes it stir in its sleep.
  fox.Add<engine::BoxCollider>();
  fox.Add<ClickComponent>().ClickEvent().AddListener([&fox] { ShakeWrong(fox); });
  AddGroundShadow(fox);
  AddIdleMotion(fox, {.kind = engine::IdleKind::Breathe});
  auto& zzz = AddEmoji(world, "Snore", "💤", kFoxAt + engine::Vec2{1.0f, 0.9f}, 0.7f, 5);
  engine::Tween::MoveY(zzz, kFoxAt.y + 1.15f, 0.9)
      .Loops(-1, engine::LoopType::Yoyo)
      .Ease(engine::Ease::InOutSine);
  auto& night = AddNight(world);
  AddHill(world);

  auto& sun = AddEmoji(world, "Quest26Sun", "☀️", kSunAt, 1.6f, 6);
  sun.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = 0.6f});
  // Never lower than where it peeks out, so that it cannot be lost behind the hill.
  sun.Add<DragDropComponent>(DragDropSettings{.minMaxY = {kSunAt.y, kUnlimited}});
  auto& quest = sun.Add<Quest26Sun>();
  quest.night = night.Get<engine::SpriteRenderer>();
  quest.fox = fox.Get<engine::SpriteRenderer>();
  quest.foxWakeup = engine::Sprite::Emoji("🦊", 1.7f);
  quest.snore = &zzz;
  quest.closedEyes = &lids;
}

const engine::RegisterScene kScene("scenes/Quest 26", Build);

}  // namespace
}  // namespace game
