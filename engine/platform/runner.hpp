#pragma once
// Runs frames of a World on a Platform: events, one World::Frame, then the frame's raw events
// are dropped (the Input module has taken what it needs in BeginFrame).
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

inline void RunFrame(World& world, Platform& platform) {
  platform.PollEvents();
  world.Frame(platform.FrameDelta());
  platform.raw().ClearFrameEvents();
}

}  // namespace engine
