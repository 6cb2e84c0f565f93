#pragma once
// Plays a World frame by frame on a HeadlessPlatform, for tests and scripts. Later layers add
// fingers and sensors on top of Frames().
#include "engine/core/world.hpp"
#include "engine/platform/headless_platform.hpp"

namespace engine {

class Driver {
 public:
  Driver(World& world, HeadlessPlatform& platform) : world_(world), platform_(platform) {}

  void Frames(int n);
  // Lets at least `seconds` of game time pass (whole frames; at least one frame).
  void Wait(double seconds);

  World& world() { return world_; }
  HeadlessPlatform& platform() { return platform_; }

 private:
  World& world_;
  HeadlessPlatform& platform_;
};

}  // namespace engine
