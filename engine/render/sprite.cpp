/*
 * Builds sprite descriptions and turns them into ARGB8888 surfaces on demand. Emoji, PNG and SVG
 * sources, and shapes written out as small SVG documents, go through Make, which stores source, id
 * and requested size in data that copies share; no image is made at that point. Image and bounds
 * later go to the shared TextureCache by id, handing it a callback that makes the image. SVG is
 * rasterised at the size asked for, while emoji and PNG are made at their natural size and
 * resampled. A failure is logged once per id and gives null or an empty box.
 */
#include "engine/render/sprite.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <charconv>
#include <cstdio>
#include <unordered_set>

#include "engine/core/log.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {
namespace {

// One log line per failing sprite, however often it is drawn.
void ReportOnce(const std::string& id, const std::string& message) {
  // Lives as long as the program. The id leaves out the pixel size, so a source that fails at
  // several sizes is still logged once.
  static std::unordered_set<std::string> reported;
  if (reported.insert(id).second) Log::Error(message);
}

std::string Excerpt(const std::string& text) {
  std::string s = text.substr(0, 48);
  // Line breaks and tabs become spaces so that the quoted source stays on one log line.
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return text.size() > s.size() ? s + "..." : s;
}

// Takes ownership of `s`: it comes back as it is or is freed here after conversion. Null passes
// through, and a failed conversion also gives null, so callers check the result alone.
SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

// Bilinear resampling; large reductions go by halves so that no source pixel is skipped.
SDL_Surface* Resample(SDL_Surface* src, int w, int h) {
  SDL_Surface* cur = src;
  // Halves while both sides are at least twice the target: 400x400 to 90x90 goes 400, 200, 100,
  // then one last stretch to 90. The tests against 1 keep a side from being halved to zero.
  while (cur->w >= 2 * w && cur->h >= 2 * h && cur->w > 1 && cur->h > 1) {
    SDL_Surface* half =
        SDL_CreateRGBSurfaceWithFormat(0, cur->w / 2, cur->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
    // If a half cannot be allocated, the final stretch works from the last image that was made.
    if (!half) break;
    SDL_SoftStretchLinear(cur, nullptr, half, nullptr);
    // Intermediate halves belong to this function; `src` stays the caller's and is not freed.
    if (cur != src) SDL_FreeSurface(cur);
    cur = half;
  }
  // The result is a separate surface even when no resizing is needed, so the caller can free `src`
  // and keep the result.
  if (cur->w == w && cur->h == h) return cur != src ? cur : SDL_DuplicateSurface(src);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) SDL_SoftStretchLinear(cur, nullptr, out, nullptr);
  if (cur != src) SDL_FreeSurface(cur);
  return out;
}

SDL_Surface* RenderEmoji(const std::string& text) {
  FontHandle font = Fonts::Shared().Emoji();
  if (!font) return nullptr;  // the font registry has said why
  SDL_Surface* s = TTF_RenderUTF8_Blended(font.get(), text.c_str(), SDL_Color{255, 255, 255, 255});
  return ToArgb(s);
}

SDL_Surface* RasteriseSvg(const std::string& svg, int w, int h) {
  // The stream reads the string's own bytes without copying them, so `svg` must outlive it; it is
  // closed below, before returning.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* s = w > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  return ToArgb(s);
}

// The SVG at `w` x `h` (0 x 0: its own size), or null (the reason logged once).
SDL_Surface* SvgImage(const std::string& source, const std::string& id, int w, int h) {
  SDL_Surface* s = RasteriseSvg(source, w, h);
  if (!s) ReportOnce(id, "SVG sprite '" + Excerpt(source) + "' cannot be read: " + IMG_GetError());
  return s;
}

// A new image of the sprite at its natural size, or null (the reason logged once).
SDL_Surface* MakeNatural(SpriteKind kind, const std::string& source, const std::string& id) {
  SDL_Surface* s = nullptr;
  switch (kind) {
    case SpriteKind::Emoji:
      s = RenderEmoji(source);
      if (!s) ReportOnce(id, "emoji '" + source + "' cannot be drawn: " + TTF_GetError());
      break;
    case SpriteKind::Png:
      s = ToArgb(IMG_Load(source.c_str()));
      if (!s) ReportOnce(id, "sprite file '" + source + "' cannot be loaded: " + IMG_GetError());
      break;
    case SpriteKind::Svg: s = SvgImage(source, id, 0, 0); break;
    case SpriteKind::None: break;
  }
  return s;
}

// --- SVG text for the shape helpers (pixel units at 100 per world unit) ---

std::string Num(float v) {
  char buf[32];
  // Two decimals are enough for pixel units: 3.14159 becomes 314.159, 314, then "3.14".
  // std::to_chars ignores the locale, so the separator is the point SVG needs.
  auto r = std::to_chars(buf, buf + sizeof buf, std::round(v * 100) / 100);
  return std::string(buf, r.ptr);
}

std::string Hex(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(Clamp(v, 0, 1) * 255)); };
  // Clamping keeps each channel at two digits, so "#rrggbb" and its terminator fill the eight
  // bytes exactly. A channel of 0.5 gives 127.5, rounded to 128 and written as 80.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

// Alpha goes into a separate opacity attribute because Hex drops it: red at half alpha as "fill"
// gives fill="#ff0000" fill-opacity="0.5".
std::string Paint(const char* what, Color c) {
  return std::string(" ") + what + "=\"" + Hex(c) + "\" " + what + "-opacity=\"" +
         Num(Clamp(c.a, 0, 1)) + "\"";
}

struct ShapeSvg {
  Vec2 sizePx;
  std::string defs, attrs;
};

ShapeSvg Begin(Vec2 size, const ShapeStyle& st) {
  ShapeSvg s{size * kPixelsPerUnit, "", ""};
  if (st.gradient) {
    const Gradient& g = *st.gradient;
    Vec2 d{std::cos(g.angle * kDeg2Rad), -std::sin(g.angle * kDeg2Rad)};  // SVG y runs down
    // Gradient ends are percentages of the shape's box, half a unit direction either side of its
    // middle. At 90 degrees `d` is (0, -1), so the line runs from (50%, 100%) to (50%, 0%), bottom
    // to top.
    auto pct = [](float f) { return Num(f * 100) + "%"; };
    s.defs = "<defs><linearGradient id=\"g\" x1=\"" + pct(0.5f - d.x / 2) + "\" y1=\"" +
             pct(0.5f - d.y / 2) + "\" x2=\"" + pct(0.5f + d.x / 2) + "\" y2=\"" +
             pct(0.5f + d.y / 2) + "\"><stop offset=\"0\" stop-color=\"" + Hex(g.from) +
             "\" stop-opacity=\"" + Num(g.from.a) + "\"/><stop offset=\"1\" stop-color=\"" +
             Hex(g.to) + "\" stop-opacity=\"" + Num(g.to.a) + "\"/></linearGradient></defs>";
    s.attrs = " fill=\"url(#g)\"";
  } else {
    s.attrs = Paint("fill", st.fill);
  }
  if (st.outlineWidth > 0 && st.outline.a > 0)
    s.attrs += Paint("stroke", st.outline) + " stroke-width=\"" +
               Num(st.outlineWidth * kPixelsPerUnit) + "\" stroke-linejoin=\"round\"";
  return s;
}

std::string Document(const ShapeSvg& s, const std::string& body) {
  std::string w = Num(s.sizePx.x), h = Num(s.sizePx.y);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 0 " + w + " " + h + "\">" + s.defs + body + "</svg>";
}

// The flat form of a rounded rectangle or an ellipse: none with a gradient, and none for an
// outlined ellipse that is not a circle (its outline's inner edge is no ellipse).
std::optional<FlatShape> Flat(Vec2 size, bool ellipse, float radius, const ShapeStyle& st) {
  bool outlined = st.outlineWidth > 0 && st.outline.a > 0;
  if (st.gradient || size.x <= 0 || size.y <= 0 || (ellipse && outlined && size.x != size.y))
    return std::nullopt;
  return FlatShape{.size = size,
                   .ellipse = ellipse,
                   .radius = radius,
                   .fill = st.fill,
                   .outline = outlined ? st.outline : Color{0, 0, 0, 0},
                   .outlineWidth = outlined ? st.outlineWidth : 0};
}

// An SVG stroke is centred on its path, so the path moves in by half the stroke to keep the
// outline inside the box: a width of 0.1 units is a 10 pixel stroke and an inset of 5.
float Inset(const ShapeStyle& st) {
  return st.outlineWidth > 0 && st.outline.a > 0 ? st.outlineWidth * kPixelsPerUnit / 2 : 0;
}

}  // namespace

Sprite Sprite::Make(SpriteKind kind, std::string source, Vec2 size, Vec2 center,
                    std::optional<Color> solid, std::optional<FlatShape> flat) {
  // Indexed by SpriteKind, so the order must follow the enum. The prefix keeps equal text of
  // different kinds, such as a path and an emoji, from sharing an id.
  static const char* prefix[] = {"", "emoji:", "svg:", "png:"};
  Sprite s;
  // Built before `source` is moved from in the next statement.
  std::string id = prefix[static_cast<int>(kind)] + source;
  s.data_ = std::make_shared<const Data>(
      Data{kind, std::move(source), std::move(id), size, center, std::nullopt, solid, flat});
  return s;
}

Sprite Sprite::Emoji(std::string text, float height) {
  // Zero width means that bounds derives it from the image's proportions; a negative height counts
  // as 0, the natural size.
  return Make(SpriteKind::Emoji, std::move(text), {0, std::max(height, 0.0f)});
}

Sprite Sprite::Svg(std::string svg, Vec2 size) {
  return Make(SpriteKind::Svg, std::move(svg), size);
}

Sprite Sprite::Png(std::string path, float height) {
  return Make(SpriteKind::Png, std::move(path), {0, std::max(height, 0.0f)});
}

Sprite Sprite::Rect(Vec2 size, ShapeStyle style) { return RoundedRect(size, 0, style); }

Sprite Sprite::RoundedRect(Vec2 size, float radius, ShapeStyle style) {
  ShapeSvg s = Begin(size, style);
  float in = Inset(style);
  // The path's corner shrinks with the inset so that the outline's outer edge keeps the requested
  // radius: 0.2 units with a 0.1 outline gives 20 - 5 = 15 pixels.
  float r = std::max(0.0f, radius * kPixelsPerUnit - in);
  std::string body = "<rect x=\"" + Num(in) + "\" y=\"" + Num(in) + "\" width=\"" +
                     Num(s.sizePx.x - 2 * in) + "\" height=\"" + Num(s.sizePx.y - 2 * in) + "\"";
  if (r > 0) body += " rx=\"" + Num(r) + "\" ry=\"" + Num(r) + "\"";
  bool plain = r <= 0 && !style.gradient && (style.outlineWidth <= 0 || style.outline.a <= 0);
  return Make(SpriteKind::Svg, Document(s, body + s.attrs + "/>"), size, {},
              plain ? std::optional<Color>(style.fill) : std::nullopt,
              Flat(size, false, radius, style));
}

Sprite Sprite::Circle(float radius, ShapeStyle style) {
  return Ellipse({2 * radius, 2 * radius}, style);
}

Sprite Sprite::Ellipse(Vec2 size, ShapeStyle style) {
  ShapeSvg s = Begin(size, style);
  float in = Inset(style);
  std::string body = "<ellipse cx=\"" + Num(s.sizePx.x / 2) + "\" cy=\"" + Num(s.sizePx.y / 2) +
                     "\" rx=\"" + Num(s.sizePx.x / 2 - in) + "\" ry=\"" + Num(s.sizePx.y / 2 - in) +
                     "\"";
  return Make(SpriteKind::Svg, Document(s, body + s.attrs + "/>"), size, {}, std::nullopt,
              Flat(size, true, 0, style));
}

Sprite Sprite::Polygon(const std::vector<Vec2>& points, ShapeStyle style) {
  if (points.size() < 3) return {};
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // The outline straddles the polygon's edges, so the box grows by half its width on every side
  // instead of the points moving inwards.
  float pad = Inset(style) / kPixelsPerUnit;
  Vec2 size = hi - lo + Vec2{2 * pad, 2 * pad};
  ShapeSvg s = Begin(size, style);
  std::string pts;
  // World y runs up and SVG y down, so y is measured from the top. Without an outline, (0,0),
  // (1,0), (0,2) make a 100x200 image with (0,0) at "0,200" and (0,2) at "0,0". The box centre
  // passed to Make puts the points back in place.
  for (Vec2 p : points)
    pts += Num((p.x - lo.x + pad) * kPixelsPerUnit) + "," +
           Num((hi.y - p.y + pad) * kPixelsPerUnit) + " ";
  pts.pop_back();
  return Make(SpriteKind::Svg, Document(s, "<polygon points=\"" + pts + "\"" + s.attrs + "/>"),
              size, (lo + hi) / 2);
}

Sprite Sprite::Line(Vec2 from, Vec2 to, float width, Color color) {
  // Half the width on every side leaves room for the round caps: (0,0) to (2,0) at width 0.2 gives
  // a 2.2 x 0.2 box, with the start at pixel (10, 10).
  float pad = std::max(width, 0.0f) / 2;
  Vec2 lo{std::min(from.x, to.x) - pad, std::min(from.y, to.y) - pad};
  Vec2 hi{std::max(from.x, to.x) + pad, std::max(from.y, to.y) + pad};
  ShapeSvg s = Begin(hi - lo, {.fill = Color{0, 0, 0, 0}});
  auto x = [&](Vec2 p) { return Num((p.x - lo.x) * kPixelsPerUnit); };
  auto y = [&](Vec2 p) { return Num((hi.y - p.y) * kPixelsPerUnit); };
  std::string body = "<line x1=\"" + x(from) + "\" y1=\"" + y(from) + "\" x2=\"" + x(to) +
                     "\" y2=\"" + y(to) + "\"" + Paint("stroke", color) + " stroke-width=\"" +
                     Num(width * kPixelsPerUnit) + "\" stroke-linecap=\"round\"/>";
  return Make(SpriteKind::Svg, Document(s, body), hi - lo, (lo + hi) / 2);
}

const std::string& Sprite::source() const {
  static const std::string none;
  return data_ ? data_->source : none;
}

const std::string& Sprite::id() const {
  static const std::string none;
  return data_ ? data_->id : none;
}

bool Sprite::operator==(const Sprite& o) const {
  if (data_ == o.data_) return true;
  // The id says nothing of size, so the same emoji at two heights shares cached images yet
  // compares unequal.
  return data_ && o.data_ && data_->id == o.data_->id && data_->size == o.data_->size;
}

SDL_Surface* Sprite::Natural() const {
  // Needs a non-empty sprite; bounds and Image check `data_` before coming here.
  const Data& d = *data_;
  auto& cache = TextureCache::Shared();
  auto make = [&] { return MakeNatural(d.kind, d.source, d.id); };
  // An SVG's natural image is filed under 0 x 0, so it can be found without knowing its pixel
  // size.
  if (d.kind == SpriteKind::Svg) return cache.Get(d.id, 0, 0, make);
  if (auto known = cache.NaturalSize(d.id))
    return known->first > 0 ? cache.Get(d.id, known->first, known->second, make) : nullptr;
  // The cache key needs the pixel size, which is known only once the image exists, so it is made
  // first and filed afterwards.
  SDL_Surface* s = make();
  cache.RememberNaturalSize(d.id, s ? s->w : 0, s ? s->h : 0);
  if (!s) return nullptr;
  SDL_Surface* held = cache.Get(d.id, s->w, s->h, [s] { return s; });
  // If the cache hands back a different surface, this one has no owner and is freed here.
  if (held != s) SDL_FreeSurface(s);
  return held;
}

std::pair<int, int> Sprite::NaturalPixels() const {
  const Data& d = *data_;
  if (d.kind != SpriteKind::Svg)
    if (auto known = TextureCache::Shared().NaturalSize(d.id)) return *known;
  SDL_Surface* n = Natural();
  return n ? std::pair{n->w, n->h} : std::pair{0, 0};
}

Bounds Sprite::bounds() const {
  if (!data_) return {};
  const Data& d = *data_;
  if (d.bounds) return *d.bounds;
  Vec2 size = d.size;
  if (size.x <= 0 || size.y <= 0) {
    auto [nw, nh] = NaturalPixels();
    if (nw <= 0 || nh <= 0) {
      size = {};
    } else if (size.y > 0) {
      // Only the height was given, so the width follows the proportions: height 2 with a 128x64
      // image gives width 4. With no height, the same image measures 1.28 x 0.64 units.
      size.x = size.y * static_cast<float>(nw) / static_cast<float>(nh);
    } else {
      size = Vec2{static_cast<float>(nw), static_cast<float>(nh)} / kPixelsPerUnit;
    }
  }
  // Kept in the shared description, so copies of the sprite reuse it. An empty box is kept too.
  d.bounds = Bounds{d.center, size};
  return *d.bounds;
}

SDL_Surface* Sprite::Image(int w, int h) const {
  if (!data_ || w <= 0 || h <= 0) return nullptr;
  const Data& d = *data_;
  auto& cache = TextureCache::Shared();
  if (d.kind == SpriteKind::Svg) {
    return cache.Get(d.id, w, h, [&] { return SvgImage(d.source, d.id, w, h); });
  }
  // Named copies, not a structured binding: the lambda below captures them.
  const std::pair<int, int> natural = NaturalPixels();
  const int nw = natural.first, nh = natural.second;
  if (nw <= 0 || nh <= 0) return nullptr;
  // Shares the entry Natural files instead of making a resampled copy.
  if (nw == w && nh == h) return Natural();
  return cache.Get(d.id, w, h, [&]() -> SDL_Surface* {
    // From the natural image if it is held; one made for this is not kept, so the cache spends
    // its budget on the sizes that are drawn.
    if (SDL_Surface* src = cache.Find(d.id, nw, nh)) return Resample(src, w, h);
    // This source belongs to the callback, unlike one found in the cache, so it is freed after
    // resampling; SDL_FreeSurface ignores null.
    SDL_Surface* src = MakeNatural(d.kind, d.source, d.id);
    SDL_Surface* out = src ? Resample(src, w, h) : nullptr;
    SDL_FreeSurface(src);
    return out;
  });
}

}  // namespace engine
