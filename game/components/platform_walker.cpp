/*
 * Walks a physics body left and right by on-screen buttons or arrow keys, and builds the buttons,
 * ground blocks and side walls for it. Presses only set direction flags, and releases clear them
 * and stop the body. OnUpdate reads the keys and probes for ground; OnFixedStep turns the flags
 * and the ground state into velocity and gravity.
 */
#include "game/components/platform_walker.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/gate.hpp"
#include "game/ui/theme.hpp"

namespace game {

void PlatformWalker::OnStart() {
  // Remembered because OnFixedStep switches gravity off on the ground and needs the original value
  // to restore it.
  if (engine::Body* b = body()) _gravityScale = b->gravityScale();
  _oldPoss = transform().position();
  started_ = true;
}

engine::Body* PlatformWalker::body() { return entity().Get<engine::Body>(); }

void PlatformWalker::PlayerMoveLeft_Press() {
  if (InputClosed()) return;
  IsMoveLeft = true;
  IsMoveRight = false;
}

void PlatformWalker::PlayerMoveRight_Press() {
  if (InputClosed()) return;
  IsMoveRight = true;
  IsMoveLeft = false;
}

void PlatformWalker::PlayerMoveLeft_Up() {
  IsMoveLeft = false;
  Stop();
}

void PlatformWalker::PlayerMoveRight_Up() {
  IsMoveRight = false;
  Stop();
}

void PlatformWalker::Stop() {
  if (engine::Body* b = body()) b->SetVelocity({});
}

void PlatformWalker::InputControl() {
  auto& input = world().Get<engine::Input>();
  if (input.KeyDown(engine::Key::Left) && !InputClosed()) {
    IsMoveLeft = true;
    IsMoveRight = false;
    // Clears the opposite direction and the old velocity; IsMoveLeft stays set, so the next fixed
    // step starts the walk to the left.
    PlayerMoveRight_Up();
  } else if (input.KeyUp(engine::Key::Left)) {
    PlayerMoveLeft_Up();
  }
  if (input.KeyDown(engine::Key::Right) && !InputClosed()) {
    IsMoveRight = true;
    IsMoveLeft = false;
    PlayerMoveLeft_Up();
  } else if (input.KeyUp(engine::Key::Right)) {
    PlayerMoveRight_Up();
  }
}

void PlatformWalker::OnUpdate() {
  InputControl();
  IsGround = GroundBelow();
}

// Solid ground only: triggers (goals, death zones, a platform that is being carried) are no
// floor to stand on.
bool PlatformWalker::GroundBelow() {
  auto& physics = world().Get<engine::Physics>();
  engine::Vec2 from = transform().position().xy();
  // All hits are needed: the ray starts at the walker's own position and may meet its own collider
  // or a trigger before the floor.
  for (const engine::RayHit& hit : physics.RayCastAll(from, {0, -1}, kGroundRay, GroundMask)) {
    if (hit.collider->isTrigger() || &hit.collider->entity() == &entity()) continue;
    return true;
  }
  return false;
}

void PlatformWalker::OnFixedStep() {
  engine::Body* b = body();
  // Before OnStart the stored gravity scale has not been read from the body, and applying it would
  // overwrite the real one.
  if (!b || !started_) return;
  // Once the level is won the body comes to rest as if both buttons were let go.
  if (InputClosed()) IsMoveLeft = IsMoveRight = false;
  _vec = b->velocity();
  float gravityScale = _gravityScale;
  // Left wins if both flags are set. Idle on the ground, the body gets no gravity and no sideways
  // speed, so it does not slide. Idle in the air it keeps its velocity, say (2, -5), and its
  // normal gravity.
  if (IsMoveLeft) {
    _vec.x = -Speed;
  } else if (IsMoveRight) {
    _vec.x = Speed;
  } else if (IsGround) {
    _vec.x = 0;
    gravityScale = 0;
  }
  b->SetGravityScale(gravityScale);
  b->SetVelocity(_vec);
  Walked(_vec.x);
}

// Returns to the position seen in OnStart. The two Up calls clear both flags and the velocity;
// gravity stays at zero until the next fixed step picks its scale again.
void PlatformWalker::ResetGame() {
  if (engine::Body* b = body()) b->SetGravityScale(0);
  transform().SetPosition(_oldPoss);
  PlayerMoveLeft_Up();
  PlayerMoveRight_Up();
}

namespace {

// A triangle pointing left or right, white on the button.
engine::Sprite Arrow(bool left, float radius) {
  float s = radius * 0.42f;
  float dir = left ? -1.0f : 1.0f;
  return engine::Sprite::Polygon({{dir * s, 0}, {-dir * s * 0.6f, s}, {-dir * s * 0.6f, -s}},
                                 {.fill = engine::Color::Hex(0xFFFFFF)});
}

engine::Entity& AddButton(engine::World& world, const char* name, bool left,
                          const WalkButtonsSettings& s) {
  auto& button = world.Create({.name = name, .position = {left ? -s.x : s.x, s.y, 0}});
  button.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(
          s.radius,
          {.fill = theme::kPrimary, .outline = theme::kPrimaryEdge, .outlineWidth = 0.08f}),
      .sortingOrder = 30});
  button.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = s.radius});
  auto& arrow = world.Create({.name = "Arrow", .parent = &button.transform()});
  arrow.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = Arrow(left, s.radius), .sortingOrder = 31});
  return button;
}

// Held buttons sink a little, so a thumb feels them.
void Press(engine::Entity& button, bool down) {
  float k = down ? 0.9f : 1.0f;
  button.transform().localScale = {k, k, 1};
}

}  // namespace

void AddWalkButtons(engine::World& world, PlatformWalker& walker, WalkButtonsSettings s) {
  for (bool left : {true, false}) {
    engine::Entity& button = AddButton(world, left ? "ButtonLeft" : "ButtonRight", left, s);
    auto& touch = button.Add<TouchComponent>();
    engine::Ref<engine::Entity> b = &button;
    // The walker owns the listener, so the captured reference is not used after the walker is
    // destroyed; the button is held by a Ref and tested first.
    touch.onPointerDownEvent.AddListener(walker, [&walker, b, left] {
      if (b) Press(*b.Get(), true);
      left ? walker.PlayerMoveLeft_Press() : walker.PlayerMoveRight_Press();
    });
    touch.onPointerUpEvent.AddListener(walker, [&walker, b, left] {
      if (b) Press(*b.Get(), false);
      left ? walker.PlayerMoveLeft_Up() : walker.PlayerMoveRight_Up();
    });
  }
}

// min is the lower left corner and max the upper right. From (-2, -5) to (2, -4) the size is (4,
// 1) and the centre (0, -4.5); the strip sits at local y = 0.4. The collider covers the block, and
// the strip adds none.
engine::Entity& AddGroundBlock(engine::World& world, const char* name, engine::Vec2 min,
                               engine::Vec2 max, int layer, GroundBlockLook look) {
  engine::Vec2 size = max - min;
  auto& block =
      world.Create({.name = name, .position = engine::Vec3((min + max) * 0.5f), .layer = layer});
  block.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          size, 0.14f, {.gradient = engine::Gradient{.from = look.bottom, .to = look.top}}),
      .sortingOrder = 1});
  block.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = size});
  auto& strip = world.Create(
      {.name = "Top", .parent = &block.transform(), .position = {0, size.y / 2 - 0.1f, 0}});
  strip.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({size.x, 0.22f}, 0.1f, {.fill = look.strip}),
      .sortingOrder = 2});
  return block;
}

void AddSideWalls(engine::World& world, int layer) {
  for (float x : {-3.85f, 3.85f}) {
    auto& wall = world.Create({.name = "Wall", .position = {x, 0, 0}, .layer = layer});
    // Without a sprite the walls are invisible. Their inner faces lie at x = -3.7 and 3.7, and
    // they reach from y = -7 to 7.
    wall.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {0.3f, 14}});
  }
}

}  // namespace game
