#pragma once
// The game clock. All game time comes from here; nothing reads the wall clock for game logic.

namespace engine {

struct Clock {
  static constexpr double kFixedStep = 0.02;  // seconds of game time per fixed step

  double time = 0;          // game seconds since start, scaled
  double delta = 0;         // game seconds of this frame, scaled
  double unscaledTime = 0;  // seconds since start, ignoring scale
  double unscaledDelta = 0;
  double realTime = 0;   // seconds reported by the platform
  double scale = 1;      // 0 pauses game time, routines, timed calls and tweens
  double fixedTime = 0;  // game time of the last fixed step
  long frame = 0;        // frames completed since start
  int targetFrameRate = 60;

  // Advances by one frame of `realDelta` seconds; returns how many fixed steps fall in it.
  int Advance(double realDelta) {
    unscaledDelta = realDelta;
    unscaledTime += realDelta;
    delta = realDelta * scale;
    time += delta;
    int steps = 0;
    while (fixedTime + kFixedStep <= time + 1e-9 && steps < 8) {
      fixedTime += kFixedStep;
      ++steps;
    }
    if (steps == 8) fixedTime = time;  // a long stall must not queue up a storm of steps
    return steps;
  }
};

}  // namespace engine
