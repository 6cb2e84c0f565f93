#pragma once
// Compositing of straight-alpha ARGB8888 images onto an ARGB8888 frame on the CPU: the same
// result as SDL's BLEND mode (within a level or two per channel), several times faster, for
// images drawn at their own pixel size.
#include <SDL2/SDL.h>

#include <cstdint>

namespace engine {

// `src` over `dst`, `n` pixels of each, with the source's alpha scaled by `opacity` / 255.
void BlendRow(const uint32_t* src, uint32_t* dst, int n, uint8_t opacity = 255);

// Draws `image` with its top-left pixel at `at` on `frame`, only inside `clip` (frame pixels),
// its alpha scaled by `opacity` / 255 (SDL's alpha modulation). False, drawing nothing, when a
// surface is not unlocked ARGB8888 (the caller draws it itself).
bool BlendImage(const SDL_Surface& image, SDL_Point at, SDL_Surface& frame, const SDL_Rect& clip,
                uint8_t opacity = 255);

// Asks for pixels [x0, x1) of row `y` of `frame` to be brought near the CPU before they are
// blended (a hint only: nothing is read or written, rows outside the frame are ignored). A frame
// filled with streaming stores, as SDL fills it, holds none of its pixels in the caches, so every
// compositor that reads the frame asks for the row it reaches a few rows later.
void PrefetchRow(const SDL_Surface& frame, int y, int x0, int x1);
// How many rows ahead of the row being blended a compositor asks for.
constexpr int kPrefetchRows = 4;

// One straight-alpha colour over `n` pixels of `dst`: the same as a row of that colour.
void BlendColorRow(uint32_t argb, uint32_t* dst, int n);

// Fills `box` (frame pixels, inside the frame) with one straight-alpha colour over what is there.
// False when the frame is not unlocked ARGB8888.
bool BlendFill(uint32_t argb, const SDL_Rect& box, SDL_Surface& frame);

}  // namespace engine
