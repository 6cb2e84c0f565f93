/*
 * Checks the shapes colliders end up with, by reading their sizes and by probing points just
 * inside and just outside the expected edges. A collider given no size takes it from the drawn
 * bounds on its entity, through the Drawn component, and picks them up later if they are still
 * empty. The last tests call ConvexPieces directly and compare the total area of the pieces with
 * that of the outline.
 */
#include "engine/physics/collider.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "../core/test_support.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/convex.hpp"
#include "engine/physics/physics.hpp"
#include "physics_test_support.hpp"

namespace {
using namespace engine;
using physicstest::Drawn;
using physicstest::kStep;

// Drawn bounds centred at (0.5, 0), 2 x 1 local units, on an entity scaled (2, 3): the drawn
// footprint spans x -1 .. 3 and y -1.5 .. 1.5.
struct FitCase {
  const char* name;
  // Adds a collider without a size, so that it has to fit itself to the drawn bounds.
  std::function<Collider&(Entity&)> add;
};

class FitsBounds : public testing::TestWithParam<FitCase> {};

TEST_P(FitsBounds, SizedFromTheDrawnBoundsTimesScale) {
  World world;
  auto& e = world.Create({.name = "Card", .scale = {2, 3, 1}});
  e.Add<Drawn>(Bounds{{0.5f, 0}, {2, 1}});
  Collider& collider = GetParam().add(e);
  auto& physics = world.Get<Physics>();
  // The points lie 0.1 inside the edges of the footprint, and those of the next loop 0.1 outside.
  // Both colliders therefore have to apply the scale to the size and also to the centre, which
  // moves from 0.5 to 1.
  for (Vec2 in : {Vec2{-0.9f, 0}, Vec2{2.9f, 1.4f}, Vec2{1, -1.4f}})
    EXPECT_EQ(physics.OverlapPoint(in), &collider) << in.x << "," << in.y;
  for (Vec2 out : {Vec2{-1.1f, 0}, Vec2{3.1f, 0}, Vec2{1, 1.6f}})
    EXPECT_EQ(physics.OverlapPoint(out), nullptr) << out.x << "," << out.y;
}

INSTANTIATE_TEST_SUITE_P(
    Collider, FitsBounds,
    testing::Values(FitCase{"Box", [](Entity& e) -> Collider& { return e.Add<BoxCollider>(); }},
                    FitCase{"Polygon",
                            [](Entity& e) -> Collider& { return e.Add<PolygonCollider>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Collider, FittedBoxKeepsLocalSizeAndGivenOffset) {
  World world;
  auto& e = world.Create({.name = "Label", .scale = {2, 2, 1}});
  e.Add<Drawn>(Bounds{{0, 1}, {3, 1}});
  auto& box = e.Add<BoxCollider>(BoxColliderSettings{.offset = {1, 0}});
  // The size stays in local units; the entity's scale of 2 is not multiplied into it.
  EXPECT_EQ(box.size(), (Vec2{3, 1}));
  // The given offset is added to the centre of the bounds: (0, 1) + (1, 0) = (1, 1).
  EXPECT_EQ(box.offset(), (Vec2{1, 1}));
  auto& given = world.Create("Given");
  given.Add<Drawn>(Bounds{{0, 0}, {3, 3}});
  EXPECT_EQ(given.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}}).size(), (Vec2{1, 1}));
}

TEST(Collider, CircleFitsHalfTheLargerSide) {
  World world;
  auto& e = world.Create({.name = "Ball", .scale = {2, 2, 1}});
  e.Add<Drawn>(Bounds{{0, 0}, {1, 0.5f}});
  auto& circle = e.Add<CircleCollider>();
  // The larger side is 1, so the local radius is 0.5, and the scale of 2 makes it 1 in the world.
  EXPECT_EQ(circle.radius(), 0.5f);
  EXPECT_TRUE(circle.OverlapPoint({0, 0.95f}));
  // This point is 1.06 from the centre, outside the circle but inside a square of the same width.
  EXPECT_FALSE(circle.OverlapPoint({0.75f, 0.75f}));
}

TEST(Collider, FitsOnceSomethingIsDrawn) {
  World world;
  auto& e = world.Create("Late");
  auto& box = e.Add<BoxCollider>();
  EXPECT_EQ(box.size(), (Vec2{1, 1}));  // stands in until there is something to fit
  auto& drawn = e.Add<Drawn>();         // empty bounds: not loaded yet
  world.Frame(kStep);
  EXPECT_EQ(box.size(), (Vec2{1, 1}));
  // The bounds change without any call to the collider, so the next frame has to notice them.
  drawn.bounds_ = {{0, 0}, {4, 2}};
  world.Frame(kStep);
  EXPECT_EQ(box.size(), (Vec2{4, 2}));
  EXPECT_TRUE(box.OverlapPoint({1.9f, 0.9f}));
}

TEST(Collider, ConcaveOutlineKeepsItsNotch) {
  World world;
  // An L: a 2 x 2 square missing its top-right quarter, given clockwise.
  auto& e = world.Create("L");
  // The notch is the square from (1, 1) to (2, 2). A convex hull of these corners would cover part
  // of it.
  auto& l = e.Add<PolygonCollider>(
      PolygonColliderSettings{.points = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}});
  EXPECT_TRUE(l.OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(l.OverlapPoint({1.5f, 0.5f}));
  EXPECT_FALSE(l.OverlapPoint({1.5f, 1.5f}));
  l.SetPoints({{0, 0}, {1, 0}, {1, 1}});
  world.Frame(kStep);
  // The new triangle replaces the L entirely: this point was inside the old outline.
  EXPECT_FALSE(l.OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(l.OverlapPoint({0.9f, 0.1f}));
}

TEST(Collider, ShapeWithoutAreaIsReportedAndLeftOut) {
  enginetest::LogCatcher log;
  World world;
  // Three points on one line enclose nothing; the box below has a height of 0.
  auto& line = world.Create("Line").Add<PolygonCollider>(
      PolygonColliderSettings{.points = {{0, 0}, {1, 1}, {2, 2}}});
  auto& flat = world.Create("Flat").Add<BoxCollider>(BoxColliderSettings{.size = {1, 0}});
  world.Frame(kStep);
  EXPECT_FALSE(line.simulated());
  EXPECT_FALSE(flat.simulated());
  // One message for each faulty shape. The count is checked again after another frame, so messages
  // must not repeat while a fault lasts.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("'Line' has no area"), std::string::npos) << log.lines[0];
  // Scaled to nothing (popping in from scale 0) is not a fault, and grows back.
  auto& pop = world.Create({.name = "Pop", .scale = {0, 0, 1}});
  auto& box = pop.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}});
  pop.transform().localScale = {1, 1, 1};
  world.Frame(kStep);
  EXPECT_TRUE(box.OverlapPoint({0.4f, 0.4f}));
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST(ConvexPieces, SplitsIntoUsablePieces) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    float area2;  // twice the area covered
  };
  std::vector<Vec2> circle;
  // Corners every 18 degrees, counterclockwise, on a circle of radius 1. Twice the area is 20 *
  // sin(18 degrees), about 6.18.
  for (int i = 0; i < 20; ++i) circle.push_back({std::cos(i * kPi / 10), std::sin(i * kPi / 10)});
  float circleArea2 = SignedArea2(circle);
  for (const Case& c :
       {Case{"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2},
        Case{"repeated and collinear corners",
             {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
             2},
        Case{"twenty corners", circle, circleArea2}, Case{"two points", {{0, 0}, {1, 1}}, 0}}) {
    float covered = 0;
    for (auto& piece : ConvexPieces(c.outline)) {
      EXPECT_LE(piece.size(), static_cast<size_t>(kMaxPieceCorners)) << c.name;
      // A positive signed area means counterclockwise corners, which must hold even for the square
      // given clockwise.
      EXPECT_GT(SignedArea2(piece), 0) << c.name;
      covered += SignedArea2(piece);
    }
    // The sum catches lost or doubled parts: the unit square must give 2 however it is cut, and
    // two points must give no area.
    EXPECT_NEAR(covered, c.area2, 1e-4f) << c.name;
  }
}

TEST(ConvexPieces, SelfCrossingOutlineFallsBackToItsHull) {
  // Starts as true so that the check for false proves that the call wrote to it.
  bool simple = true;
  // A bow tie.
  auto pieces = ConvexPieces({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, &simple);
  float covered = 0;
  for (auto& p : pieces) covered += SignedArea2(p);
  EXPECT_FALSE(simple);
  // The hull is the 2 x 2 square, twice whose area is 8. The signed area of the outline itself is
  // 0, because its two halves cancel out.
  EXPECT_NEAR(covered, 8, 1e-4f);
}

}  // namespace
