#include "engine/render/flat_shape.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/blend.hpp"

namespace engine {
namespace {

constexpr int kSamples = 5;  // sample rows a pixel row

// Where one box crosses the sample rows of a pixel row.
struct RowSpans {
  std::array<float, kSamples> left{}, right{};  // equal where a sample misses the box
  bool any = false;
  float minLeft = 0, maxLeft = 0, minRight = 0, maxRight = 0;
};

bool SpanAt(const RoundBox& b, float y, float& left, float& right) {
  if (y < b.y0 || y >= b.y1 || b.x1 <= b.x0) return false;
  float t = 0;
  if (b.ry > 0 && y < b.y0 + b.ry) t = (b.y0 + b.ry - y) / b.ry;
  if (b.ry > 0 && y > b.y1 - b.ry) t = (y - (b.y1 - b.ry)) / b.ry;
  float dx = t > 0 ? b.rx * (1 - std::sqrt(std::max(0.0f, 1 - t * t))) : 0;
  left = b.x0 + dx, right = b.x1 - dx;
  return right > left;
}

RowSpans SpansOf(const RoundBox& b, int y) {
  RowSpans s;
  for (int k = 0; k < kSamples; ++k) {
    float l, r;
    if (!SpanAt(b, static_cast<float>(y) + (k + 0.5f) / kSamples, l, r)) continue;
    s.left[k] = l, s.right[k] = r;
    if (!s.any) s.minLeft = s.maxLeft = l, s.minRight = s.maxRight = r;
    s.minLeft = std::min(s.minLeft, l), s.maxLeft = std::max(s.maxLeft, l);
    s.minRight = std::min(s.minRight, r), s.maxRight = std::max(s.maxRight, r);
    s.any = true;
  }
  return s;
}

bool SameBox(const RoundBox& a, const RoundBox& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.rx == b.rx &&
         a.ry == b.ry;
}

bool SameSpans(const std::array<RowSpans, 3>& a, const std::array<RowSpans, 3>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].any != b[i].any || a[i].left != b[i].left || a[i].right != b[i].right) return false;
  return true;
}

// The part of pixel column x that the box covers, 0..1.
float Cover(const RowSpans& s, int x) {
  if (!s.any) return 0;
  float fx = static_cast<float>(x), c = 0;
  for (int k = 0; k < kSamples; ++k)
    c += std::max(0.0f, std::min(s.right[k], fx + 1) - std::max(s.left[k], fx));
  return c / kSamples;
}

struct Straight {
  float a, r, g, b;
};

Straight Unpack(uint32_t c) {
  return {static_cast<float>(c >> 24) / 255, static_cast<float>(c >> 16 & 255),
          static_cast<float>(c >> 8 & 255), static_cast<float>(c & 255)};
}

uint32_t Byte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// The stroke's cover over the fill's, as one straight-alpha pixel.
uint32_t Mix(float fillCover, float strokeCover, const Straight& f, const Straight& s) {
  float af = fillCover * f.a, as = strokeCover * s.a;
  float a = as + af * (1 - as);
  if (a <= 0) return 0;
  float kf = af * (1 - as) / a, ks = as / a;
  return Byte(a * 255) << 24 | Byte(f.r * kf + s.r * ks) << 16 | Byte(f.g * kf + s.g * ks) << 8 |
         Byte(f.b * kf + s.b * ks);
}

struct Band {
  int from, to;  // pixel columns [from, to)
};

uint32_t Argb(Color c, Color tint) {
  auto byte = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return byte(c.a * tint.a) << 24 | byte(c.r * tint.r) << 16 | byte(c.g * tint.g) << 8 |
         byte(c.b * tint.b);
}

// The box inset by `by` local units on every side, its corners of radius `radius`.
RoundBox Inset(float x, float y, float w, float h, Vec2 perUnit, float by, float radius,
               bool ellipse) {
  RoundBox b{
      x + by * perUnit.x, y + by * perUnit.y, x + w - by * perUnit.x, y + h - by * perUnit.y, 0, 0};
  float halfW = std::max(0.0f, b.x1 - b.x0) / 2, halfH = std::max(0.0f, b.y1 - b.y0) / 2;
  if (ellipse) {
    b.rx = halfW, b.ry = halfH;
  } else {
    b.rx = std::min(std::max(radius, 0.0f) * perUnit.x, halfW);
    b.ry = std::min(std::max(radius, 0.0f) * perUnit.y, halfH);
  }
  return b;
}

}  // namespace

FlatPaint Place(const FlatShape& s, float x, float y, float w, float h, Color tint) {
  Vec2 perUnit{w / s.size.x, h / s.size.y};
  bool outlined = s.outlineWidth > 0 && s.outline.a > 0;
  float in = outlined ? s.outlineWidth / 2 : 0;
  // The path runs half the outline inside the edge; the outline covers `in` on either side.
  float radius = std::max(0.0f, s.radius - in);
  FlatPaint p;
  p.inner = Inset(x, y, w, h, perUnit, in, radius, s.ellipse);
  p.outer = outlined ? Inset(x, y, w, h, perUnit, 0, radius + in, s.ellipse) : p.inner;
  p.hole = outlined ? Inset(x, y, w, h, perUnit, 2 * in, radius - in, s.ellipse) : p.inner;
  p.fill = Argb(s.fill, tint);
  p.stroke = outlined ? Argb(s.outline, tint) : 0;
  return p;
}

SDL_Rect FlatBounds(const FlatPaint& p) {
  int x0 = static_cast<int>(std::floor(p.outer.x0)), y0 = static_cast<int>(std::floor(p.outer.y0));
  int x1 = static_cast<int>(std::ceil(p.outer.x1)), y1 = static_cast<int>(std::ceil(p.outer.y1));
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// The outer, inner and hole spans of row `y` (the hole's only when the shape is stroked).
std::array<RowSpans, 3> RowOf(const FlatPaint& p, int y) {
  const bool stroked = (p.stroke >> 24) != 0;
  RowSpans outer = SpansOf(p.outer, y);
  RowSpans inner = SameBox(p.inner, p.outer) ? outer : SpansOf(p.inner, y);
  return {outer, inner, stroked ? SpansOf(p.hole, y) : RowSpans{}};
}

// FlatRow with the row's spans worked out.
void PaintRow(const FlatPaint& p, const std::array<RowSpans, 3>& spans, int x0, int x1,
              uint32_t* out) {
  const bool stroked = (p.stroke >> 24) != 0;
  const Straight fill = Unpack(p.fill), stroke = Unpack(p.stroke);
  // Named references, not a structured binding: the lambdas below capture them.
  const RowSpans &outer = spans[0], &inner = spans[1], &hole = spans[2];
  if (!outer.any) return;
  int from = std::max(x0, static_cast<int>(std::floor(outer.minLeft)));
  x1 = std::min(x1, static_cast<int>(std::ceil(outer.maxRight)));
  if (x1 <= from) return;
  out += from - x0;
  x0 = from;
  // Between the columns where an edge crosses, every pixel has the same cover.
  std::array<Band, 6> bands;
  size_t count = 0;
  for (const RowSpans* s : {&outer, &inner, &hole}) {
    if (!s->any) continue;
    bands[count++] = {static_cast<int>(std::floor(s->minLeft)),
                      static_cast<int>(std::ceil(s->maxLeft))};
    bands[count++] = {static_cast<int>(std::floor(s->minRight)),
                      static_cast<int>(std::ceil(s->maxRight))};
  }
  for (size_t i = 1; i < count; ++i)  // a few bands: sorted in place
    for (size_t j = i; j > 0 && bands[j].from < bands[j - 1].from; --j)
      std::swap(bands[j], bands[j - 1]);
  // Unstroked, a pixel is the fill's colour at the fill's cover: Mix with no stroke.
  auto pixel = [&](int x) {
    float covered = Cover(inner, x);
    if (stroked) return Mix(covered, Cover(outer, x) - Cover(hole, x), fill, stroke);
    float a = covered * fill.a;
    return a <= 0 ? 0u : Byte(a * 255) << 24 | (p.fill & 0xFFFFFF);
  };
  int x = x0;
  auto runTo = [&](int end) {
    end = std::min(end, x1);
    if (x < end) std::fill(out + (x - x0), out + (end - x0), pixel(x));
    x = std::max(x, end);
  };
  for (size_t i = 0; i < count; ++i) {
    Band b = bands[i];
    runTo(b.from);
    for (; x < std::min(b.to, x1); ++x) out[x - x0] = pixel(x);
  }
  runTo(x1);
}

// Pixels of one colour in a row worth a fill of their own rather than a blend pixel by pixel.
constexpr int kMinFill = 16;

// A painted row over `out`: one-colour stretches (a shape's middle) as fills, the rest (its
// edges) pixel by pixel; the same pixels as BlendRow gives.
void BlendPainted(const uint32_t* row, uint32_t* out, int n) {
  int mixed = 0;  // start of the stretch not yet blended
  for (int x = 0; x < n;) {
    int same = 1;
    while (x + same < n && row[x + same] == row[x]) ++same;
    if (same >= kMinFill) {
      BlendRow(row + mixed, out + mixed, x - mixed);
      if ((row[x] >> 24) == 255)
        std::fill(out + x, out + x + same, row[x]);
      else if (row[x] >> 24)
        BlendColorRow(row[x], out + x, same);
      mixed = x + same;
    }
    x += same;
  }
  BlendRow(row + mixed, out + mixed, n - mixed);
}

}  // namespace

void FlatRow(const FlatPaint& p, int y, int x0, int x1, uint32_t* out) {
  PaintRow(p, RowOf(p, y), x0, x1, out);
}

bool FillFlat(const FlatPaint& p, const SDL_Rect& clip, SDL_Surface& frame) {
  if (frame.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&frame) || !frame.pixels)
    return false;
  SDL_Rect whole{0, 0, frame.w, frame.h}, box, r;
  box = FlatBounds(p);
  if (!SDL_IntersectRect(&box, &clip, &r) || !SDL_IntersectRect(&r, &whole, &r)) return true;
  std::vector<uint32_t> row(static_cast<size_t>(r.w));
  std::array<RowSpans, 3> last{};
  for (int y = r.y; y < r.y + r.h; ++y) {
    PrefetchRows(frame, y, r.y, r.y + r.h, r.x, r.x + r.w);
    // The straight middle of a box repeats the row above.
    std::array<RowSpans, 3> now = RowOf(p, y);
    if (y == r.y || !SameSpans(now, last)) {
      std::fill(row.begin(), row.end(), 0u);
      PaintRow(p, now, r.x, r.x + r.w, row.data());
      last = now;
    }
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame.pixels) + y * frame.pitch);
    BlendPainted(row.data(), out + r.x, r.w);
  }
  return true;
}

}  // namespace engine
