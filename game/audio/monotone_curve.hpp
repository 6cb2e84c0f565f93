#pragma once
// A curve through keys (time, value) that passes smoothly through each of them: a monotone cubic
// (Fritsch-Carlson tangents), so between two keys it never leaves the range of their values. A
// key where the curve turns gets a flat tangent; the end keys take the slope towards their
// neighbour. Outside the keys the curve holds the first or last value.
#include <vector>

namespace game {

class MonotoneCurve {
 public:
  struct Key {
    float time, value;
  };

  MonotoneCurve() = default;
  // Keys in ascending time; a curve without keys is 0 everywhere.
  explicit MonotoneCurve(std::vector<Key> keys);

  float Evaluate(float time) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
  std::vector<float> tangents_;  // slope at each key
};

}  // namespace game
