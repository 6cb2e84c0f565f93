// Quest 46: an octopus without a face, and a tray of face parts beside it: eyes, a mouth, a nose
// and an ear. The player drags parts onto the octopus and taps it to check; it is right only when
// exactly the eyes and the mouth lie on it, which then settle into place. Any other set is wrong.
#include <array>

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

// On the octopus, whose trigger collider takes the dropped parts.
class Quest46Octopus : public engine::Component {
 public:
  static constexpr double kSettleSeconds = 0.3;

  engine::Ref<engine::Entity> mouth;  // collider named "Mouth"
  engine::Ref<engine::Entity> eyes;   // collider named "Eyes"
  engine::Vec3 mouthPositionDone;     // local to the octopus
  engine::Vec3 eyesPositionDone;      // local to the octopus
  int numberItemTrigger = 0;          // parts lying on the octopus
  int numberItemCorrectTrigger = 0;   // of those, the mouth and the eyes

  void OnTriggerEnter(engine::Collider& other) override { Count(other, +1); }
  void OnTriggerExit(engine::Collider& other) override { Count(other, -1); }

  // Bound to a tap on the octopus: the player asks for the check.
  void CheckDone(engine::Entity& clicked) {
    if (numberItemTrigger != 2 || numberItemCorrectTrigger != 2 || !mouth || !eyes) {
      WrongAt(clicked);
      return;
    }
    MarkWin();
    Settle(*mouth, mouthPositionDone);
    Settle(*eyes, eyesPositionDone).OnComplete([this] { WinAt(entity()); });
  }
  // Bound to a tap on anything else.
  void ShowClickWrong(engine::Entity& clicked) { WrongAt(clicked); }

 private:
  void Count(engine::Collider& other, int step) {
    numberItemTrigger += step;
    const std::string& name = other.entity().name;
    if (name == "Mouth" || name == "Eyes") numberItemCorrectTrigger += step;
  }
  engine::TweenHandle Settle(engine::Entity& part, engine::Vec3 place) {
    if (auto* drag = part.Get<DragDropComponent>()) drag->SetEnabled(false);
    part.transform().SetParent(&transform(), true);
    return engine::Tween::LocalMove(part, place, kSettleSeconds).Owner(*this);
  }
};

namespace {

constexpr engine::Vec2 kOctopusAt{0.0f, -0.4f};

engine::Entity& AddOctopus(engine::World& world) {
  const engine::Color body = engine::Color::Hex(0xB784D8);
  for (int i = 0; i < 5; ++i) {
    auto& arm = world.Create({.name = "Tentacle",
                              .position = {kOctopusAt.x - 1.1f + 0.55f * i, kOctopusAt.y - 1.6f, 0},
                              .euler = {0, 0, -20.0f + 10.0f * i}});
    arm.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::RoundedRect({0.38f, 1.6f}, 0.19f, {.fill = body}),
        .sortingOrder = 2});
    AddIdleMotion(arm, {.kind = engine::IdleKind::Sway, .period = 1.2f + 0.15f * i});
  }
  auto& octopus = world.Create({.name = "Quest46Octopus", .position = engine::Vec3(kOctopusAt)});
  octopus.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse(
          {2.8f, 2.9f},
          {.fill = body, .outline = engine::Color::Hex(0x8A55AE), .outlineWidth = 0.07f}),
      .sortingOrder = 3});
  octopus.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {2.6f, 2.7f}, .isTrigger = true});
  return octopus;
}

engine::Entity& AddPart(engine::World& world, const char* name, const char* emoji,
                        engine::Vec2 at) {
  auto& part = AddEmoji(world, name, emoji, at, 0.9f, 6);
  part.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.0f, 1.0f}});
  part.Add<DragDropComponent>();
  return part;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0x8FD3F4), .bottom = engine::Color::Hex(0x2E86C1)});
  auto& tray = world.Create({.name = "Tray", .position = {0, -3.7f, 0}});
  tray.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({6.2f, 1.5f}, 0.3f,
                                            {.fill = engine::Color::Hex(0xF6E7C1),
                                             .outline = engine::Color::Hex(0xC9A86A),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 1});
  auto& octopus = AddOctopus(world);
  auto& quest = octopus.Add<Quest46Octopus>();
  AddIdleMotion(octopus, {.kind = engine::IdleKind::Breathe});
  quest.eyes = &AddPart(world, "Eyes", "👀", {-2.3f, -3.7f});
  AddPart(world, "Nose", "👃", {-0.8f, -3.7f});
  quest.mouth = &AddPart(world, "Mouth", "👄", {0.8f, -3.7f});
  AddPart(world, "Ear", "👂", {2.3f, -3.7f});
  quest.eyesPositionDone = {0, 0.75f, 0};
  quest.mouthPositionDone = {0, -1.0f, 0};
  octopus.Add<ClickComponent>().ClickEvent().AddListener(
      quest, [&quest, &octopus] { quest.CheckDone(octopus); });

  auto& fish = AddEmoji(world, "Fish", "🐠", {-2.0f, 1.8f}, 1.1f, 2);
  fish.Add<engine::BoxCollider>();
  AddIdleMotion(fish, {.kind = engine::IdleKind::Bob});
  fish.Add<ClickComponent>().ClickEvent().AddListener(
      quest, [&quest, &fish] { quest.ShowClickWrong(fish); });
}

const engine::RegisterScene kScene("scenes/Quest 46", Build);

}  // namespace
}  // namespace game
