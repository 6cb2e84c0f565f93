#pragma once
// An image prepared for drawing at its own pixel size frame after frame: each row as runs of
// pixels to skip (transparent), to fill with one colour, to copy (opaque) or to blend. Drawing
// gives exactly the pixels BlendImage gives, but reads only the image pixels that carry colour
// of their own: a panel's inside is a fill, a text's empty space is skipped.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class ImageRuns {
 public:
  ImageRuns() = default;
  // The runs of `image`, which reads its copied and blended pixels from the image when drawn;
  // empty when it is not unlocked ARGB8888.
  static ImageRuns Of(const SDL_Surface& image);
  // Runs holding their own pixels: `w` x `h` straight-alpha pixels, row `y` written by
  // `paint(y, row)` into `w` zeroed pixels. Only the pixels that are copied or blended are kept.
  static ImageRuns Painted(int w, int h, const std::function<void(int y, uint32_t* row)>& paint);

  bool empty() const { return rows_.empty(); }
  size_t bytes() const {
    return runs_.capacity() * sizeof(Run) + (rows_.capacity() + own_.capacity()) * 4;
  }

  // Draws `image`, the one these runs were made of, as BlendImage(image, at, frame, clip) does.
  // False, drawing nothing, when the runs are empty, hold their own pixels or do not fit the
  // image, or the frame is not unlocked ARGB8888.
  bool Draw(const SDL_Surface& image, SDL_Point at, SDL_Surface& frame, const SDL_Rect& clip) const;
  // Draws runs holding their own pixels, their top-left pixel at `at`; false as above.
  bool Draw(SDL_Point at, SDL_Surface& frame, const SDL_Rect& clip) const;

 private:
  enum Kind : uint32_t { kSkip, kFill, kCopy, kBlend, kTint };
  struct Run {
    uint32_t length : 29;
    uint32_t kind : 3;
    uint32_t color;  // ARGB for kFill and kTint; where its pixels start in own_, when owned
  };
  void AddRow(const uint32_t* px, bool keep);
  void Push(Kind kind, int length, uint32_t color);
  bool Blit(SDL_Point at, SDL_Surface& frame, const SDL_Rect& clip, const SDL_Surface* image) const;

  int w_ = 0;
  bool owned_ = false;
  std::vector<Run> runs_;
  std::vector<uint32_t> rows_;  // index of each row's first run, and one past the last row's
  std::vector<uint32_t> own_;   // the copied and blended pixels, when the runs hold them
};

}  // namespace engine
