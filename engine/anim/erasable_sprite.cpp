/*
 * Lets parts of a sprite be rubbed out. The sprite of the entity's SpriteRenderer is copied into
 * an editable image, that renderer is switched off, and the copy is drawn in its place with the
 * renderer's colour, flips and sorting order. An eraser sweeps a round brush along its path each
 * late update, clearing pixels of the enabled targets, while counts of opaque pixels track how
 * much is left.
 */
#include "engine/anim/erasable_sprite.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {
namespace {

constexpr uint8_t kOpaqueAlpha = 128;  // alpha above one half

// Only these pixels enter the counts. Fainter ones, such as soft edges, are erased too but do not
// change the remaining number.
bool Opaque(uint32_t argb) { return EditableImage::Alpha(argb) >= kOpaqueAlpha; }

float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = Dot(ab, ab);
  // Clamping keeps the nearest point on the segment, and a segment without length acts as the
  // point a. For a = (0,0), b = (2,0), p = (3,1), t is 1.5 cut to 1, so the result is 1 + 1 = 2.
  float t = len2 > 0 ? Clamp(Dot(p - a, ab) / len2, 0, 1) : 0;
  Vec2 d = p - (a + ab * t);
  return Dot(d, d);
}

int PixelSide(float units, float ppu) {
  long px = std::lround(units * ppu);
  return static_cast<int>(std::clamp(px, 1L, static_cast<long>(ErasableSprite::kMaxSide)));
}

}  // namespace

ErasableSprite::ErasableSprite(ErasableSpriteSettings s) : ppu_(std::max(s.pixelsPerUnit, 1.0f)) {}

// Pixels and counts are not handed over, so erasures made on the original do not carry into the
// copy.
ErasableSprite::ErasableSprite(const ErasableSprite& other) : Copyable(other), ppu_(other.ppu_) {
  sortingOrder = other.sortingOrder;
}

SpriteRenderer* ErasableSprite::Source() const { return entity().Get<SpriteRenderer>(); }

void ErasableSprite::EnsureCaptured() {
  if (!captured_) Capture();
}

void ErasableSprite::Capture() {
  // Set before anything can fail, so a missing or empty sprite is reported once and not on each
  // query; Reset tries again.
  captured_ = true;
  image_ = {};
  initial_ = remaining_ = 0;
  rect_ = {};
  SpriteRenderer* source = Source();
  if (!source) {
    Log::Error("ErasableSprite on '" + entity().Path() + "' has no SpriteRenderer to copy");
    return;
  }
  rect_ = source->LocalBounds();
  if (rect_.empty()) {
    Log::Warning("ErasableSprite on '" + entity().Path() + "': the sprite has nothing to draw");
    return;
  }
  image_ = EditableImage::FromSprite(source->sprite, PixelSide(rect_.size.x, ppu_),
                                     PixelSide(rect_.size.y, ppu_));
  for (int y = 0; y < image_.height(); ++y) {
    const uint32_t* row = image_.Row(y);
    initial_ += static_cast<int>(std::count_if(row, row + image_.width(), Opaque));
  }
  remaining_ = initial_;
}

int ErasableSprite::remainingPixels() {
  EnsureCaptured();
  return remaining_;
}

int ErasableSprite::initialPixels() {
  EnsureCaptured();
  return initial_;
}

float ErasableSprite::remainingFraction() {
  EnsureCaptured();
  // A sprite with no opaque pixels reports 0, the same as one fully erased. With 200 of 800 left
  // the result is 0.25.
  return initial_ > 0 ? static_cast<float>(remaining_) / static_cast<float>(initial_) : 0.0f;
}

void ErasableSprite::Reset() {
  Capture();
  image_.MarkChanged();
}

void ErasableSprite::OnEnable() {
  EnsureCaptured();
  if (SpriteRenderer* source = Source(); source && source->enabled()) {
    source->SetEnabled(false);
    // Remembers that the renderer was switched off here, so OnDisable does not turn on one that
    // was already off.
    hidSource_ = true;
  }
  // Takes over the sorting order at once instead of waiting for the next late update.
  OnLateUpdate();
}

void ErasableSprite::OnDisable() {
  if (SpriteRenderer* source = Source(); source && hidSource_) source->SetEnabled(true);
  hidSource_ = false;
}

void ErasableSprite::OnLateUpdate() {
  if (SpriteRenderer* source = Source()) sortingOrder = source->sortingOrder;
}

// Gives the world position of the centre of pixel (0,0) and the world steps to the next column and
// row. An unflipped 2 x 2 sprite centred on 0 with 4 x 4 pixels has steps of 0.5 and starts at
// (-0.75, 0.75) locally, as row 0 is at the top.
bool ErasableSprite::PixelFrame(Vec2& origin, Vec2& right, Vec2& down) const {
  SpriteRenderer* source = Source();
  if (image_.empty() || !source) return false;
  Mat4 m = transform().WorldMatrix();
  // Local steps of one pixel; a mirrored sprite's pixel 0 is on the far side.
  float sx = rect_.size.x / static_cast<float>(image_.width());
  float sy = rect_.size.y / static_cast<float>(image_.height());
  Vec2 half = rect_.size * 0.5f;
  Vec2 step{source->flipX ? -sx : sx, source->flipY ? sy : -sy};
  Vec2 start{source->flipX ? rect_.center.x + half.x : rect_.center.x - half.x,
             source->flipY ? rect_.center.y - half.y : rect_.center.y + half.y};
  Vec2 first = start + Vec2{step.x, step.y} * 0.5f;
  origin = m.Point({first.x, first.y, 0}).xy();
  right = m.Direction({step.x, 0, 0}).xy();
  down = m.Direction({0, step.y, 0}).xy();
  // A sprite squashed flat, for example by a zero scale, has no usable frame, and EraseSegment
  // divides by this cross product.
  return std::fabs(Cross(right, down)) > 1e-12f;
}

// Returns how many opaque pixels this stroke cleared; pixels cleared earlier are not counted
// again.
int ErasableSprite::EraseSegment(Vec2 from, Vec2 to, float radius) {
  EnsureCaptured();
  Vec2 origin, right, down;
  if (radius <= 0 || !PixelFrame(origin, right, down)) return 0;
  // Pixel coordinates of the corners of the stroke's world box give the pixels to visit.
  float det = Cross(right, down);
  auto toPixel = [&](Vec2 w) {
    Vec2 d = w - origin;
    // Solves d = right * x + down * y. With right (0.5, 0), down (0, -0.5) and d (1, -0.5), this
    // gives pixel (2, 1).
    return Vec2{Cross(d, down) / det, Cross(right, d) / det};
  };
  Vec2 lo{std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius};
  Vec2 hi{std::max(from.x, to.x) + radius, std::max(from.y, to.y) + radius};
  // All four corners are needed because a turned sprite sees the world box at an angle.
  Vec2 corners[4] = {toPixel(lo), toPixel(hi), toPixel({lo.x, hi.y}), toPixel({hi.x, lo.y})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (Vec2 c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  int w = image_.width(), h = image_.height();
  // Clamped to the image; a stroke that misses it leaves an empty range and the loops do not run.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0))),
      ix1 = std::min(w - 1, static_cast<int>(std::ceil(x1)));
  int iy0 = std::max(0, static_cast<int>(std::floor(y0))),
      iy1 = std::min(h - 1, static_cast<int>(std::ceil(y1)));
  float r2 = radius * radius;
  int cleared = 0;
  bool changed = false;
  for (int y = iy0; y <= iy1; ++y) {
    uint32_t* row = image_.Row(y);
    Vec2 rowStart = origin + down * static_cast<float>(y);
    for (int x = ix0; x <= ix1; ++x) {
      if (row[x] == 0) continue;
      Vec2 p = rowStart + right * static_cast<float>(x);
      // Measured in world units, so the brush stays round on a stretched sprite.
      if (SegmentDistanceSquared(p, from, to) > r2) continue;
      cleared += Opaque(row[x]);
      row[x] = 0;
      changed = true;
    }
  }
  if (changed) image_.MarkChanged();
  remaining_ -= cleared;
  return cleared;
}

void ErasableSprite::Draw(RenderContext& context) {
  SpriteRenderer* source = Source();
  if (!source || image_.empty() || source->color.a <= 0) return;
  // The flips must agree with those in PixelFrame, or strokes would clear pixels on the wrong
  // side.
  context.DrawImage(image_.Upload(world()), transform().DrawnMatrix(), rect_, source->color,
                    source->flipX, source->flipY);
}

void Eraser::OnLateUpdate() {
  Vec2 here = transform().position().xy();
  // The first update has no previous position and erases a single dot. Later ones cover the whole
  // way since the last update, so fast movement leaves no gaps.
  Vec2 from = hasLast_ ? last_ : here;
  for (ErasableSprite* target : world().FindAll<ErasableSprite>())
    if (target->IsActiveAndEnabled()) erased_ += target->EraseSegment(from, here, radius);
  last_ = here;
  hasLast_ = true;
}

}  // namespace engine
