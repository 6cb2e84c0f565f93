#include "engine/render/backdrop.hpp"

#include <gtest/gtest.h>

#include "engine/render/texture_cache.hpp"
#include "render_fixture.hpp"

namespace {
using engine::Backdrop;
using engine::BackdropSettings;
using engine::Color;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgba;
using rendertest::Scene;

const Color kTop = Color::Hex(0xE6F4FF), kBottom = Color::Hex(0x5FB7E5);
const Rgba kTopPx{0xE6, 0xF4, 0xFF, 255}, kBottomPx{0x5F, 0xB7, 0xE5, 255};
const Rgba kMidPx{(0xE6 + 0x5F) / 2, (0xF4 + 0xB7) / 2, (0xFF + 0xE5) / 2, 255};

// The gradient runs from the top row to the bottom row of the view wherever the camera looks,
// and covers every pixel (the camera's own background never shows).
TEST(Backdrop, FillsTheWholeViewWhereverTheCameraLooks) {
  struct Case {
    const char* what;
    engine::Vec3 cameraAt;
    float halfHeight;
  };
  const Case cases[] = {
      {"centred", {0, 0, -10}, 6.4f},
      {"moved far away", {40, -25, -10}, 6.4f},
      {"zoomed in", {0, 0, -10}, 1.5f},
      {"zoomed out", {0, 0, -10}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene(360, 640, rendertest::kRed);
    scene.camera->transform().localPosition = c.cameraAt;
    scene.camera->halfHeight = c.halfHeight;
    scene.world.Create("Background")
        .Add<Backdrop>(BackdropSettings{.top = kTop, .bottom = kBottom});
    SDL_Surface* f = scene.Render();
    ASSERT_NE(f, nullptr);
    for (int x : {0, 180, 359}) {
      EXPECT_TRUE(Near(PixelAt(f, x, 0), kTopPx, 2)) << PixelAt(f, x, 0);
      EXPECT_TRUE(Near(PixelAt(f, x, 320), kMidPx, 2)) << PixelAt(f, x, 320);
      EXPECT_TRUE(Near(PixelAt(f, x, 639), kBottomPx, 2)) << PixelAt(f, x, 639);
    }
  }
}

TEST(Backdrop, DrawsBehindSpritesAndFadesWithItsColour) {
  Scene scene(360, 640);
  auto& bg = scene.world.Create("Background")
                 .Add<Backdrop>(BackdropSettings{.top = kBottom, .bottom = kBottom});
  scene.Square({0, 0, 0}, 1, rendertest::kRed);
  SDL_Surface* f = scene.Render();
  EXPECT_TRUE(Near(scene.At({0, 0}), {255, 0, 0, 255})) << scene.At({0, 0});
  EXPECT_TRUE(Near(PixelAt(f, 5, 5), kBottomPx, 2));

  bg.SetAlpha(0.5f);  // half over the camera's blue background
  f = scene.Render();
  EXPECT_TRUE(Near(PixelAt(f, 5, 5), {0x5F / 2, 0xB7 / 2, (0xE5 + 255) / 2, 255}, 3))
      << PixelAt(f, 5, 5);
}

// One column of row colours per colour pair and view height, shared by every scene using it.
TEST(Backdrop, OneColumnPerColourPairAndHeight) {
  Backdrop a({.top = kTop, .bottom = kBottom}), same({.top = kTop, .bottom = kBottom});
  Backdrop other({.top = kBottom, .bottom = kTop});
  EXPECT_EQ(a.Column(1280), same.Column(1280));
  EXPECT_NE(a.Column(1280), other.Column(1280));
  EXPECT_NE(a.Column(1280), a.Column(1920));
  EXPECT_EQ(a.Column(1280)->w, 1);
  EXPECT_EQ(a.Column(0), nullptr);
}

}  // namespace
