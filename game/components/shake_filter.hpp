#pragma once
// The jolt test of the levels that react to a shake of the phone. A low-pass filter follows
// slow changes of the accelerometer (a steady tilt, turning the phone); a jolt leaves the
// filtered value behind for a moment, and a reading that far from it is a shake.
#include <algorithm>

#include "engine/core/math.hpp"

namespace game {

struct ShakeFilterSettings {
  float updateInterval = 1.0f / 60;  // seconds between readings
  float kernelWidth = 1.0f;          // seconds the filter takes to follow a change
  float threshold = 2.0f;            // units of gravity between a reading and the filtered value
};

class ShakeFilter {
 public:
  explicit ShakeFilter(ShakeFilterSettings s = {})
      : factor_(std::clamp(s.updateInterval / s.kernelWidth, 0.0f, 1.0f)),
        squaredThreshold_(s.threshold * s.threshold) {}

  // Starts the filter at `acceleration` (units of gravity).
  void Reset(engine::Vec3 acceleration) { lowPassValue_ = acceleration; }

  // Feeds one frame's reading: the filter moves towards it first, then the reading is a shake
  // when it lies at least the threshold away from the filtered value.
  bool Step(engine::Vec3 acceleration) {
    lowPassValue_ = lowPassValue_ + (acceleration - lowPassValue_) * factor_;
    const engine::Vec3 d = acceleration - lowPassValue_;
    return d.x * d.x + d.y * d.y + d.z * d.z >= squaredThreshold_;
  }

  engine::Vec3 lowPassValue() const { return lowPassValue_; }

 private:
  float factor_;
  float squaredThreshold_;
  engine::Vec3 lowPassValue_{};
};

}  // namespace game
