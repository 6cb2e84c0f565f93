/*
 * Compares shapes drawn through SteadyShapes, which keeps data between frames, with the same
 * shapes drawn directly by FillFlat. Both draw on equal noisy surfaces, and the results must match
 * pixel for pixel. A frame is one or more Draw calls followed by EndFrame, whose flag tells
 * whether a new scene was loaded; bytes() shows how much is being kept.
 */
#include "engine/render/steady_shapes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::FlatPaint;

// An opaque 120 by 80 surface of repeatable noise, which the caller must free. The product wraps
// at 32 bits and the shift leaves 24 for the colour: i = 1 gives 0xFF9E3779. On such a ground a
// wrong blend or a misplaced pixel shows up, where a flat colour might hide it.
SDL_Surface* Ground() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 120, 80, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int i = 0; i < 120 * 80; ++i)
    static_cast<uint32_t*>(s->pixels)[i] =
        0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  return s;
}

// Both surfaces must be 120 by 80 with no padding between rows, as Ground makes them.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  return std::equal(static_cast<uint32_t*>(a->pixels), static_cast<uint32_t*>(a->pixels) + 120 * 80,
                    static_cast<uint32_t*>(b->pixels));
}

// Frame after frame, a shape drawn in the same place looks exactly as its spans draw it, also
// when the clip changes while it stays, when it overhangs the frame, and after it moves.
TEST(SteadyShapes, DrawExactlyAsTheSpans) {
  // ring is panel grown by 2 on all sides and hole is panel shrunk by 2, so the radius of 12
  // becomes 14 and 10. The fractional edges bring in partly covered pixels.
  const engine::RoundBox panel{10.5f, 6.2f, 90.5f, 50.2f, 12, 12};
  const engine::RoundBox ring{8.5f, 4.2f, 92.5f, 52.2f, 14, 14};
  const engine::RoundBox hole{12.5f, 8.2f, 88.5f, 48.2f, 10, 10};
  // A circle 50.6 across that hangs over the left and bottom edges of the frame.
  const engine::RoundBox ball{-20.3f, 40.7f, 30.3f, 91.3f, 25.3f, 25.3f};
  struct Case {
    std::string name;
    FlatPaint paint;
  };
  const Case cases[] = {
      {"outlined panel", {ring, panel, hole, 0xFFFFF1C9, 0xFFF4C95D}},
      {"translucent ball over the corner", {ball, ball, ball, 0x9F2EC4B6, 0}},
  };
  // The repeated first clip lets the shape stay put for a frame; then the clip shrinks and grows
  // back.
  const SDL_Rect clips[] = {{0, 0, 120, 80}, {0, 0, 120, 80}, {20, 10, 50, 30}, {0, 0, 120, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SteadyShapes shapes;
    for (const SDL_Rect& clip : clips) {
      SDL_Surface *steady = Ground(), *spans = Ground();
      ASSERT_TRUE(shapes.Draw(c.paint, clip, *steady));
      ASSERT_TRUE(engine::FillFlat(c.paint, clip, *spans));
      EXPECT_TRUE(SamePixels(steady, spans)) << "clip " << clip.x << "," << clip.y;
      shapes.EndFrame(false);
      SDL_FreeSurface(steady);
      SDL_FreeSurface(spans);
    }
    // Something must have been kept, or the comparison would only have tested spans against spans.
    EXPECT_GT(shapes.bytes(), 0u);
    FlatPaint moved = c.paint;
    // All three boxes move together, so the shape stays the same and only its place changes.
    for (engine::RoundBox* b : {&moved.outer, &moved.inner, &moved.hole}) b->x0 += 3, b->x1 += 3;
    SDL_Surface *steady = Ground(), *spans = Ground();
    shapes.Draw(moved, clips[0], *steady);
    engine::FillFlat(moved, clips[0], *spans);
    EXPECT_TRUE(SamePixels(steady, spans)) << "moved";
    SDL_FreeSurface(steady);
    SDL_FreeSurface(spans);
  }
}

// A new scene keeps only the shapes the last frame drew.
TEST(SteadyShapes, ASceneLoadLetsGoOfShapesNotInTheLastFrame) {
  const engine::RoundBox box{10, 10, 60, 40, 8, 8};
  // Same box, different colour: the two must be kept apart.
  const FlatPaint a{box, box, box, 0xFF336699, 0}, b{box, box, box, 0xFF996633, 0};
  engine::SteadyShapes shapes;
  SDL_Surface* frame = Ground();
  for (int i = 0; i < 3; ++i) {
    shapes.Draw(a, {0, 0, 120, 80}, *frame);
    // b is left out of the third frame, so a scene load must drop it and keep a.
    if (i < 2) shapes.Draw(b, {0, 0, 120, 80}, *frame);
    shapes.EndFrame(false);
  }
  size_t both = shapes.bytes();
  shapes.EndFrame(true);
  EXPECT_LT(shapes.bytes(), both);
  EXPECT_GT(shapes.bytes(), 0u);
  SDL_FreeSurface(frame);
}

}  // namespace
