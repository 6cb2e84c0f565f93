#pragma once
// Compositing of straight-alpha ARGB8888 images onto an ARGB8888 frame on the CPU: the same
// result as SDL's BLEND mode (within a level or two per channel), several times faster, for
// images drawn at their own pixel size.
#include <SDL2/SDL.h>

#include <cstdint>

namespace engine {

// While one exists, every blend here composites onto a layer that may itself be transparent (one
// made to be drawn later), keeping straight alpha: a layer pixel drawn once holds the source
// pixel exactly, one drawn over an opaque pixel holds what the frame would, so that the layer
// drawn over a frame gives the pixels the blends would have given there (within a level where
// two translucent pixels stack). One at a time; not for other threads.
class LayerBlending {
 public:
  LayerBlending();
  ~LayerBlending();
  LayerBlending(const LayerBlending&) = delete;
  LayerBlending& operator=(const LayerBlending&) = delete;
};

// `src` over `dst`, `n` pixels of each, with the source's alpha scaled by `opacity` / 255.
void BlendRow(const uint32_t* src, uint32_t* dst, int n, uint8_t opacity = 255);

// Draws `image` with its top-left pixel at `at` on `frame`, only inside `clip` (frame pixels),
// its alpha scaled by `opacity` / 255 (SDL's alpha modulation). False, drawing nothing, when a
// surface is not unlocked ARGB8888 (the caller draws it itself).
bool BlendImage(const SDL_Surface& image, SDL_Point at, SDL_Surface& frame, const SDL_Rect& clip,
                uint8_t opacity = 255);

// One straight-alpha colour over `n` pixels of `dst`: the same as a row of that colour.
void BlendColorRow(uint32_t argb, uint32_t* dst, int n);

// `n` pixels of `dst` set to `argb`, in whole cache lines where it can.
void FillRow(uint32_t argb, uint32_t* dst, int n);

// Where a fill leaves its pixels: in the caches, for drawing that covers most of them next (a
// view's clear under its backdrop), or streamed past them in whole cache lines when the rows are
// long, which costs a third as much where little is drawn over them again (a ground, a river
// bank).
enum class Caching { Keep, Stream };

// Sets the pixels of `box` (frame pixels, cut to the frame) to `argb`, alpha included. False when
// the frame is not unlocked ARGB8888.
bool FillPixels(uint32_t argb, const SDL_Rect& box, SDL_Surface& frame, Caching caching);

// Fills `box` (frame pixels, inside the frame) with one straight-alpha colour over what is there,
// streaming the long rows of an opaque one. False when the frame is not unlocked ARGB8888.
bool BlendFill(uint32_t argb, const SDL_Rect& box, SDL_Surface& frame);

// For a loop over the rows [y0, y1) of `frame`, columns [x0, x1), at row `y`: asks the memory for
// the rows a few below it (at the first row, for the first few too) before they are drawn. A
// frame just filled lies outside the caches, and the rows of a sprite are too short and too far
// apart for the processor to fetch them ahead by itself. A hint: it changes no pixel.
void PrefetchRows(const SDL_Surface& frame, int y, int y0, int y1, int x0, int x1);

}  // namespace engine
