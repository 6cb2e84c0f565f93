/*
 * Draws flat shapes, keeping painted runs of those that repeat unchanged. Draw looks a shape up by
 * its paint: a stored one is drawn from its runs, a new one goes through FillFlat and is noted in
 * askedNow_. EndFrame turns those notes into askedLast_, so the same paint asked for in the next
 * frame gets runs. EndFrame also drops idle entries and trims the store to its byte budget.
 */
#include "engine/render/steady_shapes.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Shapes not drawn for this many frames are let go.
constexpr long kIdleFrames = 120;
// Beyond this many bytes of runs, the longest unused go first.
constexpr size_t kBudgetBytes = 4u << 20;

bool Same(const RoundBox& a, const RoundBox& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.rx == b.rx &&
         a.ry == b.ry;
}

}  // namespace

bool SteadyShapes::Key::operator==(const Key& o) const {
  return Same(paint.outer, o.paint.outer) && Same(paint.inner, o.paint.inner) &&
         Same(paint.hole, o.paint.hole) && paint.fill == o.paint.fill &&
         paint.stroke == o.paint.stroke;
}

size_t SteadyShapes::Hash::operator()(const Key& k) const {
  size_t h = size_t(k.paint.fill) << 32 | k.paint.stroke;
  for (const RoundBox* b : {&k.paint.outer, &k.paint.inner, &k.paint.hole})
    for (float v : {b->x0, b->y0, b->x1, b->y1, b->rx, b->ry}) {
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      h = h * 0x9E3779B97F4A7C15ull + bits;
    }
  return h;
}

bool SteadyShapes::Draw(const FlatPaint& paint, const SDL_Rect& clip, SDL_Surface& frame) {
  Key key{paint};
  auto it = shapes_.find(key);
  if (it == shapes_.end() && askedLast_.contains(key)) {
    SDL_Rect box = FlatBounds(paint);
    Entry e{ImageRuns::Painted(box.w, box.h,
                               [&](int y, uint32_t* row) {
                                 // Rows count from the top of the box: with box.y 40, row 3 is
                                 // frame row 43.
                                 FlatRow(paint, box.y + y, box.x, box.x + box.w, row);
                               }),
            {box.x, box.y},
            frame_};
    if (!e.runs.empty()) {
      bytes_ += e.runs.bytes();
      it = shapes_.emplace(key, std::move(e)).first;
    }
  }
  if (it == shapes_.end()) {
    askedNow_.insert(key);
    return FillFlat(paint, clip, frame);
  }
  it->second.lastUse = frame_;
  return it->second.runs.Draw(it->second.at, frame, clip);
}

void SteadyShapes::EndFrame(bool sceneLoaded) {
  std::erase_if(shapes_, [&](const auto& item) {
    long idle = frame_ - item.second.lastUse;
    // On a load following a normal EndFrame, frame_ has already moved on, so shapes of the last
    // frame have idle 1 and stay.
    if (idle <= (sceneLoaded ? 1 : kIdleFrames)) return false;
    bytes_ -= item.second.runs.bytes();
    return true;
  });
  if (bytes_ > kBudgetBytes) {
    std::vector<std::pair<long, Key>> byAge;
    for (const auto& [key, entry] : shapes_) byAge.push_back({entry.lastUse, key});
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lastUse, key] : byAge) {
      if (bytes_ <= kBudgetBytes) break;
      auto it = shapes_.find(key);
      bytes_ -= it->second.runs.bytes();
      shapes_.erase(it);
    }
  }
  // A load leaves the frame number and both asked sets alone, so shapes noted before it still
  // count as asked last.
  if (!sceneLoaded) {
    askedLast_.swap(askedNow_);
    askedNow_.clear();
    ++frame_;
  }
}

}  // namespace engine
