#include "engine/render/backdrop.hpp"

#include <gtest/gtest.h>

#include <vector>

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

// A view over part of the frame's width (an inset) is cleared and filled exactly as a view of the
// whole width and the same rows, translucent clears included, and nothing beside it changes.
TEST(Backdrop, AnInsetViewFillsAsAWholeWidthViewOfItsRows) {
  constexpr int kLayer = 3;
  auto frameOf = [&](engine::Viewport inset, Color clear, Color fade) {
    Scene scene(360, 640, rendertest::kRed);
    scene.world.Create("Inset").Add<engine::Camera>(engine::CameraSettings{
        .viewport = inset, .depth = 1, .background = clear, .cullingMask = 1u << kLayer});
    auto& bg = scene.world.Create(engine::EntitySettings{.name = "Background", .layer = kLayer})
                   .Add<Backdrop>(BackdropSettings{.top = kTop, .bottom = kBottom});
    bg.color = fade;
    SDL_Surface* f = scene.Render();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < f->h; ++y)
      for (int x = 0; x < f->w; ++x)
        pixels.push_back(static_cast<uint32_t*>(f->pixels)[y * f->w + x]);
    return pixels;
  };
  const struct {
    const char* what;
    Color clear, fade;
  } cases[] = {
      {"opaque", Color::Hex(0x00FF00), Color::Hex(0xFFFFFF)},
      {"faded over a translucent clear", Color::Hex(0x00FF00, 0.5f), Color::Hex(0xFFFFFF, 0.4f)},
      {"clear only", Color::Hex(0x203040), Color::Hex(0xFFFFFF, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows 192..447 of the frame; the inset keeps columns 90..269 of them.
    auto whole = frameOf({0, 0.3f, 1, 0.4f}, c.clear, c.fade);
    auto inset = frameOf({0.25f, 0.3f, 0.5f, 0.4f}, c.clear, c.fade);
    auto bare = frameOf({0, 0.3f, 0, 0.4f}, c.clear, c.fade);  // no inset at all
    int wrong = 0;
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 360; ++x) {
        bool inside = x >= 90 && x < 270 && y >= 192 && y < 448;
        size_t i = static_cast<size_t>(y * 360 + x);
        wrong += inset[i] != (inside ? whole[i] : bare[i]);
      }
    EXPECT_EQ(wrong, 0);
  }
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
