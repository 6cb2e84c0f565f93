#pragma once
// Flat shapes that are drawn the same, in the same place, frame after frame (the panels and
// round buttons of a UI) are drawn from runs made once, their insides filled and only their
// edges blended; a shape that moves or changes is drawn from its spans every frame.
#include <cstddef>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/flat_shape.hpp"
#include "engine/render/image_runs.hpp"

namespace engine {

class SteadyShapes {
 public:
  // Draws `paint` on `frame` inside `clip` as FillFlat does, from its runs when it was drawn
  // the same in the frame before too. False when the frame is not unlocked ARGB8888.
  bool Draw(const FlatPaint& paint, const SDL_Rect& clip, SDL_Surface& frame);
  // Ends a frame: after a scene load only the shapes of the last frame stay, otherwise those
  // unused for a while go, and the oldest beyond the budget.
  void EndFrame(bool sceneLoaded);
  size_t bytes() const { return bytes_; }

 private:
  struct Key {
    FlatPaint paint;
    bool operator==(const Key& o) const;
  };
  struct Hash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    ImageRuns runs;
    SDL_Point at;
    long lastUse;
  };
  std::unordered_map<Key, Entry, Hash> shapes_;
  std::unordered_set<Key, Hash> askedLast_, askedNow_;
  size_t bytes_ = 0;
  long frame_ = 0;
};

}  // namespace engine
