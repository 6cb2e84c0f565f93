// Quest 135: a cheese hangs on a rope high above a hungry mouse. Tapping the mouse makes it jump,
// a little higher each time, but never high enough. A swipe across the rope cuts it, and the
// cheese drops to the mouse, which wins.
#include <array>
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the mouse, which carries the animator with the three jumps and a click component.
class Q135Controller : public engine::Component {
 public:
  static constexpr double kFallSeconds = 0.5;
  static constexpr std::array<const char*, 3> kJumps{"Jump 1", "Jump 2", "Jump"};

  engine::Ref<engine::Entity> cheese;
  engine::Ref<engine::Entity> mouse;
  // The upper part of the rope stands at its top end, the lower at its bottom end; each draws
  // from its own position to its second point, straight below or above it (local units).
  engine::Ref<engine::LineRenderer> rope1, rope2;
  engine::Ref<engine::Animator> animator;
  int jumpCount = 0;                                  // 0, 1, 2: the jump the next tap starts
  engine::Vec3 mousePosition{}, lastMousePosition{};  // pointer, world units
  float cutPoint = 0;                                 // world y where a swipe crosses the rope

  void OnCreate() override {
    Callable("EndAnimationJump1", [this] { EndAnimationJump1(); });
    Callable("EndAnimationJump2", [this] { EndAnimationJump2(); });
    Callable("EndAnimationJump3", [this] { EndAnimationJump3(); });
  }

  void OnStart() override { jumpCount = 0; }

  // A swipe is tested between the last tested pointer point and this one, even across
  // separate touches.
  void OnUpdate() override {
    const engine::Input& input = world().Get<engine::Input>();
    if (!QuestOpen() || !input.PointerHeld() || Jumping()) return;
    mousePosition = engine::Vec3(input.PointerWorldPosition());
    if (std::abs(mousePosition.x - lastMousePosition.x) > 1e-7f && CrossesRope()) Cut();
    lastMousePosition = mousePosition;
  }

  // Bound to the mouse's click event.
  void ClickMouse() {
    if (!QuestOpen() || Jumping() || !animator) return;
    animator->SetBool(kJumps[jumpCount], true);
    jumpCount = (jumpCount + 1) % static_cast<int>(kJumps.size());
  }
  // Called by the ends of the three jump animations.
  void EndAnimationJump1() { Land(0); }
  void EndAnimationJump2() { Land(1); }
  void EndAnimationJump3() { Land(2); }

 private:
  bool Jumping() const {
    const engine::Animator* a = animator.Get();
    if (!a) return false;
    for (const char* jump : kJumps)
      if (a->GetBool(jump)) return true;
    return false;
  }
  void Land(int jump) {
    if (engine::Animator* a = animator.Get()) a->SetBool(kJumps[jump], false);
  }

  bool CrossesRope() {
    if (!rope1 || !rope2) return false;
    const float ropeX = rope1->transform().position().x;
    const float top = rope1->transform().position().y;
    const float bottom = rope2->transform().position().y;
    const engine::Vec3 a = lastMousePosition, b = mousePosition;
    cutPoint = a.y + (ropeX - a.x) * (b.y - a.y) / (b.x - a.x);
    const bool across = (a.x <= ropeX && b.x >= ropeX) || (a.x >= ropeX && b.x <= ropeX);
    return across && cutPoint >= bottom && cutPoint <= top;
  }

  void Cut() {
    for (engine::LineRenderer* rope : {rope1.Get(), rope2.Get()})
      rope->points = {{}, {0, cutPoint - rope->transform().position().y, 0}};
    MarkWin();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Quest16_Pop);
    if (!cheese || !mouse) return;
    engine::Tween::MoveY(*cheese, mouse->transform().position().y, kFallSeconds)
        .Ease(engine::Ease::InQuad)
        .OnComplete([this] {
          if (cheese) cheese->SetActive(false);
          if (mouse) WinAt(*mouse);
        });
  }
};

namespace {

constexpr float kRopeX = 0.0f;
constexpr float kRopeTop = 2.75f;    // world y of the beam's hook
constexpr float kCheeseY = 0.25f;    // centre of the hanging cheese
constexpr float kRopeBottom = 0.8f;  // where the rope holds the cheese
constexpr float kRopeMeet = 1.8f;    // where the two parts of the rope meet before the cut
constexpr engine::Vec2 kMouseAt{0, -3.3f};
const engine::Color kRopeColor = engine::Color::Hex(0x9C6B3C);

engine::LineRenderer& AddRope(engine::World& world, const char* name, engine::Transform* parent,
                              engine::Vec3 at, float toMeet) {
  auto& rope = world.Create({.name = name, .parent = parent, .position = at});
  return rope.Add<engine::LineRenderer>(engine::LineRendererSettings{.points = {{}, {0, toMeet, 0}},
                                                                     .width = 0.09f,
                                                                     .color = kRopeColor,
                                                                     .worldSpace = false,
                                                                     .sortingOrder = 2});
}

void AddBeam(engine::World& world) {
  auto& beam = world.Create({.name = "Beam", .position = {0, kRopeTop + 0.2f, 0}});
  beam.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({7.4f, 0.4f}, 0.1f,
                                            {.fill = engine::Color::Hex(0xB57B47),
                                             .outline = engine::Color::Hex(0x8A5A33),
                                             .outlineWidth = 0.05f}),
      .sortingOrder = 1});
  auto& hook = world.Create({.name = "Hook", .position = {kRopeX, kRopeTop, 0}});
  hook.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(0.12f, {.fill = engine::Color::Hex(0x6B4226)}),
      .sortingOrder = 3});
}

void AddFloor(engine::World& world) {
  auto& floor = world.Create({.name = "Floor", .position = {0, kMouseAt.y - 1.5f, 0}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 2.2f}, {.fill = engine::Color::Hex(0xE8C49A)}),
      .sortingOrder = 0});
  AddEmoji(world, "Hole", "🕳️", {-2.4f, kMouseAt.y - 0.2f}, 0.9f, 1);
}

// One hop of the mouse's body, `height` world units up, ending with `handler`.
engine::Clip JumpClip(float seconds, float height, float turn, const char* handler) {
  engine::Clip clip({.length = seconds});
  const float half = seconds / 2;
  clip.Position({{0, {0, 0, 0}}, {half, {0, height, 0}}, {seconds, {0, 0, 0}}}, "Body");
  clip.Rotation({{0, {0, 0, 0}}, {half, {0, 0, turn}}, {seconds, {0, 0, 0}}}, "Body");
  clip.Event(seconds, handler);
  return clip;
}

engine::Entity& AddMouse(engine::World& world) {
  auto& mouse = world.Create({.name = "mouse", .position = engine::Vec3(kMouseAt)});
  auto& body = AddEmoji(world, "Body", "🐁", {}, 1.5f, 4);
  body.transform().SetParent(&mouse.transform(), false);
  mouse.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.8f, 1.3f}});
  AddGroundShadow(mouse, {.width = 1.3f, .offset = {0, 0.2f}});
  AddIdleMotion(body, {.kind = engine::IdleKind::Breathe});
  auto& animator = mouse.Add<engine::Animator>();
  animator.AddState("Idle", engine::Clip{})
      .AddState("Jump 1", JumpClip(0.45f, 0.7f, 0, "EndAnimationJump1"))
      .AddState("Jump 2", JumpClip(0.55f, 1.2f, 0, "EndAnimationJump2"))
      .AddState("Jump", JumpClip(0.7f, 1.8f, 360, "EndAnimationJump3"));
  for (const char* jump : Q135Controller::kJumps)
    animator.AddTransition({.to = jump, .when = {{jump, true}}});
  for (const char* jump : Q135Controller::kJumps)
    animator.AddTransition({.from = jump, .to = "Idle", .onClipEnd = true});
  auto& quest = mouse.Add<Q135Controller>();
  quest.animator = &animator;
  quest.mouse = &mouse;
  return mouse;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddBeam(world);
  AddFloor(world);
  auto& mouse = AddMouse(world);
  auto& quest = *mouse.Get<Q135Controller>();
  auto& cheese = AddEmoji(world, "cheese", "🧀", {kRopeX, kCheeseY}, 1.3f, 3);
  quest.cheese = &cheese;
  quest.rope1 = &AddRope(world, "rope1", nullptr, {kRopeX, kRopeTop, 0}, kRopeMeet - kRopeTop);
  quest.rope2 = &AddRope(world, "rope2", &cheese.transform(), {0, kRopeBottom - kCheeseY, 0},
                         kRopeMeet - kRopeBottom);
  mouse.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickMouse(); });
}

const engine::RegisterScene kScene("scenes/Quest 135", Build);

}  // namespace
}  // namespace game
