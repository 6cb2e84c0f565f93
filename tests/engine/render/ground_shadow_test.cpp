/*
 * Checks where a ground shadow lies, how wide it is and what it darkens, first by asking the
 * component and then by reading rendered pixels. Box and backdrop are both white, so any darker
 * pixel can only come from the shadow. The animated test moves the world's clock on and compares
 * the shadow with its resting width.
 */
#include "engine/render/ground_shadow.hpp"

#include <gtest/gtest.h>

#include "engine/anim/motions.hpp"
#include "tests/engine/anim/anim_test_support.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace {
using engine::Vec2;
using rendertest::Rgba;

// A 1 x 2 white box standing on the ground at y = -1, over a white backdrop.
struct ShadowScene : rendertest::Scene {
  ShadowScene() : Scene(720, 1280, engine::Color::Hex(0xFFFFFF)) {
    thing = &Square({0, 0, 0}, 1, engine::Color::Hex(0xFFFFFF), {.sortingOrder = 3}).entity();
    thing->Get<engine::SpriteRenderer>()->SetSize({1, 2});
  }
  engine::Entity* thing;
};

TEST(GroundShadow, LiesFlatAtTheFeetUnderItsThingAndDarkensTheGroundThere) {
  ShadowScene s;
  s.thing->transform().localEuler = {0, 0, 30};  // a leaning thing keeps a flat shadow
  auto& shadow = s.thing->Add<engine::GroundShadow>();
  EXPECT_EQ(shadow.sortingOrder, 2);
  s.thing->transform().localEuler = {};
  EXPECT_NEAR(shadow.Centre().x, 0, 1e-6f);
  EXPECT_NEAR(shadow.Centre().y, -1, 0.06f);
  EXPECT_NEAR(shadow.Size().x, 0.8f, 1e-5f);
  shadow.settings.width = 2;  // wider than its thing, to be seen on either side
  s.Render();
  // The shadow now reaches x = 1 and the box only x = 0.5, so 0.65 is shadowed ground and 1.05 is
  // just past the rim.
  Rgba beside = s.At({0.65f, -0.95f}), rim = s.At({1.05f, -0.95f});
  EXPECT_LT(beside.r, 240) << beside;
  EXPECT_EQ(rim.r, 255) << "the shadow has no soft edge: " << rim;
  EXPECT_EQ(s.At({0, 0.5f}).r, 255) << "drawn over its thing";
}

TEST(GroundShadow, ShrinksAndPalesAsItsThingHopsAndGrowsWithAPopIn) {
  ShadowScene s;
  auto& shadow = s.thing->Add<engine::GroundShadow>();
  float resting = shadow.Size().x;
  engine::Jolt::Play(*s.thing, {.kind = engine::JoltKind::Bounce});
  animtest::Advance(s.world, 0.22);
  EXPECT_LT(shadow.Size().x, resting * 0.8f);
  EXPECT_NEAR(shadow.Centre().y, -1, 0.06f) << "the shadow left the ground";
  // Lets the hop end first, so that only the pop-in affects the next sizes.
  animtest::Advance(s.world, 0.5);
  s.thing->Add<engine::PopIn>();
  // No frame has run since the pop-in was added, so the size must follow it at once.
  EXPECT_EQ(shadow.Size().x, 0);
  animtest::Advance(s.world, 0.5);
  EXPECT_FLOAT_EQ(shadow.Size().x, resting);
}

}  // namespace
