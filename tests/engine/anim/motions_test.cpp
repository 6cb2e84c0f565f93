/*
 * Checks the small motions laid over an entity's drawing: idle loops, the pop-in and the jolts.
 * They change the pose used for drawing and leave the logical position alone, so the tests compare
 * points passed through the drawn matrix with where they rest. The tests add motions to the thing
 * in a Stage, step the world and look at those points, and for the pop-in and jolts also at
 * whether the component has removed itself.
 */
#include "engine/anim/motions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "tests/engine/anim/anim_test_support.hpp"

namespace {
using animtest::Advance;
using animtest::kFrame;
using engine::Vec2;
using engine::Vec3;

// A 1 x 2 box standing at (1, 1): its feet are at local (0, -1).
struct Stage {
  engine::World world;
  engine::Entity& thing = world.Create({.name = "Thing", .position = {1, 1, 0}});
  Stage() {
    thing.Add<engine::SpriteRenderer>(
        engine::SpriteRendererSettings{.sprite = engine::Sprite::Rect({1, 2})});
  }
  // Where a local point of the thing is drawn.
  Vec2 Drawn(Vec2 local) {
    return thing.transform().DrawnMatrix().Point({local.x, local.y, 0}).xy();
  }
  // Measured between the top and the feet, so moving or turning the thing leaves it at 2 and a
  // change means stretching or squeezing.
  float DrawnHeight() { return (Drawn({0, 1}) - Drawn({0, -1})).Length(); }
};

struct IdleCase {
  std::string name;
  engine::IdleKind kind;
  bool feetStay;  // the point it stands on never moves
};

TEST(IdleMotion, MovesOnlyTheDrawingWithinItsAmountAndKeepsItsFootingWhereItStands) {
  const std::vector<IdleCase> cases = {{"Breathe", engine::IdleKind::Breathe, true},
                                       {"Bob", engine::IdleKind::Bob, false},
                                       {"Sway", engine::IdleKind::Sway, true},
                                       {"Blink", engine::IdleKind::Blink, false}};
  for (const IdleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    // The phase is fixed so that the run is the same each time.
    s.thing.Add<engine::IdleMotion>(engine::IdleMotionSettings{.kind = c.kind, .phase = 0});
    float moved = 0;
    for (int i = 0; i < 300; ++i) {  // five seconds: a full cycle of every kind
      s.world.Frame(kFrame);
      // The top of the box rests at (1, 2) in the world, and its feet at (1, 0).
      moved = std::max(moved, (s.Drawn({0, 1}) - Vec2{1, 2}).Length());
      if (c.feetStay) {
        EXPECT_LT((s.Drawn({0, -1}) - Vec2{1, 0}).Length(), 1e-4f);
      }
      // 65 % of 2 is 1.3, a change of 0.7, so the bound leaves a margin of 0.01.
      EXPECT_LT(std::abs(s.DrawnHeight() - 2), 0.71f);  // a blink squeezes to 65 %
    }
    EXPECT_GT(moved, 0.03f) << "the top of the drawing never moved";
    EXPECT_EQ(s.thing.transform().position(), (Vec3{1, 1, 0})) << "logic position moved";
  }
}

TEST(IdleMotion, HoldsStillWhileTheGameClockIsPausedAndNeighboursAreOutOfStep) {
  Stage s;
  auto& other = s.world.Create({.name = "Other", .position = {-1.3f, 0.4f, 0}});
  other.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = engine::Sprite::Rect({1, 2})});
  s.thing.Add<engine::IdleMotion>(engine::IdleMotionSettings{.kind = engine::IdleKind::Sway});
  other.Add<engine::IdleMotion>(engine::IdleMotionSettings{.kind = engine::IdleKind::Sway});
  Advance(s.world, 0.5);
  auto top = [](engine::Entity& e) { return e.transform().DrawnMatrix().Point({0, 1, 0}).x; };
  // Taking away each entity's own x leaves just the sway, which must differ between two things
  // with the same settings.
  EXPECT_NE(top(s.thing) - 1, top(other) + 1.3f);
  s.world.clock.scale = 0;
  float before = top(s.thing);
  // Frames keep running here, but with the clock scale at 0 no game time passes, so the drawing
  // must match exactly.
  Advance(s.world, 0.5);
  EXPECT_EQ(top(s.thing), before);
}

TEST(PopIn, GrowsFromNothingPastItsSizeAndSettlesExactlyThenLeaves) {
  Stage s;
  s.thing.Add<engine::PopIn>(engine::PopInSettings{.delay = 0.1, .duration = 0.24});
  // No frame has run yet, so the height must drop to zero as soon as the component is added.
  EXPECT_EQ(s.DrawnHeight(), 0) << "the first frame drawn must not show it at full size";
  // 0.08 s rounds to 5 frames, or 0.083 s, still inside the delay of 0.1 s.
  Advance(s.world, 0.08);
  EXPECT_EQ(s.DrawnHeight(), 0) << "still waiting for its turn";
  float tallest = 0;
  // These 16 frames bring the total to 0.35 s, just past the delay and duration of 0.34 s, so the
  // peak falls within the loop.
  for (int i = 0; i < 16; ++i) {
    s.world.Frame(kFrame);
    tallest = std::max(tallest, s.DrawnHeight());
  }
  EXPECT_GT(tallest, 2.05f) << "no overshoot";
  Advance(s.world, 0.1);
  EXPECT_FLOAT_EQ(s.DrawnHeight(), 2);
  EXPECT_EQ(s.thing.Get<engine::PopIn>(), nullptr);
  EXPECT_TRUE(s.thing.transform().pose.still);
}

TEST(Jolt, ShakeAndBounceEndAtRestAndARepeatRestartsTheOneAlreadyPlaying) {
  for (engine::JoltKind kind : {engine::JoltKind::Shake, engine::JoltKind::Bounce}) {
    Stage s;
    engine::Jolt::Play(s.thing, {.kind = kind});
    Advance(s.world, 0.2);
    EXPECT_GT((s.Drawn({0, 1}) - Vec2{1, 2}).Length(), 0.01f);
    engine::Jolt::Play(s.thing, {.kind = kind});
    EXPECT_EQ(s.thing.GetAll<engine::Jolt>().size(), 1u);
    // Since the first Play, 0.1 s more than the full duration has now passed, but since the second
    // one 0.1 s less. A jolt that is still there must therefore have started over; the next 0.2 s
    // take it past its new end.
    Advance(s.world, engine::Jolt::Duration(kind) - 0.1);
    EXPECT_NE(s.thing.Get<engine::Jolt>(), nullptr) << "the repeat did not start again";
    Advance(s.world, 0.2);
    EXPECT_EQ(s.thing.Get<engine::Jolt>(), nullptr);
    EXPECT_EQ(s.Drawn({0, 1}), (Vec2{1, 2}));
  }
}

TEST(PoseLayers, ComposeOnOneThingAndCarryItsChildrenAlong) {
  Stage s;
  auto& hat =
      s.world.Create({.name = "Hat", .parent = &s.thing.transform(), .position = {0, 1.2f, 0}});
  // The twin bobs with the same settings and phase but gets no jolt, so it shows where the bob
  // alone would put the thing.
  auto& twin = s.world.Create({.name = "Twin", .position = {1, 1, 0}});
  const engine::IdleMotionSettings bob{
      .kind = engine::IdleKind::Bob, .amount = 0.5f, .phase = 0.5f};
  s.thing.Add<engine::IdleMotion>(bob);
  twin.Add<engine::IdleMotion>(bob);
  engine::Jolt::Play(s.thing, {.kind = engine::JoltKind::Bounce});
  Advance(s.world, 0.2);
  float hatY = hat.transform().DrawnMatrix().Translation().y;
  // 1.2 is the hat's offset above the thing, and at least 0.1 more must come from the hop.
  EXPECT_GT(hatY, twin.transform().DrawnMatrix().Translation().y + 1.2f + 0.1f)
      << "the hop is not added to the bob, or the child is not carried";
  // The hat's logical position is still its parent's (1, 1) plus its own offset.
  EXPECT_EQ(hat.transform().position(), (Vec3{1, 2.2f, 0}));
  Advance(s.world, 0.5);  // the bounce is over: the bob alone is left
  EXPECT_FLOAT_EQ(s.thing.transform().pose.lift.y, twin.transform().pose.lift.y);
}

}  // namespace
