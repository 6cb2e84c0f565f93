#pragma once
// A body that the player drives left and right over the ground of a small platform level: two
// held buttons (or the left and right arrow keys) set the direction, and every fixed step turns
// it into the velocity of the entity's Body. Resting on the ground it does not slide; in the air
// it falls with the gravity scale set on its Body. AddWalkButtons builds the two buttons.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Body;
class Entity;
class World;
}  // namespace engine

namespace game {

class PlatformWalker : public engine::Component {
 public:
  static constexpr float kGroundRay = 1;  // world units straight down from the own position

  bool IsGround = false;      // the latest ground test found solid ground
  bool IsMoveLeft = false;    // the left button or key is held
  bool IsMoveRight = false;   // the right button or key is held
  float Speed = 1;            // horizontal speed, world units per second
  unsigned GroundMask = ~0u;  // layers that count as ground; leave out the walker's own layer

  void PlayerMoveLeft_Press();
  void PlayerMoveLeft_Up();
  void PlayerMoveRight_Press();
  void PlayerMoveRight_Up();
  // The left and right arrow keys, read once a frame, drive the same handlers as the buttons.
  void InputControl();
  // Back at the start position with both directions released and no velocity.
  void ResetGame();

  engine::Vec3 startPosition() const { return _oldPoss; }

  void OnStart() override;
  void OnUpdate() override;
  void OnFixedStep() override;

 protected:
  // Called in each fixed step with the horizontal velocity just given to the body.
  virtual void Walked(float /*velocityX*/) {}

 private:
  bool GroundBelow();
  void Stop();

  engine::Body* body();  // the entity's own Body, or null

  engine::Vec2 _vec{};      // velocity being built in the fixed step, units per second
  float _gravityScale = 1;  // the Body's gravity scale as the scene set it
  engine::Vec3 _oldPoss{};  // world position at the start: the restart point
  bool started_ = false;
};

struct WalkButtonsSettings {
  float y = -3.9f;       // world y of both button centres
  float x = 2.3f;        // world x distance of each button from the middle
  float radius = 0.72f;  // world units; big enough for a thumb
};

// "ButtonLeft" and "ButtonRight": round buttons that drive `walker` while they are held.
void AddWalkButtons(engine::World& world, PlatformWalker& walker, WalkButtonsSettings s = {});

// --- Pieces of a course that fits one screen.

struct GroundBlockLook {
  engine::Color bottom = engine::Color::Hex(0x9C7A5B);  // earth
  engine::Color top = engine::Color::Hex(0xC49A6C);
  engine::Color strip = engine::Color::Hex(0x7CC35B);  // grass along the top edge
};

// Solid ground from `min` to `max` (world units) on `layer`, shaded upwards, with a strip along
// its top edge.
engine::Entity& AddGroundBlock(engine::World& world, const char* name, engine::Vec2 min,
                               engine::Vec2 max, int layer, GroundBlockLook look = {});
// Invisible solid walls just outside both sides of the view, so nothing leaves the screen.
void AddSideWalls(engine::World& world, int layer);

}  // namespace game
