#pragma once
// The celebration of a solved level: confetti and stars burst from the right marker, just as
// the tick pops to its full size, with a short jingle; all of it is over within the second
// before the victory popup slides in.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class World;
class Entity;
}  // namespace engine

namespace game {

class VictoryBurst : public engine::Component {
 public:
  static constexpr double kDelay = 0.15;  // seconds after the tick starts to pop in
  void OnStart() override;
  void OnUpdate() override;

 private:
  double age_ = 0;
};

// "VictoryBurst" at `at` (world units), drawn over the scene and its marker, under the
// interface. It belongs to the level's scene and removes itself when its particles are gone.
engine::Entity& SpawnVictoryBurst(engine::World& world, engine::Vec3 at);

}  // namespace game
