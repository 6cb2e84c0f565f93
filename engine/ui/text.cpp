/*
 * Keeps one shaped layout and one rendered surface per text, and rebuilds them when something they
 * depend on changes. Draw works out the screen scale, asks Layout for the shaped text, renders the
 * surface if Layout marked it out of date, and converts screen pixels back to canvas pixels to
 * place it. PreferredSize shares the same single cache.
 */
#include "engine/ui/text.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/ui/rect.hpp"

namespace engine::ui {

Text::Text(TextSettings s)
    : text(std::move(s.text)),
      font(std::move(s.font)),
      size(s.size),
      hAlign(s.hAlign),
      vAlign(s.vAlign),
      lineSpacing(s.lineSpacing),
      wrap(s.wrap),
      minSize(s.minSize) {
  color = s.color;
  raycastTarget = s.raycastTarget;
}

// The caches are left out, so a copy shapes and renders its own text on first use.
Text::Text(const Text& o)
    : Copyable<Text, Graphic>(o),
      text(o.text),
      font(o.font),
      size(o.size),
      hAlign(o.hAlign),
      vAlign(o.vAlign),
      lineSpacing(o.lineSpacing),
      wrap(o.wrap),
      minSize(o.minSize) {}

Text::Key Text::MakeKey(float ppp) const {
  Box box = LocalBoxOf(entity());
  // Alpha is applied at drawing time, so a fade keeps the surface, while any other colour change
  // renders it again.
  Color opaque = color.WithAlpha(1);
  return {text, font, size, minSize, lineSpacing, ppp, box.size(), hAlign, vAlign, wrap, opaque};
}

const TextLayout& Text::Layout(float ppp) const {
  Key k = MakeKey(ppp);
  if (!(k == key_) || (layout_.empty() && !text.empty())) {
    key_ = k;
    Vec2 box = k.box * ppp;
    // Each step sets the whole text (<size> runs too) about 5% smaller; half a pixel of slack
    // absorbs rounding.
    auto fits = [&](Vec2 used) { return used.x <= box.x + 0.5f && used.y <= box.y + 0.5f; };
    const float smallest = size > 0 ? std::min(1.0f, minSize / size) : 1.0f;
    // Size 40 with minSize 37 tries 40, 38 and 37; the last try is kept even if it still
    // overflows.
    for (float scale = 1;; scale = std::max(smallest, scale - 0.05f)) {
      fittedSize_ = size * scale;
      layout_ = TextLayout::Shaped(text, {.font = font,
                                          .size = size,
                                          .pixelsPerPoint = ppp * scale,
                                          .lineSpacing = lineSpacing,
                                          .wrapWidth = wrap ? box.x : 0,
                                          .box = box,
                                          .hAlign = hAlign,
                                          .vAlign = vAlign});
      if (minSize <= 0 || scale <= smallest || fits(layout_.size())) break;
    }
    surfaceValid_ = false;
  }
  return layout_;
}

// Lays out at scale 1, which replaces the layout cached for another screen scale, so the next Draw
// has to shape and render again.
Vec2 Text::PreferredSize() const { return Layout(1).size(); }

void Text::Draw(RenderContext& context) {
  if (text.empty() || color.a <= 0) return;
  Vec3 scale = transform().lossyScale();
  float ppp = context.pixelsPerUnit() * std::fabs(scale.y);  // screen pixels per canvas pixel
  if (ppp <= 0) return;
  const TextLayout& layout = Layout(ppp);
  if (layout.empty()) return;
  if (!surfaceValid_) {
    surface_ = layout.Render(color.WithAlpha(1));
    surfaceValid_ = true;
  }
  if (!surface_) return;
  Box box = LocalBoxOf(entity());
  Vec2 origin = layout.contentOrigin() / ppp;
  Vec2 extent = Vec2{static_cast<float>(surface_->w), static_cast<float>(surface_->h)} / ppp;
  // The layout's origin counts downward from the top edge, while canvas y grows upward.
  Vec2 topLeft{box.min.x + origin.x, box.max.y - origin.y};
  Bounds rect{{topLeft.x + extent.x / 2, topLeft.y - extent.y / 2}, extent};
  if (!ClipTo(context)) return;
  context.DrawImage(surface_.get(), transform().WorldMatrix(), rect, Color{1, 1, 1, color.a});
  // The clip stays set on the context, so it is cleared before anything else draws.
  context.SetClip(nullptr);
}

}  // namespace engine::ui
