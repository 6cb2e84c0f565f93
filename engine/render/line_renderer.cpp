/*
 * Turns a list of points into triangles: a rectangle for each segment and discs that round the
 * joins and ends. Draw asks Triangles for the mesh at the context's scale and hands it over in one
 * colour, so the overlaps between rectangles and discs lie within a single call. Triangles works
 * in world space, while LocalBounds takes the same points back to local space.
 */
#include "engine/render/line_renderer.hpp"

#include "engine/core/transform.hpp"

namespace engine {
namespace {

// A disc of `radius` around `c`, with enough segments to look round at its size in pixels.
void AddDisc(std::vector<Vec2>& out, Vec2 c, float radius, float pixelsPerUnit) {
  float px = radius * pixelsPerUnit;
  // A radius of 0.05 at 100 pixels per unit is 5 pixels and gets 7 segments; tiny discs keep 6 and
  // huge ones stop at 48.
  int segments = std::clamp(static_cast<int>(px * 1.5f), 6, 48);
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    out.push_back(c);
    out.push_back(c + Vec2{std::cos(a0), std::sin(a0)} * radius);
    out.push_back(c + Vec2{std::cos(a1), std::sin(a1)} * radius);
  }
}

void AddSegment(std::vector<Vec2>& out, Vec2 a, Vec2 b, float half) {
  Vec2 d = (b - a).Normalized();
  if (d == Vec2{}) return;
  Vec2 n{-d.y * half, d.x * half};
  out.insert(out.end(), {a + n, b + n, b - n, a + n, b - n, a - n});
}

}  // namespace

LineRenderer::LineRenderer(LineRendererSettings s)
    : points(std::move(s.points)),
      width(s.width),
      color(s.color),
      worldSpace(s.worldSpace),
      loop(s.loop),
      roundEnds(s.roundEnds) {
  sortingOrder = s.sortingOrder;
}

Bounds LineRenderer::LocalBounds() const {
  if (points.empty()) return {};
  Mat4 toLocal = worldSpace ? transform().WorldMatrix().Inverse() : Mat4{};
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec3 p : points) {
    Vec2 q = toLocal.Point(p).xy();
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  float pad = width / 2;
  return {(lo + hi) / 2, hi - lo + Vec2{2 * pad, 2 * pad}};
}

std::vector<Vec2> LineRenderer::Triangles(float pixelsPerUnit) const {
  std::vector<Vec2> out;
  if (points.empty() || width <= 0) return out;
  Mat4 toWorld = worldSpace ? Mat4{} : transform().WorldMatrix();
  std::vector<Vec2> p;
  p.reserve(points.size());
  for (Vec3 q : points) p.push_back(toWorld.Point(q).xy());
  float half = width / 2;
  size_t n = p.size();
  // The empty list has already returned, so n - 1 cannot wrap. A loop needs three points, since
  // with two it would lay the same segment twice.
  size_t segments = loop && n > 2 ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) AddSegment(out, p[i], p[(i + 1) % n], half);
  for (size_t i = 0; i < n; ++i) {
    bool end = !(loop && n > 2) && (i == 0 || i == n - 1);
    if (!end || roundEnds || n == 1) AddDisc(out, p[i], half, pixelsPerUnit);
  }
  return out;
}

void LineRenderer::Draw(RenderContext& context) {
  if (color.a <= 0) return;
  context.DrawTriangles(Triangles(context.pixelsPerUnit()), color);
}

}  // namespace engine
