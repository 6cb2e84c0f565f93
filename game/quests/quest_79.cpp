// Quest 79: a big blue ice block, far too heavy to move, and a small red one stand on the
// ground. Slid along the ground into the blue block, the red one slips under it and lifts it
// up; meeting it while either block is off the ground does nothing.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/core/constants.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Either block: each frame it asks its probe point whether ground lies there.
class Q79Block : public engine::Component {
 public:
  bool IsActive = false;                 // standing on ground at the latest probe
  unsigned GroundMask = 0;               // layer mask of the ground colliders
  engine::Ref<engine::Entity> TransRay;  // the probe point, just under the block

  void OnUpdate() override {
    engine::Entity* probe = TransRay.Get();
    if (!probe) return;
    IsActive = static_cast<bool>(world().Get<engine::Physics>().RayCast(
        probe->transform().position().xy(), {0, -0.1f}, 0, GroundMask));
  }
};

// On the red block, tagged "Q79Red".
class Q79IceRed : public Q79Block {};

// On the blue block, whose trigger reaches a little past its sides.
class Q79Controller : public Q79Block {
 public:
  static constexpr engine::Vec3 kRedBelow{0, -1.8f, 0};  // red block's place under this one
  static constexpr float kLift = 1.6f;                   // the red block's height, units
  static constexpr double kLiftSeconds = 0.35;

  void OnTriggerEnter(engine::Collider& other) override {
    if (!QuestOpen() || other.entity().tag != Constants::TagQ79Red) return;
    auto* red = other.entity().Get<Q79IceRed>();
    if (!red || !red->IsActive || !IsActive) return;
    MarkWin();
    SlipUnder(other.entity());
  }

 private:
  // This block rises by the red block's height while the red one slides into the gap.
  void SlipUnder(engine::Entity& red) {
    if (auto* body = red.Get<engine::Body>()) body->SetType(engine::BodyType::Kinematic);
    engine::Vec3 raised = transform().position() + engine::Vec3{0, kLift, 0};
    engine::Vec3 under = raised + kRedBelow;
    engine::Tween::Move(red, {under.x, under.y, red.transform().position().z}, kLiftSeconds)
        .Owner(*this);
    engine::Tween::Move(entity(), raised, kLiftSeconds)
        .Ease(engine::Ease::OutBack)
        .Owner(*this)
        .OnComplete([this, red = engine::Ref<engine::Entity>(&red)] {
          if (engine::Entity* r = red.Get()) {
            engine::Vec3 at = transform().position() + kRedBelow;
            r->transform().SetPosition({at.x, at.y, r->transform().position().z});
          }
          WinAt(entity());
        });
  }
};

namespace {

constexpr int kGroundLayer = 8;
constexpr float kGroundTop = -3.4f;
constexpr float kBlueSize = 2.0f, kRedSize = Q79Controller::kLift;  // world units
constexpr float kBlueX = 1.2f, kRedX = -1.8f;
constexpr float kTriggerReach = 0.35f;  // past each side of the blue block
constexpr float kProbeDepth = 0.1f;     // below a block's bottom: how close counts as standing
constexpr float kRedLift = 1.0f;        // how high the red block can be raised

engine::Sprite IceCube(float size, engine::Color fill, engine::Color edge) {
  return engine::Sprite::RoundedRect({size, size}, 0.22f,
                                     {.fill = fill, .outline = edge, .outlineWidth = 0.1f});
}

void AddShine(engine::World& world, engine::Entity& block, float size) {
  auto& shine = world.Create({.name = "Shine",
                              .parent = &block.transform(),
                              .position = {-0.22f * size, 0.24f * size},
                              .euler = {0, 0, 35}});
  shine.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.12f * size, 0.38f * size}, 0.05f * size,
                                            {.fill = engine::Color::Hex(0xFFFFFF, 0.7f)}),
      .sortingOrder = 4});
}

void AddProbe(engine::World& world, engine::Entity& block, Q79Block& quest, float size) {
  auto& probe = world.Create(
      {.name = "TransRay", .parent = &block.transform(), .position = {0, -size / 2 - kProbeDepth}});
  quest.TransRay = &probe;
  quest.GroundMask = 1u << kGroundLayer;
}

void AddLand(engine::World& world) {
  AddEmoji(world, "Mountain", "🏔️", {-1.9f, 1.6f}, 1.9f, 0);
  AddEmoji(world, "Cloud", "☁️", {1.9f, 2.3f}, 0.9f, 0);
  auto& ground = world.Create({.name = "Ground", .position = {0, kGroundTop - 0.9f, 0}});
  ground.layer = kGroundLayer;
  ground.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({8.0f, 1.8f}, 0.3f, {.fill = engine::Color::Hex(0xF4FBFF)}),
      .sortingOrder = 1});
  ground.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {8.0f, 1.8f}});
  auto& penguin = AddEmoji(world, "Penguin", "🐧", {2.95f, kGroundTop + 0.5f}, 1.0f, 2);
  AddGroundShadow(penguin);
  AddIdleMotion(penguin, {.kind = engine::IdleKind::Breathe});
}

engine::Entity& AddBlue(engine::World& world) {
  auto& blue =
      world.Create({.name = "Q79Controller", .position = {kBlueX, kGroundTop + kBlueSize / 2}});
  blue.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = IceCube(kBlueSize, engine::Color::Hex(0x9ED8F5), engine::Color::Hex(0x4F9FCF)),
      .sortingOrder = 3});
  AddShine(world, blue, kBlueSize);
  blue.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {kBlueSize, kBlueSize}});
  blue.Add<engine::BoxCollider>(engine::BoxColliderSettings{
      .size = {kBlueSize + 2 * kTriggerReach, kBlueSize}, .isTrigger = true});
  AddProbe(world, blue, blue.Add<Q79Controller>(), kBlueSize);
  AddGroundShadow(blue);
  // Far too heavy: pushing it only makes it wobble.
  blue.Add<ClickComponent>().ClickEvent().AddListener([&blue] { ShakeWrong(blue); });
  return blue;
}

// The red block is held still while the finger has it, and falls when let go. It slides along
// the ground, can be lifted a little, and stops at the blue block's side.
engine::Entity& AddRed(engine::World& world) {
  auto& red = world.Create({.name = "Q79IceRed", .position = {kRedX, kGroundTop + kRedSize / 2}});
  red.tag = std::string(Constants::TagQ79Red);
  red.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = IceCube(kRedSize, engine::Color::Hex(0xFF9A96), engine::Color::Hex(0xD9534F)),
      .sortingOrder = 4});
  AddShine(world, red, kRedSize);
  auto& body = red.Add<engine::Body>(engine::BodySettings{.fixedRotation = true});
  red.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {kRedSize, kRedSize}});
  AddProbe(world, red, red.Add<Q79IceRed>(), kRedSize);
  AddGroundShadow(red);
  const float rest = kGroundTop + kRedSize / 2;
  const float touching = kBlueX - kBlueSize / 2 - kRedSize / 2;
  auto& drag = red.Add<DragDropComponent>(DragDropSettings{
      .minMaxX = {-3.6f + kRedSize / 2, touching}, .minMaxY = {rest, rest + kRedLift}});
  drag.PointerDownEvent().AddListener(body, [&body] { body.SetType(engine::BodyType::Kinematic); });
  drag.EndDragEvent().AddListener(body, [&body] {
    if (QuestOpen()) body.SetType(engine::BodyType::Dynamic);
  });
  return red;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xCFE9F7)});
  AddLand(world);
  AddBlue(world);
  AddRed(world);
}

const engine::RegisterScene kScene("scenes/Quest 79", Build);

}  // namespace
}  // namespace game
