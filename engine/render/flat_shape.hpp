#pragma once
// Rounded rectangles and ellipses in flat colours, drawn straight into the frame as spans, with
// no image to make or keep. Edges are covered as the SVG rasteriser covers them (five samples a
// pixel row, exact along the row), so a shape looks as its rasterised image does.
#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/render/drawable.hpp"

namespace engine {

// A box with elliptic corners, in frame pixels (floats): an ellipse when the radii are half the
// box. Empty when x1 <= x0 or y1 <= y0.
struct RoundBox {
  float x0, y0, x1, y1;
  float rx, ry;  // corner radii, at most half the box each
};

// The shape drawn: `fill` over `inner` (the path), and when `stroke` has alpha, the ring between
// `outer` and `hole` in `stroke` over it. Colours are straight-alpha ARGB.
struct FlatPaint {
  RoundBox outer, inner, hole;
  uint32_t fill, stroke;
};

// `shape` over the frame pixels (x, y, w, h), its colours modulated by `tint`.
FlatPaint Place(const FlatShape& shape, float x, float y, float w, float h, Color tint);

// The whole frame pixels the shape touches; empty (w 0) when it covers none.
SDL_Rect FlatBounds(const FlatPaint& paint);

// Row `y` of the shape, columns [x0, x1), as straight-alpha pixels into `out` (x1 - x0 of them),
// leaving the pixels it does not cover as they are.
void FlatRow(const FlatPaint& paint, int y, int x0, int x1, uint32_t* out);

// Blends the shape onto `frame` inside `clip` (frame pixels). False when the frame is not
// unlocked ARGB8888.
bool FillFlat(const FlatPaint& paint, const SDL_Rect& clip, SDL_Surface& frame);

}  // namespace engine
