/*
 * Checks what a sprite reports about itself, what it puts on screen and how its images are cached.
 * The drawing tests put a sprite into a Scene through a SpriteRenderer, render, and probe single
 * points in world units, where 100 image pixels make one unit and the background reads as blue.
 * The cache tests count hits, misses and images instead of looking at pixels. Two of them work on
 * the one shared cache, so they reset its counters before they measure; the eviction test has a
 * cache of its own.
 */
#include "engine/render/sprite.hpp"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "../core/test_support.hpp"
#include "engine/render/texture_cache.hpp"
#include "render_fixture.hpp"

namespace {
using engine::Color;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec2;
using rendertest::Near;
using rendertest::Rgba;
using rendertest::Scene;

TEST(Sprite, NaturalAndRequestedSizes) {
  struct Case {
    const char* what;
    Sprite sprite;
    Vec2 size;
    Vec2 center;
  };
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='150' height='50'><rect width='150' "
      "height='50'/></svg>";
  // The sizes follow from 100 image pixels to a unit: the emoji's natural image is 136 by 128
  // pixels, the svg 150 by 50. A requested emoji height of 1.5 takes the width along, 1.5 * 136 /
  // 128 = 1.59. The line reaches half its width past both ends, so 2 + 0.2 = 2.2.
  const Case cases[] = {
      {"emoji is 128 px high", Sprite::Emoji("🐱"), {1.36f, 1.28f}, {}},
      {"emoji with a height", Sprite::Emoji("🐱", 1.5f), {1.5f * 136 / 128, 1.5f}, {}},
      {"svg keeps its pixels", Sprite::Svg(svg), {1.5f, 0.5f}, {}},
      {"svg with a size", Sprite::Svg(svg, {3, 1}), {3, 1}, {}},
      {"circle", Sprite::Circle(0.5f), {1, 1}, {}},
      {"polygon keeps its points in place",
       Sprite::Polygon({{1, 1}, {3, 1}, {2, 2}}),
       {2, 1},
       {2, 1.5f}},
      {"line widened by its width", Sprite::Line({0, 0}, {2, 0}, 0.2f), {2.2f, 0.2f}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Bounds b = c.sprite.bounds();
    EXPECT_NEAR(b.size.x, c.size.x, 1e-3);
    EXPECT_NEAR(b.size.y, c.size.y, 1e-3);
    EXPECT_NEAR(b.center.x, c.center.x, 1e-3);
    EXPECT_NEAR(b.center.y, c.center.y, 1e-3);
  }
}

TEST(Sprite, IdentityFollowsContentNotTheObject) {
  EXPECT_EQ(Sprite::Emoji("🐱"), Sprite::Emoji("🐱"));
  EXPECT_EQ(Sprite::Circle(1, {.fill = Color::Hex(0xff0000)}),
            Sprite::Circle(1, {.fill = Color::Hex(0xff0000)}));
  EXPECT_FALSE(Sprite::Circle(1) == Sprite::Circle(2));
  EXPECT_FALSE(Sprite::Emoji("🐱", 1) == Sprite::Emoji("🐱", 2));
  EXPECT_TRUE(Sprite().empty());
}

TEST(Sprite, BadSourcesLogOneLineAndDrawNothing) {
  struct Case {
    const char* what;
    Sprite sprite;
    const char* mention;
  };
  const Case cases[] = {
      {"missing file", Sprite::Png("/nonexistent/cat.png"), "/nonexistent/cat.png"},
      {"broken svg", Sprite::Svg("<svg oops"), "<svg oops"},
      {"broken sized svg", Sprite::Svg("not svg at all", {1, 1}), "not svg at all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    enginetest::LogCatcher log;
    scene.world.Create("S").Add<SpriteRenderer>(engine::SpriteRendererSettings{.sprite = c.sprite});
    // Rendering twice while expecting one log line shows that a failed source is not reported
    // again in the next frame.
    scene.Render();
    scene.Render();
    // An ASSERT, because lines[0] is read right after it.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.mention), std::string::npos) << log.lines[0];
    EXPECT_TRUE(Near(scene.At({0, 0}), {0, 0, 255, 255}));
  }
}

TEST(Sprite, PngFileIsDrawnAtItsSize) {
  // 50 by 20 pixels become 0.5 by 0.2 units around the origin, so red ends at x = 0.25 and y =
  // 0.1. The probe at (0.2, 0.05) falls inside, the one at (0.3, 0) outside.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xffff0000);
  std::string path = testing::TempDir() + "/qq_sprite_test.png";
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
  Sprite png = Sprite::Png(path);
  EXPECT_NEAR(png.size().x, 0.5f, 1e-4);
  Scene scene;
  scene.world.Create("P").Add<SpriteRenderer>(engine::SpriteRendererSettings{.sprite = png});
  scene.Render();
  EXPECT_TRUE(Near(scene.At({0.2f, 0.05f}), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(scene.At({0.3f, 0}), {0, 0, 255, 255}));
}

TEST(Sprite, GradientAndOutlineAreRasterised) {
  Scene scene;
  engine::ShapeStyle style{
      .outline = Color::Hex(0x000000),
      .outlineWidth = 0.1f,
      .gradient = engine::Gradient{.from = Color::Hex(0xff0000), .to = Color::Hex(0x00ff00)}};
  scene.world.Create("G").Add<SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = Sprite::Rect({2, 4}, style)});
  scene.Render();
  // The box spans y from -2 to 2 and its outline takes the last 0.1, so probes at 1.7 see only the
  // gradient. At -1.7 it has run 0.3 / 4 = 7.5% of the height, which leaves red near 236.
  Rgba low = scene.At({0, -1.7f}), high = scene.At({0, 1.7f}), mid = scene.At({0, 0});
  EXPECT_GT(low.r, 200) << low;  // bottom: the gradient starts red
  EXPECT_GT(high.g, 200) << high;
  EXPECT_TRUE(Near(mid, {128, 128, 0, 255}, 24)) << mid;
  EXPECT_TRUE(Near(scene.At({0.97f, 0}), {0, 0, 0, 255}, 16));  // the outline, inside the box
  EXPECT_TRUE(Near(scene.At({1.05f, 0}), {0, 0, 255, 255}));
}

TEST(TextureCache, ARebuiltSceneHitsTheCache) {
  auto build = [](engine::World& world) {
    // Even i give the triangle and odd i the fish, so five objects share two different sprites.
    for (int i = 0; i < 5; ++i) {
      auto& e = world.Create({.name = "S", .position = {i - 2.0f, 0, 0}});
      e.Add<SpriteRenderer>(engine::SpriteRendererSettings{
          .sprite = i % 2 ? Sprite::Emoji("🐟")
                          : Sprite::Polygon({{-0.4f, -0.4f}, {0.4f, -0.4f}, {0, 0.4f}})});
    }
  };
  Scene scene;
  auto& cache = engine::TextureCache::Shared();
  build(scene.world);
  scene.Render();
  // The first render has to miss; resetting here leaves only the rebuilt scene in the figures.
  cache.ResetCounters();
  scene.world.ClearScene();
  scene.world.Create("Main Camera").Add<engine::Camera>();
  build(scene.world);
  scene.Render();
  EXPECT_EQ(cache.stats().misses, 0u);
  EXPECT_GE(cache.stats().hits, 5u);
}

// An emoji's size outlives its natural image, and a drawn size does not keep the natural image
// it was made from: the budget goes to the images that are drawn.
TEST(TextureCache, AnEmojisSizeNeedsNoImageOnceLearnt) {
  auto& cache = engine::TextureCache::Shared();
  // Images left by earlier tests would upset the count of two at the end.
  cache.Clear();
  engine::Bounds learnt = Sprite::Emoji("🦔").bounds();
  ASSERT_FALSE(learnt.empty());
  cache.SetBudget(0);  // only the newest image stays: a stand-in
  cache.Get("stand-in", 1, 1,
            [] { return SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888); });
  cache.SetBudget(32u << 20);
  cache.ResetCounters();
  Sprite again = Sprite::Emoji("🦔");
  EXPECT_NEAR(again.bounds().size.x, learnt.size.x, 1e-4);
  EXPECT_NEAR(again.bounds().size.y, learnt.size.y, 1e-4);
  EXPECT_EQ(cache.stats().misses, 0u);

  SDL_Surface* small = again.Image(40, 38);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->w, 40);
  auto natural = cache.NaturalSize(again.id());
  ASSERT_TRUE(natural);
  // The size is still known under this id, but no image of that size is held.
  EXPECT_EQ(cache.Find(again.id(), natural->first, natural->second), nullptr);
  EXPECT_EQ(cache.stats().images, 2u);  // the stand-in and the drawn size
}

TEST(TextureCache, EvictsLeastRecentlyUsedBeyondItsBudget) {
  // Room for exactly three images of 100 * 100 * 4 = 40,000 bytes.
  engine::TextureCache cache(3 * 100 * 100 * 4);
  int made = 0;
  auto make = [&made] {
    ++made;
    return SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  };
  // a, b and c are made, a is a hit and becomes the newest, d pushes out b, a hits again, and b is
  // made anew and pushes out c. That is five surfaces, with d, a and b left.
  for (const char* id : {"a", "b", "c", "a", "d", "a", "b"}) cache.Get(id, 100, 100, make);
  // "b" was the oldest when "d" came, so it had to be made again; "a" stayed.
  EXPECT_EQ(made, 5);
  EXPECT_EQ(cache.stats().images, 3u);
  EXPECT_LE(cache.stats().bytes, 3u * 100 * 100 * 4);
}

}  // namespace
