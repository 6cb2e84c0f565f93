// Quest 125: a ball and a goal on a pitch. Pressing on open grass sends the ball rolling toward
// the finger, but only while the finger stays down and perfectly still; lifting or moving it puts
// the ball back. A ball that reaches the finger short of the goal fails there, so the player
// must hold still beyond the goal, in line with it. Touching the ball or the goal fails.
#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the ball, beside its animator ("BallNormal", "BallRun") and a collider that meets the
// goal's trigger.
class Q125Controller : public engine::Component {
 public:
  static constexpr float kStillEpsilon = 9.9999994e-11f;  // squared world units of finger drift

  float Speed = 0.45f;  // seconds of rolling per world unit

  void OnStart() override {
    _oldPoss = transform().position();
    _animator = entity().Get<engine::Animator>();
  }

  void OnUpdate() override {
    if (!QuestOpen()) return;
    auto& input = world().Get<engine::Input>();
    if (input.PointerDown()) Press(input.PointerWorldPosition());
    if (input.PointerHeld()) {
      _touch = input.PointerWorldPosition();
      const engine::Vec2 drift = _touch - _oldTouch;
      if (drift.x * drift.x + drift.y * drift.y >= kStillEpsilon) Reset();
    }
    if (input.PointerUp()) Reset();
  }

  void OnTriggerEnter(engine::Collider&) override {
    if (!QuestOpen()) return;
    engine::Tween::KillAll(entity());
    Play("BallNormal");
    WinAt({0, 0, 0});
  }

  // Bound to the click events of the objects that must not be touched (the ball, the goal).
  void ClickFalse(engine::Entity& obj) {
    if (!QuestOpen()) return;
    WrongAt(obj);
    Reset();
  }

 private:
  // A press on open ground; a press on any object is not a place to roll to.
  void Press(engine::Vec2 at) {
    if (engine::Physics::OverlapPoint(world(), at)) return;
    Play("BallRun");
    _touch = _oldTouch = at;
    const engine::Vec3 target{at.x, at.y, 0};
    const float seconds = engine::Distance(transform().position().xy(), at) * Speed;
    engine::Tween::Move(entity(), target, seconds)
        .Ease(engine::Ease::Linear)
        .Owner(*this)
        .OnComplete([this, target] {
          WrongAt(target);
          PutBack();
        });
  }
  void Reset() {
    engine::Tween::KillAll(entity());
    PutBack();
  }
  void PutBack() {
    transform().SetPosition(_oldPoss);
    Play("BallNormal");
  }
  void Play(const char* state) {
    if (_animator && !_animator->IsInState(state)) _animator->Play(state);
  }

  engine::Vec3 _oldPoss;           // the ball's start, world
  engine::Vec2 _oldTouch, _touch;  // the finger's world point at the press and now
  engine::Animator* _animator = nullptr;
};

namespace {

constexpr engine::Vec2 kBallAt{-1.0f, -3.4f};
constexpr engine::Vec2 kGoalAt{0.8f, 0.6f};
constexpr float kRollTurnSeconds = 0.5f;  // one turn of the rolling ball

void AddPitch(engine::World& world) {
  auto& circle = world.Create({.name = "Centre Circle", .position = {0, -1.4f, 0}});
  circle.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(1.3f, {.fill = engine::Color::Hex(0xFFFFFF, 0.0f),
                                              .outline = engine::Color::Hex(0xFFFFFF, 0.55f),
                                              .outlineWidth = 0.08f}),
      .sortingOrder = 0});
  auto& line = world.Create({.name = "Halfway Line", .position = {0, -1.4f, 0}});
  line.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.2f, 0.08f}, {.fill = engine::Color::Hex(0xFFFFFF, 0.55f)}),
      .sortingOrder = 0});
  for (engine::Vec2 at : {engine::Vec2{-2.7f, 2.2f}, {2.7f, -3.9f}, {-2.6f, -0.6f}})
    AddIdleMotion(AddEmoji(world, "Grass", "🌱", at, 0.6f, 1), {.kind = engine::IdleKind::Sway});
}

engine::Animator& AddRolling(engine::Entity& ball) {
  auto& animator = ball.Add<engine::Animator>();
  animator.AddState("BallNormal", engine::Clip{}.Rotation({{0, {0, 0, 0}}}));
  engine::Clip run({.length = kRollTurnSeconds, .loop = true});
  run.Rotation({{0, {0, 0, 0}}, {kRollTurnSeconds, {0, 0, -360}}});
  animator.AddState("BallRun", run);
  return animator;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD8F3C0), .bottom = engine::Color::Hex(0x9BD77E)});
  AddPitch(world);
  auto& goal = AddEmoji(world, "Goal", "🥅", kGoalAt, 1.6f, 2);
  goal.Add<engine::BoxCollider>();
  AddGroundShadow(goal);
  // The ball scores once it is well inside the frame, not when it grazes the posts.
  auto& mouth =
      world.Create({.name = "Goal Mouth", .parent = &goal.transform(), .position = {0, 0.15f, 0}});
  mouth.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.9f, 0.3f}, .isTrigger = true});

  auto& ball = AddEmoji(world, "Q125Controller", "⚽", kBallAt, 0.9f, 4);
  ball.Add<engine::CircleCollider>();
  AddGroundShadow(ball);
  AddRolling(ball);
  auto& quest = ball.Add<Q125Controller>();
  for (engine::Entity* obj : {&ball, &goal})
    obj->Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                        [&quest, obj] { quest.ClickFalse(*obj); });
}

const engine::RegisterScene kScene("scenes/Quest 125", Build);

}  // namespace
}  // namespace game
