#include "engine/render/flat_shape.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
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

uint32_t Byte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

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
RoundBox Inset(float w, float h, Vec2 perUnit, float by, float radius, bool ellipse) {
  RoundBox b{by * perUnit.x, by * perUnit.y, w - by * perUnit.x, h - by * perUnit.y, 0, 0};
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

FlatPaint Place(const FlatShape& s, float w, float h, Color tint) {
  Vec2 perUnit{w / s.size.x, h / s.size.y};
  bool outlined = s.outlineWidth > 0 && s.outline.a > 0;
  float in = outlined ? s.outlineWidth / 2 : 0;
  // The path runs half the outline inside the edge; the outline covers `in` on either side.
  float radius = std::max(0.0f, s.radius - in);
  FlatPaint p;
  p.inner = Inset(w, h, perUnit, in, radius, s.ellipse);
  p.outer = outlined ? Inset(w, h, perUnit, 0, radius + in, s.ellipse) : p.inner;
  p.hole = outlined ? Inset(w, h, perUnit, 2 * in, radius - in, s.ellipse) : p.inner;
  p.fill = Argb(s.fill, tint);
  p.stroke = outlined ? Argb(s.outline, tint) : 0;
  return p;
}

namespace {

// The shape's rows, worked out once: runs of one colour, and the pixels where edges cross.
struct Painted {
  struct Segment {
    int from, to;     // columns from the shape's origin
    uint32_t colour;  // of a run
    int edge;         // first of its pixels in `edges`, or -1 for a run
  };
  FlatPaint paint;
  int top = 0;                // first row, from the shape's origin
  std::vector<size_t> rows;   // first segment of each row, and the end
  std::vector<bool> repeats;  // a row the same as the one above it
  std::vector<Segment> segments;
  std::vector<uint32_t> edges;
  long lastUse = 0;
  size_t bytes() const {
    return rows.size() * sizeof(size_t) + segments.size() * sizeof(Segment) + edges.size() * 4;
  }
};

bool Same(const RoundBox& a, const RoundBox& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.rx == b.rx &&
         a.ry == b.ry;
}

bool Same(const FlatPaint& a, const FlatPaint& b) {
  return Same(a.outer, b.outer) && Same(a.inner, b.inner) && Same(a.hole, b.hole) &&
         a.fill == b.fill && a.stroke == b.stroke;
}

struct RowShape {
  RowSpans outer, inner, hole;
  bool operator==(const RowShape& o) const {
    auto same = [](const RowSpans& a, const RowSpans& b) {
      return a.any == b.any && a.left == b.left && a.right == b.right;
    };
    return same(outer, o.outer) && same(inner, o.inner) && same(hole, o.hole);
  }
};

void AddRow(Painted& out, const RowShape& r, bool stroked, const Straight& fill,
            const Straight& stroke) {
  int x0 = static_cast<int>(std::floor(r.outer.minLeft));
  int x1 = static_cast<int>(std::ceil(r.outer.maxRight));
  // Between the columns where an edge crosses, every pixel has the same cover.
  std::array<Band, 6> bands;
  size_t n = 0;
  for (const RowSpans* s : {&r.outer, &r.inner, &r.hole}) {
    if (!s->any) continue;
    bands[n++] = {static_cast<int>(std::floor(s->minLeft)),
                  static_cast<int>(std::ceil(s->maxLeft))};
    bands[n++] = {static_cast<int>(std::floor(s->minRight)),
                  static_cast<int>(std::ceil(s->maxRight))};
  }
  std::sort(bands.begin(), bands.begin() + n, [](Band a, Band b) { return a.from < b.from; });
  auto pixel = [&](int x) {
    float covered = Cover(r.inner, x);
    return stroked ? Mix(covered, Cover(r.outer, x) - Cover(r.hole, x), fill, stroke)
                   : Mix(covered, 0, fill, stroke);
  };
  int x = x0;
  auto runTo = [&](int end) {
    end = std::min(end, x1);
    if (x >= end) return;
    uint32_t c = pixel(x);
    if (c >> 24) out.segments.push_back({x, end, c, -1});
    x = end;
  };
  for (size_t b = 0; b < n; ++b) {
    runTo(bands[b].from);
    int end = std::min(bands[b].to, x1);
    if (x >= end) continue;
    out.segments.push_back({x, end, 0, static_cast<int>(out.edges.size())});
    for (; x < end; ++x) out.edges.push_back(pixel(x));
  }
  runTo(x1);
}

void Paint(Painted& out) {
  const FlatPaint& p = out.paint;
  const bool stroked = (p.stroke >> 24) != 0;
  const Straight fill = Unpack(p.fill), stroke = Unpack(p.stroke);
  out.top = static_cast<int>(std::floor(p.outer.y0));
  int bottom = static_cast<int>(std::ceil(p.outer.y1));
  RowShape last{};
  size_t lastFrom = 0, lastTo = 0;
  for (int y = out.top; y < bottom; ++y) {
    out.rows.push_back(out.segments.size());
    out.repeats.push_back(false);
    RowShape r;
    r.outer = SpansOf(p.outer, y);
    if (!r.outer.any) continue;
    r.inner = SpansOf(p.inner, y);
    if (stroked) r.hole = SpansOf(p.hole, y);
    if (y > out.top && r == last) {  // the straight middle of a box repeats one row
      for (size_t i = lastFrom; i < lastTo; ++i) out.segments.push_back(out.segments[i]);
      out.repeats.back() = true;
      continue;
    }
    lastFrom = out.segments.size();
    AddRow(out, r, stroked, fill, stroke);
    lastTo = out.segments.size();
    last = r;
  }
  out.rows.push_back(out.segments.size());
}

struct PaintHash {
  size_t operator()(const FlatPaint& p) const {
    size_t h = std::hash<uint32_t>()(p.fill) * 31 + p.stroke;
    for (const RoundBox* b : {&p.outer, &p.inner, &p.hole})
      for (float v : {b->x0, b->y0, b->x1, b->y1, b->rx, b->ry})
        h = h * 0x9E3779B97F4A7C15ull + std::hash<float>()(v);
    return h;
  }
};
struct PaintEqual {
  bool operator()(const FlatPaint& a, const FlatPaint& b) const { return Same(a, b); }
};

// The shapes drawn lately, so that a steady shape costs its fills and its edge pixels only.
const Painted& Find(const FlatPaint& paint) {
  constexpr size_t kBudgetBytes = 4u << 20;
  static std::unordered_map<FlatPaint, Painted, PaintHash, PaintEqual> kept;
  static size_t bytes = 0;
  static long uses = 0;
  ++uses;
  if (auto it = kept.find(paint); it != kept.end()) {
    it->second.lastUse = uses;
    return it->second;
  }
  while (bytes > kBudgetBytes && !kept.empty()) {  // the older half goes
    std::vector<long> ages;
    for (auto& [key, p] : kept) ages.push_back(p.lastUse);
    std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
    long median = ages[ages.size() / 2];
    std::erase_if(kept, [&](auto& item) {
      if (item.second.lastUse > median) return false;
      bytes -= item.second.bytes();
      return true;
    });
  }
  Painted& made = kept[paint];
  made.paint = paint;
  Paint(made);
  made.lastUse = uses;
  bytes += made.bytes();
  return made;
}

}  // namespace

bool FillFlat(const FlatPaint& paint, SDL_Point at, const SDL_Rect& clip, SDL_Surface& frame) {
  if (frame.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&frame) || !frame.pixels)
    return false;
  const Painted& p = Find(paint);
  int cx0 = std::max(clip.x, 0), cx1 = std::min(clip.x + clip.w, frame.w);
  int y0 = std::max({at.y + p.top, clip.y, 0});
  int y1 = std::min({at.y + p.top + static_cast<int>(p.rows.size()) - 1, clip.y + clip.h, frame.h});
  std::vector<uint32_t> scratch;
  for (int y = y0; y < y1;) {
    size_t row = static_cast<size_t>(y - at.y - p.top);
    // Rows that repeat this one take its runs in one fill.
    int rows = 1;
    while (y + rows < y1 && p.repeats[row + static_cast<size_t>(rows)]) ++rows;
    for (size_t i = p.rows[row]; i < p.rows[row + 1]; ++i) {
      const Painted::Segment& s = p.segments[i];
      int from = std::max(s.from + at.x, cx0), to = std::min(s.to + at.x, cx1);
      if (from >= to) continue;
      if (s.edge < 0 && (s.colour >> 24) == 255) {
        SDL_Rect box{from, y, to - from, rows};
        SDL_FillRect(&frame, &box, s.colour);
        continue;
      }
      const uint32_t* src = p.edges.data() + s.edge + (from - s.from - at.x);
      if (s.edge < 0) {
        scratch.assign(static_cast<size_t>(to - from), s.colour);
        src = scratch.data();
      }
      for (int k = y; k < y + rows; ++k)
        BlendRow(
            src,
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame.pixels) + k * frame.pitch) +
                from,
            to - from);
    }
    y += rows;
  }
  return true;
}

}  // namespace engine
