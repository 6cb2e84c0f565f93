#pragma once
// Splitting of polygons into convex pieces the simulation can use.
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// At most this many corners per convex piece.
constexpr int kMaxPieceCorners = 8;

// Twice the signed area; positive when counter-clockwise.
float SignedArea2(const std::vector<Vec2>& polygon);

// Convex, counter-clockwise pieces of at most kMaxPieceCorners corners covering a simple polygon
// given in any winding. Repeated and collinear corners are dropped; a polygon without area gives
// no piece. A self-crossing polygon is replaced by its convex hull (reported by `simple`).
std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> polygon, bool* simple = nullptr);

}  // namespace engine
