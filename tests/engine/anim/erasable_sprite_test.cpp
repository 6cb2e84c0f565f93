/*
 * Checks erasing a sprite with a round brush: how many pixels are left, where the brush bites and
 * what is drawn. The fixture builds a red sprite with an erasable copy and a brush entity carrying
 * an Eraser. Some tests move the brush and run frames, so the eraser does the work; others call
 * EraseSegment directly with world points. Sprites here have 100 pixels per unit, which is how the
 * pixel counts follow from the sizes.
 */
#include "engine/anim/erasable_sprite.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.hpp"
#include "engine/platform/driver.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/engine/anim/anim_test_support.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace {
using engine::ErasableSprite;
using engine::Eraser;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::SpriteRendererSettings;
using engine::Vec2;
using engine::Vec3;

// 100 x 100 pixels at 100 px per unit: the left half opaque, the right half fully transparent.
const char* kLeftHalfSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                           R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/></svg>)";

// Moves its entity to the primary pointer and erases only while the pointer is held.
class FollowPointer : public engine::Component {
 public:
  // Needs an Eraser on the same entity. The position is set before the eraser is switched on, and
  // on release the brush stays where it was with its eraser off.
  void OnUpdate() override {
    auto& input = world().Get<engine::Input>();
    bool held = input.PointerHeld();
    if (held) transform().SetPosition(input.PointerWorldPosition());
    entity().Get<Eraser>()->SetEnabled(held);
  }
};

struct ErasableFixture : ::testing::Test {
  // The world below is a reference into this scene, so the scene must be declared first.
  rendertest::Scene scene{720, 1280, rendertest::kBlue};
  engine::World& world = scene.world;

  // Drawn in red on the scene's blue background, so the drawing test can tell sprite from hole by
  // colour.
  ErasableSprite& Make(Sprite sprite, Vec3 at = {}, Vec3 euler = {}, Vec3 scale = {1, 1, 1},
                       bool flipX = false) {
    auto& e = world.Create({.name = "Dirt", .position = at, .euler = euler, .scale = scale});
    e.Add<SpriteRenderer>(
        SpriteRendererSettings{.sprite = sprite, .color = rendertest::kRed, .flipX = flipX});
    return e.Add<ErasableSprite>();
  }
  engine::Entity& MakeEraser(Vec2 at, float radius) {
    auto& e = world.Create({.name = "Brush", .position = at});
    e.Add<Eraser>(engine::EraserSettings{.radius = radius});
    return e;
  }
  // Moves the eraser from `from` to `to` in `frames` equal steps, one frame each.
  void Stroke(engine::Entity& eraser, Vec2 from, Vec2 to, int frames) {
    // One frame at the start point gives the stroke a place to begin, so a stroke runs one frame
    // more than `frames`. The last step has t = 1 and lands on `to`.
    eraser.transform().SetPosition(from);
    world.Frame(animtest::kFrame);
    for (int i = 1; i <= frames; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(frames);
      eraser.transform().SetPosition(from + (to - from) * t);
      world.Frame(animtest::kFrame);
    }
  }
};

TEST_F(ErasableFixture, StartsWholeAndCountsOnlyOpaquePixels) {
  auto& bar = Make(Sprite::Rect({1.6f, 0.4f}));
  auto& half = Make(Sprite::Svg(kLeftHalfSvg, {1, 1}), {0, 3});
  world.Frame(animtest::kFrame);
  EXPECT_EQ(bar.width(), 160);
  EXPECT_EQ(bar.height(), 40);
  // 1.6 x 0.4 units are 160 x 40 pixels, or 6400, all opaque.
  EXPECT_EQ(bar.initialPixels(), 160 * 40);
  EXPECT_FLOAT_EQ(bar.remainingFraction(), 1.0f);
  // The tolerance of 100 is one column of pixels along the edge between the two halves.
  EXPECT_NEAR(half.initialPixels(), 50 * 100, 100);
  EXPECT_FLOAT_EQ(half.remainingFraction(), 1.0f);
}

TEST_F(ErasableFixture, StrokeAcrossClearsToZeroHoweverFastItMoves) {
  // In a single frame the brush jumps from x = -1 to x = 1. Discs at the two ends would reach no
  // further in than -0.7 and 0.7, so clearing the bar requires erasing the whole path between
  // them. The radius of 0.3 also exceeds the bar's half height of 0.2, so one pass is enough.
  for (int frames : {40, 4, 1}) {
    SCOPED_TRACE("stroke over " + std::to_string(frames) + " frames");
    auto& bar = Make(Sprite::Rect({1.6f, 0.4f}), {0, 0});
    auto& brush = MakeEraser({-2, 0}, 0.3f);
    Stroke(brush, {-1.0f, 0}, {1.0f, 0}, frames);
    EXPECT_EQ(bar.remainingPixels(), 0);
    EXPECT_FLOAT_EQ(bar.remainingFraction(), 0.0f);
    // Equal totals mean a pixel passed over in several frames is counted once.
    EXPECT_EQ(brush.Get<Eraser>()->erasedPixels(), bar.initialPixels());
    world.Destroy(bar.entity());
    world.Destroy(brush);
    world.Frame(animtest::kFrame);
  }
}

TEST_F(ErasableFixture, PlayerDragClearsTheSprite) {
  auto& bar = Make(Sprite::Rect({1.6f, 0.4f}));
  // The brush starts well below the bar, so it has to follow the pointer to reach it.
  auto& brush = MakeEraser({0, -5}, 0.3f);
  brush.Add<FollowPointer>();
  engine::Driver driver(world, scene.platform);
  driver.Drag({-1.0f, 0}, {1.0f, 0}, 0.1);
  EXPECT_EQ(bar.remainingPixels(), 0);
}

TEST_F(ErasableFixture, PartialPassLeavesAFractionBetweenZeroAndOne) {
  auto& bar = Make(Sprite::Rect({1.6f, 0.4f}));
  auto& brush = MakeEraser({-2, 0}, 0.3f);
  Stroke(brush, {-1.0f, 0}, {0, 0}, 3);
  float left = bar.remainingFraction();
  EXPECT_GT(left, 0.0f);
  EXPECT_LT(left, 1.0f);
  // The brush stops at x = 0 and its round rim clears on average about 0.28 further. That leaves
  // roughly 0.52 of the 1.6 width, or 0.33, inside the tolerance.
  EXPECT_NEAR(left, 0.35f, 0.05f);  // the right half minus the brush's rim past the middle
  // Lifting the brush and putting it down elsewhere leaves no trail between the two places.
  brush.Get<Eraser>()->SetEnabled(false);
  world.Frame(animtest::kFrame);
  // A trail from the old place at the origin to here would cut through the right half of the bar
  // and lower the fraction.
  brush.transform().SetPosition({5, 5});
  brush.Get<Eraser>()->SetEnabled(true);
  world.Frame(animtest::kFrame);
  EXPECT_FLOAT_EQ(bar.remainingFraction(), left);
}

TEST_F(ErasableFixture, TransparentPixelsNeverCount) {
  auto& half = Make(Sprite::Svg(kLeftHalfSvg, {1, 1}));
  auto& brush = MakeEraser({2, 2}, 0.3f);
  // At x = 0.35 the brush reaches left to 0.05, just short of the opaque half, which ends at 0.
  Stroke(brush, {0.35f, -0.6f}, {0.35f, 0.6f}, 5);  // over the transparent half only
  EXPECT_FLOAT_EQ(half.remainingFraction(), 1.0f);
  EXPECT_EQ(brush.Get<Eraser>()->erasedPixels(), 0);
  // Here the brush spans x from -0.55 to 0.05 and runs past the top and bottom, so it covers the
  // opaque half including its corners.
  Stroke(brush, {-0.25f, -0.6f}, {-0.25f, 0.6f}, 5);  // then the opaque half
  EXPECT_EQ(half.remainingPixels(), 0);
}

// The brush works in world units on sprites that are moved, scaled, turned or mirrored.
TEST_F(ErasableFixture, BrushFollowsTheSpritesPlacement) {
  struct Case {
    const char* name;
    Vec3 at, euler, scale;
    bool flipX;
    Vec2 opaqueSide;  // a world point inside the opaque half
  } cases[] = {
      {"plain", {0, 0}, {}, {1, 1, 1}, false, {-0.25f, 0}},
      {"moved", {1, 2}, {}, {1, 1, 1}, false, {0.75f, 2}},
      {"scaled", {0, 0}, {}, {2, 2, 1}, false, {-0.5f, 0}},
      {"turned 90", {0, 0}, {0, 0, 90}, {1, 1, 1}, false, {0, -0.25f}},
      {"mirrored", {0, 0}, {}, {1, 1, 1}, true, {0.25f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& half = Make(Sprite::Svg(kLeftHalfSvg, {1, 1}), c.at, c.euler, c.scale, c.flipX);
    Vec2 center = c.at.xy();
    // The same distance on the other side of the centre; for the moved sprite, (0.75, 2) becomes
    // (1.25, 2).
    Vec2 clearSide = center - (c.opaqueSide - center);
    EXPECT_EQ(half.EraseSegment(clearSide, clearSide, 0.15f), 0);
    // A segment whose ends coincide erases one disc. It lies wholly inside the opaque half, so its
    // full area should be counted.
    int cleared = half.EraseSegment(c.opaqueSide, c.opaqueSide, 0.15f);
    // A disc of radius 0.15 world units, in pixels of the copy.
    float pixelsPerWorld = 100 / c.scale.x;
    // About 707 pixels at scale 1. At scale 2 a world unit covers 50 pixels of the copy, so the
    // same brush clears about 177.
    float disc = engine::kPi * 0.15f * 0.15f * pixelsPerWorld * pixelsPerWorld;
    EXPECT_NEAR(cleared, disc, disc * 0.05f);
    world.Destroy(half.entity());
    world.Frame(animtest::kFrame);
  }
}

TEST_F(ErasableFixture, DrawsTheErasedCopyInPlaceOfTheSprite) {
  auto& bar = Make(Sprite::Rect({1.6f, 0.4f}));
  auto& source = *bar.entity().Get<SpriteRenderer>();
  world.Frame(animtest::kFrame);
  // The original renderer is switched off while the copy is shown; otherwise the whole sprite
  // would still be visible through the holes.
  EXPECT_FALSE(source.enabled());
  scene.Render();
  EXPECT_TRUE(rendertest::Near(scene.At({-0.5f, 0}), {255, 0, 0, 255})) << scene.At({-0.5f, 0});
  bar.EraseSegment({-0.5f, 0}, {-0.5f, 0}, 0.1f);
  scene.Render();
  EXPECT_TRUE(rendertest::Near(scene.At({-0.5f, 0}), {0, 0, 255, 255})) << scene.At({-0.5f, 0});
  EXPECT_TRUE(rendertest::Near(scene.At({0.5f, 0}), {255, 0, 0, 255}));

  bar.Reset();
  EXPECT_FLOAT_EQ(bar.remainingFraction(), 1.0f);
  scene.Render();
  EXPECT_TRUE(rendertest::Near(scene.At({-0.5f, 0}), {255, 0, 0, 255}));

  // Disabling the component hands drawing back to the original renderer.
  bar.SetEnabled(false);
  EXPECT_TRUE(source.enabled());
}

TEST_F(ErasableFixture, WithoutASpriteRendererNothingBreaks) {
  auto& e = world.Create("Bare");
  auto& erasable = e.Add<ErasableSprite>();
  world.Frame(animtest::kFrame);
  EXPECT_EQ(erasable.initialPixels(), 0);
  // With no pixels to start from, the fraction is 0 and not the result of dividing zero by zero.
  EXPECT_FLOAT_EQ(erasable.remainingFraction(), 0.0f);
  EXPECT_EQ(erasable.EraseSegment({0, 0}, {1, 0}, 0.5f), 0);
  scene.Render();
}

}  // namespace
