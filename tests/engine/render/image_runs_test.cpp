#include "engine/render/image_runs.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/blend.hpp"

namespace {

using Paint = std::function<uint32_t(int x, int y)>;

SDL_Surface* Painted(int w, int h, const Paint& paint) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = paint(x, y);
  return s;
}

// A ground that is different everywhere, so that a pixel drawn in the wrong place shows.
uint32_t Ground(int x, int y) {
  return 0xFF000000u | static_cast<uint32_t>(x * 7 % 256) << 16 |
         static_cast<uint32_t>(y * 13 % 256) << 8 | static_cast<uint32_t>((x + y) % 256);
}

// Drawn from its runs, an image gives the very pixels BlendImage gives: panels (a one-colour
// inside, soft edges), sparse text-like strokes, translucent colour, every alpha, on every side
// of the frame and the clip.
TEST(ImageRuns, DrawExactlyAsTheBlend) {
  struct Look {
    std::string name;
    int w, h;
    Paint paint;
  };
  const Look looks[] = {
      {"panel", 60, 20,
       [](int x, int y) -> uint32_t {
         int edge = std::min({x, y, 59 - x, 19 - y});
         return edge == 0 ? 0x00000000u : edge == 1 ? 0x80F4C95Du : 0xFFFFF1C9u;
       }},
      {"strokes", 50, 12,
       [](int x, int y) -> uint32_t {
         return (x / 3 + y) % 9 == 0 ? static_cast<uint32_t>(x * 40 % 256) << 24 | 0x2B2D42u : 0;
       }},
      {"every alpha", 64, 8,
       [](int x, int y) -> uint32_t {
         return static_cast<uint32_t>((x * 4 + y) % 256) << 24 | 0x10A0E0u;
       }},
      {"translucent band", 40, 6, [](int, int) { return 0xEBFFFDF7u; }},
      {"opaque photo", 30, 9,
       [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x * 31 + y * 17); }},
      {"one column", 1, 9, [](int, int y) { return y % 2 ? 0xFF336699u : 0x40FFFFFFu; }},
  };
  struct Place {
    SDL_Point at;
    SDL_Rect clip;
  };
  const Place places[] = {
      {{5, 4}, {0, 0, 80, 40}},       // wholly inside
      {{-7, -3}, {0, 0, 80, 40}},     // over the top-left corner of the frame
      {{45, 30}, {0, 0, 80, 40}},     // over the bottom-right corner
      {{5, 4}, {17, 6, 23, 5}},       // cut by the clip on every side
      {{5, 4}, {70, 0, 10, 40}},      // clip beside it
      {{-20, 10}, {-5, -5, 90, 50}},  // clip larger than the frame
  };
  for (const Look& look : looks) {
    SDL_Surface* image = Painted(look.w, look.h, look.paint);
    engine::ImageRuns runs = engine::ImageRuns::Of(*image);
    ASSERT_FALSE(runs.empty()) << look.name;
    for (const Place& p : places) {
      SCOPED_TRACE(look.name + " at " + std::to_string(p.at.x) + "," + std::to_string(p.at.y));
      SDL_Surface* blended = Painted(80, 40, Ground);
      SDL_Surface* drawn = Painted(80, 40, Ground);
      ASSERT_TRUE(engine::BlendImage(*image, p.at, *blended, p.clip));
      ASSERT_TRUE(runs.Draw(*image, p.at, *drawn, p.clip));
      int wrong = 0;
      for (int i = 0; i < 80 * 40; ++i)
        wrong +=
            static_cast<uint32_t*>(drawn->pixels)[i] != static_cast<uint32_t*>(blended->pixels)[i];
      EXPECT_EQ(wrong, 0);
      SDL_FreeSurface(blended);
      SDL_FreeSurface(drawn);
    }
    SDL_FreeSurface(image);
  }
}

// Runs of another pixel format, or of another image's size, draw nothing and say so.
TEST(ImageRuns, RefuseWhatTheyWereNotMadeFor) {
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
  EXPECT_TRUE(engine::ImageRuns::Of(*other).empty());
  SDL_Surface* small = Painted(4, 4, [](int, int) { return 0xFFFF0000u; });
  SDL_Surface* large = Painted(8, 8, [](int, int) { return 0xFFFF0000u; });
  SDL_Surface* frame = Painted(8, 8, Ground);
  engine::ImageRuns runs = engine::ImageRuns::Of(*small);
  EXPECT_FALSE(runs.Draw(*large, {0, 0}, *frame, {0, 0, 8, 8}));
  EXPECT_EQ(static_cast<uint32_t*>(frame->pixels)[0], Ground(0, 0));
  for (SDL_Surface* s : {other, small, large, frame}) SDL_FreeSurface(s);
}

}  // namespace
