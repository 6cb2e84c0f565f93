#include "engine/render/sprite_renderer.hpp"

#include "engine/core/transform.hpp"

namespace engine {
namespace {

constexpr int kMaxImageSide = 4096;

// While a sprite's size on screen keeps changing (a scale tween), images are made at sizes on
// a ladder of steps of about 4%, so an animation reuses a few images instead of making one per
// frame; at rest the image has the exact size.
int OnLadder(int px) {
  if (px <= 64) return px;
  float step = std::round(std::log2(static_cast<float>(px)) * 16) / 16;
  return static_cast<int>(std::lround(std::exp2(step)));
}

}  // namespace

SpriteRenderer::SpriteRenderer(SpriteRendererSettings s)
    : sprite(std::move(s.sprite)),
      color(s.color),
      flipX(s.flipX),
      flipY(s.flipY),
      drawMode(s.size.x > 0 && s.size.y > 0 ? SpriteDrawMode::Sized : SpriteDrawMode::Simple),
      size_(s.size) {
  sortingOrder = s.sortingOrder;
}

Vec2 SpriteRenderer::size() const {
  return drawMode == SpriteDrawMode::Sized ? size_ : sprite.size();
}

void SpriteRenderer::SetSize(Vec2 size) {
  size_ = size;
  drawMode = SpriteDrawMode::Sized;
}

Bounds SpriteRenderer::LocalBounds() const {
  Bounds natural = sprite.bounds();
  if (drawMode == SpriteDrawMode::Simple || natural.empty()) return natural;
  Vec2 k{size_.x / natural.size.x, size_.y / natural.size.y};
  return {{natural.center.x * k.x, natural.center.y * k.y}, size_};
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (sprite.empty() || color.a <= 0) return;
  Bounds b = LocalBounds();
  if (b.empty()) return;
  Mat4 m = transform().DrawnMatrix();
  if (auto fill = sprite.solidFill()) {
    Color c{fill->r * color.r, fill->g * color.g, fill->b * color.b, fill->a * color.a};
    if (context.FillBox(m, b, c)) return;
  }
  if (auto flat = sprite.flatShape())
    if (context.FillShape(m, b, *flat, color)) return;
  float ppu = context.pixelsPerUnit();
  float fw = m.Direction({b.size.x, 0, 0}).xy().Length() * ppu;
  float fh = m.Direction({0, b.size.y, 0}).xy().Length() * ppu;
  if (fw < 0.5f || fh < 0.5f) return;
  int w = std::min(kMaxImageSide, std::max(1, PixelsOf(fw)));
  int h = std::min(kMaxImageSide, std::max(1, PixelsOf(fh)));
  bool resizing = lastW_ != 0 && (w != lastW_ || h != lastH_);
  lastW_ = w, lastH_ = h;
  if (resizing) w = std::min(kMaxImageSide, OnLadder(w)), h = std::min(kMaxImageSide, OnLadder(h));
  context.DrawImage(sprite.Image(w, h), m, b, color, flipX, flipY);
}

}  // namespace engine
