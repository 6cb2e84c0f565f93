/*
 * Turns a corner list into counter-clockwise convex pieces of limited size. ConvexPieces cleans
 * the outline first, then picks a route: a self-crossing outline becomes its hull, a convex one is
 * fanned directly, and the rest is ear-clipped, with the hull standing in when clipping gets
 * stuck. The order matters, as the fan and the ear clipping expect a counter-clockwise outline.
 */
#include "engine/physics/convex.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kWeld = 0.005f;    // corners closer than this are one corner (world units)
constexpr float kFlat = 1e-7f;     // |cross| below this is a straight corner
constexpr float kMinArea = 1e-6f;  // twice the area of a usable piece

float Turn(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - b); }

std::vector<Vec2> Cleaned(const std::vector<Vec2>& in) {
  std::vector<Vec2> out;
  for (Vec2 p : in)
    if (std::isfinite(p.x) && std::isfinite(p.y) &&
        (out.empty() || Distance(out.back(), p) > kWeld))
      out.push_back(p);
  while (out.size() > 1 && Distance(out.front(), out.back()) <= kWeld) out.pop_back();
  // Removing a corner changes the turn at its neighbours, and after the erase ++i steps over the
  // next one, so passes repeat until one removes nothing.
  for (bool removed = true; removed && out.size() >= 3;) {
    removed = false;
    for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      size_t n = out.size();
      if (std::fabs(Turn(out[(i + n - 1) % n], out[i], out[(i + 1) % n])) < kFlat) {
        out.erase(out.begin() + static_cast<long>(i));
        removed = true;
      }
    }
  }
  return out;
}

// Left turns alone would also pass a pentagram, so self-crossing outlines must be sorted out
// beforehand.
bool IsConvex(const std::vector<Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    if (Turn(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0) return false;
  return true;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Turn(c, d, a), d2 = Turn(c, d, b), d3 = Turn(a, b, c), d4 = Turn(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesItself(const std::vector<Vec2>& p) {
  size_t n = p.size();
  // Edges that share a corner are skipped: k starts at i + 2, and the modulo test drops the last
  // edge against the first.
  for (size_t i = 0; i < n; ++i)
    for (size_t k = i + 2; k < n; ++k)
      if ((k + 1) % n != i && SegmentsCross(p[i], p[(i + 1) % n], p[k], p[(k + 1) % n]))
        return true;
  return false;
}

// The border counts as inside, so a corner lying on the cut line also blocks an ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; false when no ear is left to cut.
bool Triangulate(std::vector<Vec2> p, std::vector<std::vector<Vec2>>& out) {
  while (p.size() > 3) {
    size_t n = p.size();
    bool cut = false;
    for (size_t i = 0; i < n && !cut; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Turn(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k)
        if (k != i && k != (i + 1) % n && k != (i + n - 1) % n && InTriangle(p[k], a, b, c))
          empty = false;
      if (!empty) continue;
      // A sliver gives no piece, but its corner still has to go for the loop to advance.
      if (std::fabs(Turn(a, b, c)) > kMinArea) out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      cut = true;
    }
    if (!cut) return false;
  }
  if (SignedArea2(p) > kMinArea) out.push_back(p);
  return true;
}

// Monotone chain: the lower side is built left to right, then the upper side back. The start comes
// out twice and the resize drops it. p must not be empty.
std::vector<Vec2> Hull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

// A convex polygon cut into fans of at most kMaxPieceCorners corners.
void SplitConvex(const std::vector<Vec2>& p, std::vector<std::vector<Vec2>>& out) {
  // Pieces share p[0] and the corner where they meet: 10 corners with a limit of 8 give 0 to 7,
  // then 0, 7, 8 and 9.
  for (size_t start = 1; start + 1 < p.size(); start += kMaxPieceCorners - 2) {
    std::vector<Vec2> piece{p[0]};
    for (size_t i = start; i < p.size() && piece.size() < kMaxPieceCorners; ++i)
      piece.push_back(p[i]);
    if (piece.size() >= 3 && SignedArea2(piece) > kMinArea) out.push_back(piece);
  }
}

}  // namespace

float SignedArea2(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a;
}

std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> polygon, bool* simple) {
  if (simple) *simple = true;
  std::vector<Vec2> p = Cleaned(polygon);
  std::vector<std::vector<Vec2>> out;
  // Comes before the area test, since the two loops of a figure eight can cancel to zero area.
  if (p.size() >= 4 && CrossesItself(p)) {
    if (simple) *simple = false;
    SplitConvex(Hull(p), out);
    return out;
  }
  if (p.size() < 3 || std::fabs(SignedArea2(p)) <= kMinArea) return out;
  if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());
  if (IsConvex(p)) {
    SplitConvex(p, out);
    return out;
  }
  if (Triangulate(p, out)) return out;
  out.clear();  // numerically too thin to cut; its hull is the closest usable shape
  if (simple) *simple = false;
  SplitConvex(Hull(p), out);
  return out;
}

}  // namespace engine
