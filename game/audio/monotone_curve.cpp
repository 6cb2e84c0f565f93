/*
 * Computes one tangent per key up front, then evaluates the curve as a cubic Hermite piece between
 * the two keys around the requested time.
 */
#include "game/audio/monotone_curve.hpp"

#include <algorithm>

namespace game {

MonotoneCurve::MonotoneCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  size_t n = keys_.size();
  tangents_.assign(n, 0.f);
  if (n < 2) return;
  std::vector<float> width(n - 1), slope(n - 1);
  for (size_t k = 0; k + 1 < n; ++k) {
    width[k] = keys_[k + 1].time - keys_[k].time;
    // Two keys at the same time would divide by zero, so their slope counts as 0.
    slope[k] = width[k] > 0 ? (keys_[k + 1].value - keys_[k].value) / width[k] : 0.f;
  }
  tangents_.front() = slope.front();
  tangents_.back() = slope.back();
  for (size_t k = 1; k + 1 < n; ++k) {
    float before = slope[k - 1], after = slope[k];
    if (before * after <= 0) continue;  // a turn or a flat stretch: flat tangent
    // Weighted harmonic mean of the neighbouring slopes (Fritsch-Butland), which keeps the
    // pieces monotone on non-uniform spacing.
    float w1 = 2 * width[k] + width[k - 1], w2 = width[k] + 2 * width[k - 1];
    // With equal widths of 1 and slopes of 1 and 3, both weights are 3 and the tangent is 6 / (3 +
    // 1) = 1.5, below the plain mean of 2.
    tangents_[k] = (w1 + w2) / (w1 / before + w2 / after);
  }
}

float MonotoneCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
  // upper_bound finds the first key later than time, and the early returns above rule out both
  // ends, so k and k + 1 are valid.
  size_t k = size_t(next - keys_.begin()) - 1;
  const Key &a = keys_[k], &b = keys_[k + 1];
  float h = b.time - a.time;
  if (h <= 0) return b.value;
  float s = (time - a.time) / h, s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * h * tangents_[k] +
         (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * h * tangents_[k + 1];
}

}  // namespace game
