/*
 * Sorts the pixels of an image into runs once, so that later draws can treat a whole run at a
 * time. Of and Painted pass rows from top to bottom to AddRow, which builds them through Push and
 * closes each in rows_; both Draw overloads check that the runs suit the call and leave the
 * drawing to Blit. The runs of a row add up to exactly w_ pixels, so Blit finds its column by
 * summing lengths. Runs made by Of hold no pixels and need their image, unchanged, at each draw.
 */
#include "engine/render/image_runs.hpp"

#include <algorithm>
#include <cstring>

#include "engine/render/blend.hpp"

namespace engine {
namespace {

// Pixels of one colour in a row worth a fill of their own rather than a copy or a blend.
constexpr int kMinFill = 16;
// Skips and copies shorter than this beside a blend join it (a blend does both right).
constexpr int kMinSplit = 8;

bool Usable(const SDL_Surface& s) {
  return s.format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(&s) && s.pixels;
}

// The pitch counts bytes and may exceed the row's pixels, so the step is made on a byte pointer.
const uint32_t* Row(const SDL_Surface& s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch);
}

}  // namespace

void ImageRuns::Push(Kind kind, int length, uint32_t color) {
  // rows_.back() is where the current row starts, so this holds only once that row has a run;
  // without it a run could merge into the row above.
  if (!runs_.empty() && rows_.back() < runs_.size()) {
    Run& last = runs_.back();
    bool single = kind == kFill || kind == kTint;
    if (last.kind == kind && (!single || last.color == color)) {
      last.length += length;
      return;
    }
  }
  runs_.push_back({static_cast<uint32_t>(length), kind, color});
}

// One row: its runs, then short skips and copies beside a blend become part of it and equal
// neighbours merge; `keep` stores the copied and blended pixels.
void ImageRuns::AddRow(const uint32_t* px, bool keep) {
  size_t first = runs_.size();
  for (int x = 0; x < w_;) {
    uint32_t p = px[x], a = p >> 24;
    int same = 1;
    while (x + same < w_ && px[x + same] == p) ++same;
    // Alpha and length choose the kind: 20 equal opaque pixels become a fill but 10 a copy, and 20
    // equal half-clear pixels a tint but 10 a blend.
    if (a == 0)
      Push(kSkip, same, 0);
    else if (same >= kMinFill)
      Push(a == 255 ? kFill : kTint, same, p);
    else
      Push(a == 255 ? kCopy : kBlend, same, 0);
    x += same;
  }
  auto isBlend = [&](size_t i) {
    // For i = 0, i - 1 wraps to a huge index, which the upper bound turns away.
    return i >= first && i < runs_.size() && runs_[i].kind == kBlend;
  };
  for (size_t i = first; i < runs_.size(); ++i) {
    Run& r = runs_[i];
    bool small = (r.kind == kSkip || r.kind == kCopy) && r.length < kMinSplit;
    // A changed run counts as a blend for the next one, so the effect spreads rightwards: blend 3,
    // skip 4, copy 5 ends as a single blend of 12.
    if (small && (isBlend(i - 1) || isBlend(i + 1))) r.kind = kBlend;
  }
  // Compacts the row in place; out never overtakes i, so no run is overwritten before it is read.
  size_t out = first;
  for (size_t i = first; i < runs_.size(); ++i) {
    bool single = runs_[i].kind == kFill || runs_[i].kind == kTint;
    if (out > first && runs_[out - 1].kind == runs_[i].kind &&
        (!single || runs_[out - 1].color == runs_[i].color))
      runs_[out - 1].length += runs_[i].length;
    else
      runs_[out++] = runs_[i];
  }
  runs_.resize(out);
  // Waits until merging is done, because each final run needs one unbroken stretch of own_. Its
  // unused colour field then holds the start of that stretch.
  if (keep) {
    int x = 0;
    for (size_t i = first; i < out; ++i) {
      Run& r = runs_[i];
      if (r.kind == kCopy || r.kind == kBlend) {
        r.color = static_cast<uint32_t>(own_.size());
        own_.insert(own_.end(), px + x, px + x + r.length);
      }
      x += static_cast<int>(r.length);
    }
  }
  rows_.push_back(static_cast<uint32_t>(runs_.size()));
}

ImageRuns ImageRuns::Of(const SDL_Surface& image) {
  ImageRuns r;
  if (!Usable(image) || image.w <= 0 || image.h <= 0) return r;
  r.w_ = image.w;
  r.rows_.reserve(static_cast<size_t>(image.h) + 1);
  // Row 0 starts at run 0; Push and Blit both rely on this first entry.
  r.rows_.push_back(0);
  for (int y = 0; y < image.h; ++y) r.AddRow(Row(image, y), false);
  return r;
}

ImageRuns ImageRuns::Painted(int w, int h, const std::function<void(int y, uint32_t* row)>& paint) {
  ImageRuns r;
  if (w <= 0 || h <= 0) return r;
  r.w_ = w;
  r.owned_ = true;
  r.rows_.reserve(static_cast<size_t>(h) + 1);
  r.rows_.push_back(0);
  std::vector<uint32_t> row(static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {
    // The buffer is reused, and paint may leave pixels untouched that would otherwise still show
    // the previous row.
    std::fill(row.begin(), row.end(), 0u);
    paint(y, row.data());
    r.AddRow(row.data(), true);
  }
  r.own_.shrink_to_fit();
  return r;
}

bool ImageRuns::Draw(const SDL_Surface& image, SDL_Point at, SDL_Surface& frame,
                     const SDL_Rect& clip) const {
  // Only the size can be compared, so the runs must be made again when the image's pixels change.
  if (owned_ || image.w != w_ || rows_.size() != static_cast<size_t>(image.h) + 1 || !Usable(image))
    return false;
  return Blit(at, frame, clip, &image);
}

bool ImageRuns::Draw(SDL_Point at, SDL_Surface& frame, const SDL_Rect& clip) const {
  return owned_ && Blit(at, frame, clip, nullptr);
}

// Copied and blended pixels come from `image`, or from own_ when it is null.
bool ImageRuns::Blit(SDL_Point at, SDL_Surface& frame, const SDL_Rect& clip,
                     const SDL_Surface* image) const {
  // False means the runs or frame are unusable; a draw clipped away entirely still returns true.
  if (empty() || !Usable(frame)) return false;
  int h = static_cast<int>(rows_.size()) - 1;
  int x0 = std::max({at.x, clip.x, 0}), y0 = std::max({at.y, clip.y, 0});
  int x1 = std::min({at.x + w_, clip.x + clip.w, frame.w});
  int y1 = std::min({at.y + h, clip.y + clip.h, frame.h});
  for (int y = y0; y < y1; ++y) {
    PrefetchRows(frame, y, y0, y1, x0, x1);
    const uint32_t* in = image ? Row(*image, y - at.y) : nullptr;
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame.pixels) + y * frame.pitch);
    int x = at.x;
    for (uint32_t i = rows_[y - at.y]; i < rows_[y - at.y + 1] && x < x1; ++i) {
      const Run& run = runs_[i];
      // Trims the run to the visible columns. With x = 10, length 20, x0 = 15 and x1 = 25, pixels
      // 15 to 24 are drawn, starting 5 into the run.
      int from = std::max(x, x0), to = std::min(x + static_cast<int>(run.length), x1);
      int start = x;
      // Moves on before any skipping, since runs left of the clip still take up columns.
      x += static_cast<int>(run.length);
      if (from >= to) continue;
      const uint32_t* src = nullptr;
      // Image pixels are counted from the row's left edge, owned pixels from the start of their
      // run.
      if (run.kind == kCopy || run.kind == kBlend)
        src = in ? in + (from - at.x) : own_.data() + run.color + (from - start);
      switch (run.kind) {
        case kFill: FillRow(run.color, out + from, to - from); break;
        case kCopy: std::memcpy(out + from, src, static_cast<size_t>(to - from) * 4); break;
        case kBlend: BlendRow(src, out + from, to - from); break;
        case kTint: BlendColorRow(run.color, out + from, to - from); break;
        default: break;
      }
    }
  }
  return true;
}

}  // namespace engine
