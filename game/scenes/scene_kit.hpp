#pragma once
// Pieces every scene of the game uses: the main camera fitted to the screen, a soft gradient
// background, world-space labels.
#include <string>

#include "engine/core/math.hpp"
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

// "Main Camera" (tag MainCamera) at z -10, half-height 6.4 (the UI root fits it to the screen
// after every scene load), with the backdrop behind everything.
engine::Entity& AddSceneCamera(engine::World& world, BackdropColors colors = {});
// A gradient over the whole view, far behind everything (sorting order -1000).
engine::Entity& AddBackdrop(engine::World& world, BackdropColors colors = {});
// An emoji sprite `height` world units high at `position`.
engine::Entity& AddEmoji(engine::World& world, const std::string& name, const std::string& emoji,
                         engine::Vec2 position, float height, int sortingOrder = 0);

}  // namespace game
