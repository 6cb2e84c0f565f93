#pragma once
// Helpers shared by the animation tests: a tinted component and frame stepping.
#include "engine/core/visual.hpp"
#include "engine/core/world.hpp"

namespace animtest {

constexpr double kFrame = 1.0 / 60;

// Runs frames of 1/60 s until `seconds` of real time have passed (rounded to whole frames).
inline void Advance(engine::World& world, double seconds) {
  int frames = static_cast<int>(seconds / kFrame + 0.5);
  for (int i = 0; i < frames; ++i) world.Frame(kFrame);
}

// Stands in for a sprite: a colour and nothing else.
class Tint : public engine::Copyable<Tint>, public engine::Tinted {
 public:
  engine::Color color{};
  engine::Color tint() const override { return color; }
  void SetTint(engine::Color c) override { color = c; }
};

}  // namespace animtest
