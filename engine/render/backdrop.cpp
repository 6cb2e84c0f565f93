/*
 * Draws a vertical gradient from a one-pixel-wide column of row colours. Draw asks Column for the
 * view's height, and Column tints both end colours and fetches the matching surface from the
 * shared cache, with Fill as the maker.
 */
#include "engine/render/backdrop.hpp"

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "engine/render/texture_cache.hpp"

namespace engine {
namespace {

Uint32 Argb(Color c) {
  // Clamping keeps a channel from spilling into its neighbour's bits. 0.5 gives 127.5, which
  // rounds to 128.
  auto byte = [](float v) { return static_cast<Uint32>(std::lround(Clamp(v, 0, 1) * 255)); };
  return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

std::string CacheId(Color top, Color bottom) {
  // The text takes 26 characters and a terminator, so 40 is enough.
  char id[40];
  std::snprintf(id, sizeof id, "backdrop:%08x-%08x", Argb(top), Argb(bottom));
  return id;
}

// Each row is one colour, sampled at the row's centre from top to bottom.
SDL_Surface* Fill(Color top, Color bottom, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y)
    *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) =
        Argb(Mix(top, bottom, (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
  return s;
}

}  // namespace

SDL_Surface* Backdrop::Column(int h) const {
  if (h <= 0) return nullptr;
  Color t = Times(top, color), b = Times(bottom, color);
  return TextureCache::Shared().Get(CacheId(t, b), 1, h, [&] { return Fill(t, b, h); });
}

void Backdrop::Draw(RenderContext& context) {
  // A fully transparent backdrop makes no column.
  if (color.a <= 0 || (top.a <= 0 && bottom.a <= 0)) return;
  Vec2 view = context.viewPixels();
  context.FillView(Column(static_cast<int>(view.y)));
}

}  // namespace engine
