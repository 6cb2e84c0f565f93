/*
 * Draws a sprite or a generated panel over the entity's rectangle. Draw first tries ways that need
 * no image, a solid box and then a flat shape, and falls back to an image made at the on-screen
 * pixel size. Panels become sprites in PanelSprite, so both kinds share this path.
 */
#include "engine/ui/image.hpp"

#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/ui/rect.hpp"

namespace engine::ui {

Image::Image(ImageSettings s)
    : sprite(std::move(s.sprite)),
      preserveAspect(s.preserveAspect),
      panel(s.panel),
      style(s.style) {
  color = s.color;
  raycastTarget = s.raycastTarget;
}

ImageSettings Image::Panel(Color color, float radius, PanelStyle style) {
  style.radius = radius;
  return {.color = color, .panel = true, .style = style};
}

Sprite Image::PanelSprite(Vec2 size) {
  if (!panelCache_.empty() && panelCacheSize_ == size) return panelCache_;
  // The panel is drawn white and tinted by `color`, unless it has a gradient of its own.
  ShapeStyle shape{.fill = Color{1, 1, 1, 1},
                   .outline = style.outline,
                   .outlineWidth = style.outlineWidth / 100.0f,
                   .gradient = style.gradient};
  // Canvas pixels become sprite units at 100 to one: 300 x 120 gives 3 x 1.2.
  Vec2 units = size / 100.0f;
  panelCache_ = style.radius > 0 ? Sprite::RoundedRect(units, style.radius / 100.0f, shape)
                                 : Sprite::Rect(units, shape);
  panelCacheSize_ = size;
  return panelCache_;
}

void Image::Draw(RenderContext& context) {
  Box box = LocalBoxOf(entity());
  if (box.size().x <= 0 || box.size().y <= 0) return;
  Sprite drawn = panel ? PanelSprite(box.size()) : sprite;
  if (drawn.empty()) return;
  if (preserveAspect && !panel) {
    Vec2 natural = drawn.size();
    if (natural.x > 0 && natural.y > 0) {
      // The smaller ratio fits both axes: a 1 x 1 sprite in a 200 x 100 box gets k = 100 and is
      // drawn 100 x 100 in the middle.
      float k = std::min(box.size().x / natural.x, box.size().y / natural.y);
      Vec2 half = natural * (k / 2);
      Vec2 c = box.center();
      box = {c - half, c + half};
    }
  }
  if (auto fill = drawn.solidFill()) {
    // A plain rectangle is filled with no image.
    if (!ClipTo(context)) return;
    Color c{fill->r * color.r, fill->g * color.g, fill->b * color.b, fill->a * color.a};
    bool filled = context.FillBox(transform().WorldMatrix(), {box.center(), box.size()}, c);
    // The clip is dropped whether or not the box was filled; if it was not, the code below sets it
    // again.
    context.SetClip(nullptr);
    if (filled) return;
  }
  Vec3 scale = transform().lossyScale();
  float ppu = context.pixelsPerUnit();
  // A mirrored scale is negative, hence fabs. A width of 300 at scale 0.01 and 150 pixels per unit
  // takes 450 pixels.
  int w = static_cast<int>(std::lround(std::fabs(box.size().x * scale.x) * ppu));
  int h = static_cast<int>(std::lround(std::fabs(box.size().y * scale.y) * ppu));
  if (w <= 0 || h <= 0) return;
  if (!ClipTo(context)) return;
  const Mat4& m = transform().WorldMatrix();
  Bounds rect{box.center(), box.size()};
  auto flat = drawn.flatShape();
  if (!flat || !context.FillShape(m, rect, *flat, color))
    if (SDL_Surface* image = drawn.Image(w, h)) context.DrawImage(image, m, rect, color);
  context.SetClip(nullptr);
}

}  // namespace engine::ui
