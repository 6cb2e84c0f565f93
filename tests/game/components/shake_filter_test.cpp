// The jolt test: a sudden reading far enough from the filtered value is a shake; a slow tilt,
// however large in the end, never is.
#include "game/components/shake_filter.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr engine::Vec3 kFlat{0, 0, -1};

TEST(ShakeFilter, AJoltIsAShakeWhenItClearsTheThresholdAfterTheFilterMoves) {
  struct Case {
    float sideways;  // units of gravity, one frame
    bool shake;
  };
  // The filter first covers 1/60 of the way, so a jump must beat 2 g by that much.
  const std::vector<Case> cases = {{3.0f, true}, {2.05f, true}, {1.98f, false}, {-2.1f, true}};
  for (const Case& c : cases) {
    game::ShakeFilter filter;
    filter.Reset(kFlat);
    EXPECT_EQ(filter.Step({c.sideways, 0, -1}), c.shake) << c.sideways;
  }
}

TEST(ShakeFilter, ASlowTiltIsFollowedAndNeverAShake) {
  game::ShakeFilter filter;
  filter.Reset(kFlat);
  for (int frame = 0; frame <= 120; ++frame) {
    const float x = 3.0f * static_cast<float>(frame) / 120;  // 3 g sideways over two seconds
    ASSERT_FALSE(filter.Step({x, 0, -1})) << frame;
  }
}

}  // namespace
