/*
 * Checks the camera's conversion between screen pixels, with y running down, and world units, with
 * y running up, in both directions and for a moved camera and a partial viewport.
 */
#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace {
using engine::Vec2;

struct ScreenCase {
  int width, height;
  Vec2 screen;
  Vec2 world;
};

// At 1280 rows a unit is 1280 / 12.8 = 100 pixels, so 460, 540 is one unit right of and above the
// centre. At 2400 rows it is 187.5 pixels, giving 727.5, 1012.5.
TEST(Camera, ScreenAndWorldAgreeAtPhoneSizes) {
  // The height always spans 12.8 units; the width follows the aspect.
  const ScreenCase cases[] = {
      {720, 1280, {360, 640}, {0, 0}},
      {720, 1280, {0, 0}, {-3.6f, 6.4f}},
      {720, 1280, {720, 1280}, {3.6f, -6.4f}},
      {720, 1280, {460, 540}, {1, 1}},
      {1080, 2400, {540, 1200}, {0, 0}},
      {1080, 2400, {0, 0}, {-2.88f, 6.4f}},
      {1080, 2400, {1080, 2400}, {2.88f, -6.4f}},
      {1080, 2400, {727.5f, 1012.5f}, {1, 1}},
  };
  for (const auto& c : cases) {
    rendertest::Scene scene(c.width, c.height);
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << " at " << c.screen.x << "," << c.screen.y);
    Vec2 w = scene.camera->ScreenToWorld(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    Vec2 back = scene.camera->WorldToScreen(c.world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2);
  }
}

TEST(Camera, MovedCameraAndViewportShiftTheMapping) {
  rendertest::Scene scene;
  scene.camera->transform().localPosition = {1, 2, -10};
  EXPECT_NEAR(scene.camera->ScreenToWorld({360, 640}).x, 1, 1e-4);
  EXPECT_NEAR(scene.camera->ScreenToWorld({360, 640}).y, 2, 1e-4);
  // The lower half of the screen: its centre is at pixel row 960.
  scene.camera->viewport = {0, 0, 1, 0.5f};
  // The camera's own position lands in the middle of its viewport, whose y counts from the bottom
  // of the screen.
  Vec2 s = scene.camera->WorldToScreen({1, 2});
  EXPECT_NEAR(s.x, 360, 1e-3);
  EXPECT_NEAR(s.y, 960, 1e-3);
}

}  // namespace
