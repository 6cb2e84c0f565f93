#pragma once
// Pieces every scene of the game uses: the main camera fitted to the screen, a soft gradient
// background, emoji, and the life of a scene (ground shadows, idle motion, the pop-in of a
// level's objects, a shake for a wrong answer and a bounce for a right one). docs/art.md says
// where each belongs.
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/motions.hpp"
#include "engine/core/math.hpp"
#include "engine/render/ground_shadow.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
class World;
class Entity;
}  // namespace engine

namespace game {

struct BackdropColors {
  engine::Color top = engine::Color::Hex(0xFFF6E0);
  engine::Color bottom = engine::Color::Hex(0xFFE3B8);
};

// An animator on `eater` with an empty "Idle" state and a `state` that plays one 0.5 s gulp (a
// squash, a stretch, back to its size).
engine::Animator& AddGulp(engine::Entity& eater, const std::string& state);

// A named object drawing `sprite` at `at` (world units, or local to `parent`) in sorting order
// `order`.
engine::Entity& AddSprite(engine::World& world, const std::string& name, engine::Vec2 at,
                          engine::Sprite sprite, int order, engine::Transform* parent = nullptr);

// "Main Camera" (tag MainCamera) at z -10, half-height 6.4 (the UI root fits it to the screen
// after every scene load), with the backdrop behind everything. The objects the scene's builder
// makes pop in when the scene starts (PopInScene).
engine::Entity& AddSceneCamera(engine::World& world, BackdropColors colors = {});
// A gradient over the whole view, far behind everything (sorting order -1000).
engine::Entity& AddBackdrop(engine::World& world, BackdropColors colors = {});
// An emoji sprite `height` world units high at `position`.
engine::Entity& AddEmoji(engine::World& world, const std::string& name, const std::string& emoji,
                         engine::Vec2 position, float height, int sortingOrder = 0);

// The question band as the scene draws it, for a level that moves the question into the scene
// (the interface's band hides with its text): the band's size and colours, sorting order 300,
// under the question (400). The quest places it where the question stands.
engine::Entity& AddQuestionCard(engine::World& world);
// Swaps the interface's question for the game controller's world-space copy at the same place
// and puts `card` (when given) under it; the next level brings the band back. Returns the
// question object, or null without a game controller.
engine::Entity* ShowQuestionInScene(engine::Entity* card);

// The corners of a five-pointed star of outer radius `radius`, its top point up (for
// Sprite::Polygon).
std::vector<engine::Vec2> StarPoints(float radius);

// --- Life in a scene. Everything below moves only what is drawn: positions, colliders and
// markers stay where the builder put them.

// A soft shadow on the ground under `thing` (anything that stands: a character, a bin, a
// plant), just below it in the drawing order.
engine::GroundShadow& AddGroundShadow(engine::Entity& thing, engine::GroundShadowSettings s = {});
// A slow idle motion: Breathe or Bob for characters, Blink for faces, Sway for plants.
engine::IdleMotion& AddIdleMotion(engine::Entity& thing, engine::IdleMotionSettings s = {});
// Pops in, staggered from the top of the screen down and done within 0.4 s, every object the
// scene has built so far, except the camera, the backdrop, full-screen scenery and the objects
// kept across scenes. AddSceneCamera arranges it for every scene; call it only for a scene
// without that camera.
void PopInScene(engine::World& world);
// A wrong answer's shiver (beside the wrong marker) and a right answer's hop. A new one on the
// same thing starts it again.
void ShakeWrong(engine::Entity& thing);
void BounceRight(engine::Entity& thing);

}  // namespace game
