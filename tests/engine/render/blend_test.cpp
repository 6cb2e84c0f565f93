#include "engine/render/blend.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// The largest difference of one channel between two ARGB words.
int ChannelGap(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8)
    worst = std::max(worst, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
  return worst;
}

SDL_Surface* Filled(int w, int h, uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  return s;
}

// Every alpha over opaque and translucent grounds, whole or faded by an opacity (SDL's alpha
// modulation), at row lengths that do and do not fill the four- and eight-pixel steps: the same as
// SDL's own blend within three levels (SDL divides by 256 where this rounds a division by 255).
TEST(Blend, MatchesSdlsBlendMode) {
  const uint32_t grounds[] = {0xFF204060, 0xFFFFFFFF, 0x80A0B0C0, 0x00000000};
  for (uint32_t ground : grounds)
    for (int n : {1, 4, 7, 19})
      for (uint8_t opacity : {255, 250, 128, 3, 0}) {
        SCOPED_TRACE(testing::Message() << std::hex << ground << " n=" << std::dec << n
                                        << " opacity=" << int(opacity));
        for (uint32_t a = 0; a < 256; a += 5) {
          uint32_t src = a << 24 | 0xD08010;
          SDL_Surface* image = Filled(n, 1, src);
          SDL_Surface* ours = Filled(n, 1, ground);
          SDL_Surface* sdls = Filled(n, 1, ground);
          SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
          SDL_SetSurfaceAlphaMod(image, opacity);
          SDL_BlitSurface(image, nullptr, sdls, nullptr);
          ASSERT_TRUE(engine::BlendImage(*image, {0, 0}, *ours, {0, 0, n, 1}, opacity));
          for (int x = 0; x < n; ++x)
            EXPECT_LE(ChannelGap(static_cast<uint32_t*>(ours->pixels)[x],
                                 static_cast<uint32_t*>(sdls->pixels)[x]),
                      3)
                << "alpha " << a;
          for (SDL_Surface* s : {image, ours, sdls}) SDL_FreeSurface(s);
        }
      }
}

// Only the pixels inside the clip and the frame change, whichever side the image overhangs.
TEST(Blend, DrawsOnlyInsideTheClipAndTheFrame) {
  struct Case {
    SDL_Point at;
    SDL_Rect clip;
    int changed;
  };
  const Case cases[] = {
      {{2, 2}, {0, 0, 8, 8}, 16},   // wholly inside
      {{-2, -2}, {0, 0, 8, 8}, 4},  // over the top-left corner
      {{6, 6}, {0, 0, 8, 8}, 4},    // over the bottom-right corner
      {{2, 2}, {3, 3, 2, 8}, 6},    // cut by the clip
      {{2, 2}, {6, 6, 2, 2}, 0},    // clip beside it
  };
  for (const Case& c : cases) {
    SDL_Surface* image = Filled(4, 4, 0xFFFF0000);
    SDL_Surface* frame = Filled(8, 8, 0xFF000000);
    ASSERT_TRUE(engine::BlendImage(*image, c.at, *frame, c.clip));
    int changed = 0;
    for (int i = 0; i < 64; ++i) changed += static_cast<uint32_t*>(frame->pixels)[i] != 0xFF000000;
    EXPECT_EQ(changed, c.changed) << c.at.x << "," << c.at.y;
    SDL_FreeSurface(image);
    SDL_FreeSurface(frame);
  }
}

// A ground of `n` pixels that differ from one another, so that a pixel blended in the wrong
// place shows.
SDL_Surface* Varied(int n, uint32_t ground) {
  SDL_Surface* s = Filled(n, 1, ground);
  for (int x = 0; x < n; ++x) static_cast<uint32_t*>(s->pixels)[x] ^= uint32_t(x) * 0x00070B0D;
  return s;
}

// A fill of one colour is an image of that colour drawn over the ground, to the bit, for every
// alpha, on grounds of every kind and at row lengths that do and do not fill the four- and
// eight-pixel steps.
TEST(Blend, FillMatchesAnImageOfItsColour) {
  const uint32_t grounds[] = {0xFF204060, 0xFFFFFFFF, 0x80A0B0C0, 0x00000000, 0xFF00FF00};
  for (uint32_t ground : grounds)
    for (int n : {1, 4, 7, 19}) {
      SCOPED_TRACE(testing::Message() << std::hex << ground << " n=" << std::dec << n);
      for (uint32_t a = 0; a < 256; ++a) {
        uint32_t color = a << 24 | 0x1B23F0;
        SDL_Surface* image = Filled(n, 1, color);
        SDL_Surface* drawn = Varied(n + 2, ground);
        SDL_Surface* filled = Varied(n + 2, ground);
        ASSERT_TRUE(engine::BlendImage(*image, {1, 0}, *drawn, {0, 0, n + 2, 1}));
        ASSERT_TRUE(engine::BlendFill(color, {1, 0, n, 1}, *filled));
        for (int x = 0; x < n + 2; ++x)
          ASSERT_EQ(static_cast<uint32_t*>(filled->pixels)[x],
                    static_cast<uint32_t*>(drawn->pixels)[x])
              << "alpha " << a << " x " << x;
        for (SDL_Surface* s : {image, drawn, filled}) SDL_FreeSurface(s);
      }
    }
}

// An opaque fill sets exactly its box, short or long, starting and ending on a cache line or not
// (long rows streamed in whole cache lines), and leaves every pixel around it.
TEST(Blend, OpaqueFillSetsExactlyItsBox) {
  const SDL_Rect boxes[] = {{0, 1, 64, 2},  {3, 0, 64, 3},  {17, 1, 70, 1},  {1, 2, 63, 1},
                            {5, 0, 250, 3}, {16, 1, 16, 1}, {290, 0, 40, 3}, {-4, 1, 80, 1}};
  for (const SDL_Rect& box : boxes) {
    SCOPED_TRACE(testing::Message() << box.x << "+" << box.w << " at row " << box.y);
    SDL_Surface* frame = Filled(300, 4, 0xFF102030);
    ASSERT_TRUE(engine::BlendFill(0xFFA8DC8A, box, *frame));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 300; ++x) {
        bool inside = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
        ASSERT_EQ(static_cast<uint32_t*>(frame->pixels)[y * frame->pitch / 4 + x],
                  inside ? 0xFFA8DC8Au : 0xFF102030u)
            << x << "," << y;
      }
    SDL_FreeSurface(frame);
  }
}

// A long row of pixels of every kind side by side (empty, soft, opaque, in runs of every length
// across the four- and eight-pixel steps) gives, to the bit, what each pixel blended alone gives.
TEST(Blend, RowMatchesPixelsBlendedOneByOne) {
  std::vector<uint32_t> src, ground;
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int run = 0; run < 60; ++run) {
    uint32_t kind = next() >> 30, length = 1 + (next() >> 28);
    for (uint32_t k = 0; k < length; ++k) {
      uint32_t rgb = next() >> 8, a = kind == 0 ? 0 : kind == 1 ? 255 : next() >> 24;
      src.push_back(a << 24 | rgb);
      ground.push_back((kind == 3 ? next() >> 24 : 255) << 24 | (next() >> 8));
    }
  }
  const int n = static_cast<int>(src.size());
  std::vector<uint32_t> row = ground, single = ground;
  engine::BlendRow(src.data(), row.data(), n);
  for (int i = 0; i < n; ++i) engine::BlendRow(&src[i], &single[i], 1);
  for (int i = 0; i < n; ++i)
    ASSERT_EQ(row[i], single[i]) << "pixel " << i << " of " << n << std::hex << " src " << src[i]
                                 << " ground " << ground[i];
}

TEST(Blend, RefusesOtherPixelFormats) {
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Surface* frame = Filled(4, 4, 0xFF000000);
  EXPECT_FALSE(engine::BlendImage(*image, {0, 0}, *frame, {0, 0, 4, 4}));
  SDL_FreeSurface(image);
  SDL_FreeSurface(frame);
}

// Pixels blended onto a layer that is then blended onto a frame give what blending them onto the
// frame one after another gives: exactly where the layer pixel had one source or ends opaque,
// within a level where two translucent ones stack. Rows of 1, 4 and 19 take the single-pixel,
// four-pixel and mixed paths of both kernels.
TEST(Blend, ALayerDrawnOverAFrameGivesWhatTheBlendsGiveThere) {
  struct Case {
    const char* what;
    std::vector<uint32_t> colors;  // blended one after another, first at the bottom
    int tolerance;
  };
  const Case cases[] = {
      {"one translucent", {0x80D08010}, 0},
      {"one opaque", {0xFF3366CC}, 0},
      {"translucent over opaque", {0xFFFFF1C9, 0xA02B2D42}, 0},
      {"opaque over translucent", {0x40FF0000, 0xFF00FF00}, 0},
      {"empty over translucent", {0xC0123456, 0x00FFFFFF}, 0},
      {"translucent over translucent", {0xEBFFFDF7, 0x7F2EC4B6}, 1},
      {"three translucent", {0x20FF0000, 0x9000FF00, 0x600000FF}, 1},
  };
  const uint32_t grounds[] = {0xFF204060, 0xFFFFFFFF, 0xFF000000};
  for (const Case& c : cases)
    for (bool asImage : {true, false})
      for (int n : {1, 4, 19}) {
        SCOPED_TRACE(testing::Message()
                     << c.what << (asImage ? " image" : " colour") << " n=" << n);
        auto blend = [&](uint32_t color, uint32_t* row) {
          if (asImage) {
            std::vector<uint32_t> src(static_cast<size_t>(n), color);
            engine::BlendRow(src.data(), row, n);
          } else {
            engine::BlendColorRow(color, row, n);
          }
        };
        std::vector<uint32_t> layer(static_cast<size_t>(n), 0u);
        {
          engine::LayerBlending onLayer;
          for (uint32_t color : c.colors) blend(color, layer.data());
        }
        for (uint32_t ground : grounds) {
          std::vector<uint32_t> direct(static_cast<size_t>(n), ground), viaLayer = direct;
          for (uint32_t color : c.colors) blend(color, direct.data());
          engine::BlendRow(layer.data(), viaLayer.data(), n);
          for (int i = 0; i < n; ++i)
            EXPECT_LE(ChannelGap(direct[i], viaLayer[i]), c.tolerance)
                << std::hex << direct[i] << " " << viaLayer[i];
        }
      }
}

}  // namespace
