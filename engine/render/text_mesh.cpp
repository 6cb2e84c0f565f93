/*
 * Turns a styled string into one image and draws that image in a rectangle of local units. Changes
 * to the text or its layout only mark the image and the bounds stale. The next Draw works out the
 * em in screen pixels, rasterises if that or the colour differs from what the image was made with,
 * and draws it where Place put it. LocalBounds shapes the text separately, so it needs neither a
 * draw nor an image.
 */
#include "engine/render/text_mesh.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"

namespace engine {
namespace {

constexpr float kPointsPerUnit = 100;  // at one pixel per point

// Relies on TextAnchor listing its values row by row, three to a row: BottomLeft is 6, so 6 % 3 =
// 0 gives x 0 and 6 / 3 = 2 gives y 1.
Vec2 AnchorFactor(TextAnchor a) {
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};  // x: 0 left .. 1 right; y: 0 top .. 1 bottom
}

}  // namespace

TextMesh::TextMesh(TextMeshSettings s) : s_(std::move(s)) { sortingOrder = s_.sortingOrder; }

TextMesh::TextMesh(const TextMesh& other)
    : Copyable<TextMesh, Drawable>(other), Tinted(other), Bounded(other), s_(other.s_) {
  sortingOrder = other.sortingOrder;
}

void TextMesh::Changed() {
  // Draw clamps its pixel size to at least 1, so 0 matches none and forces a new image.
  imagePixelSize_ = 0;
  boundsValid_ = false;
}

void TextMesh::SetText(std::string text) {
  if (text == s_.text) return;
  s_.text = std::move(text);
  Changed();
}
void TextMesh::SetFont(std::string font) {
  if (font == s_.font) return;
  s_.font = std::move(font);
  Changed();
}
void TextMesh::SetSize(float points) {
  if (points == s_.size) return;
  s_.size = points;
  Changed();
}
void TextMesh::SetAnchor(TextAnchor anchor) {
  s_.anchor = anchor;
  // The anchor does not alter the pixels, but imageRect_ is computed in Rasterise, so it has to
  // run again.
  Changed();
}
void TextMesh::SetAlignment(HAlign alignment) {
  if (alignment == s_.alignment) return;
  s_.alignment = alignment;
  Changed();
}
void TextMesh::SetLineSpacing(float spacing) {
  if (spacing == s_.lineSpacing) return;
  s_.lineSpacing = spacing;
  Changed();
}
void TextMesh::SetWrapWidth(float units) {
  if (units == s_.wrapWidth) return;
  s_.wrapWidth = units;
  Changed();
}
void TextMesh::SetTint(Color c) { s_.color = c; }  // a new colour re-rasterises on the next draw

TextLayoutSettings TextMesh::LayoutSettings(float pixelsPerPoint) const {
  return {.font = s_.font,
          .size = s_.size,
          .pixelsPerPoint = pixelsPerPoint,
          .lineSpacing = s_.lineSpacing,
          .wrapWidth = std::max(0.0f, s_.wrapWidth) * kPointsPerUnit * pixelsPerPoint,
          .hAlign = s_.alignment};
}

Bounds TextMesh::Place(const TextLayout& layout, Vec2 pixels, float pixelsPerPoint) const {
  const float perUnit = kPointsPerUnit * pixelsPerPoint;
  // Dividing by pixels per unit makes the result independent of the raster size. A centred box of
  // 2 x 1 units starts from left -1 and top 0.5; y runs up here but down in the layout.
  Vec2 box = layout.boxSize() / perUnit, size = pixels / perUnit;
  Vec2 f = AnchorFactor(s_.anchor);
  float left = -f.x * box.x + layout.contentOrigin().x / perUnit;
  float top = f.y * box.y - layout.contentOrigin().y / perUnit;
  return {{left + size.x / 2, top - size.y / 2}, size};
}

Bounds TextMesh::LocalBounds() const {
  if (!boundsValid_) {
    bounds_ = {};
    if (!s_.text.empty() && s_.size > 0) {
      TextLayout layout = TextLayout::Shaped(s_.text, LayoutSettings(1));
      if (!layout.empty()) bounds_ = Place(layout, layout.size(), 1);
    }
    boundsValid_ = true;
  }
  return bounds_;
}

void TextMesh::Rasterise(float pixelsPerPoint) {
  TextLayout layout = TextLayout::Shaped(s_.text, LayoutSettings(pixelsPerPoint));
  Vec2 size = layout.size();
  float side = std::max(size.x, size.y);
  if (side > kMaxImageSide) {  // keep the image bounded; it is drawn stretched
    // A side of 8192 halves pixelsPerPoint. Place below gets the reduced value too, so the
    // rectangle keeps its size in units.
    pixelsPerPoint *= kMaxImageSide / side;
    layout = TextLayout::Shaped(s_.text, LayoutSettings(pixelsPerPoint));
  }
  image_ = layout.Render(s_.color.WithAlpha(1));
  ++rasterCount_;
  if (image_) imageRect_ = Place(layout, {float(image_->w), float(image_->h)}, pixelsPerPoint);
}

void TextMesh::Draw(RenderContext& context) {
  // The negated test also rejects NaN, and the division by the size below needs it above zero.
  if (s_.text.empty() || !(s_.size > 0)) return;
  Vec3 scale = transform().lossyScale();
  float onScreen = context.pixelsPerUnit() * std::max(std::fabs(scale.x), std::fabs(scale.y));
  if (!(onScreen > 1e-4f)) return;
  // The em in whole pixels, so that small changes of scale reuse the image.
  float em = std::round(s_.size * onScreen / kPointsPerUnit);
  int pixelSize = static_cast<int>(std::clamp(em, 1.0f, float(Fonts::kMaxPixelSize)));
  Color rgb = s_.color.WithAlpha(1);
  if (pixelSize != imagePixelSize_ || !(rgb == imageColor_)) {
    Rasterise(pixelSize / s_.size);
    // Recorded even when no image came out, so a failed text is not rasterised again on every
    // draw.
    imagePixelSize_ = pixelSize;
    imageColor_ = rgb;
  }
  if (!image_) return;
  context.DrawImage(image_.get(), transform().DrawnMatrix(), imageRect_,
                    Color{}.WithAlpha(s_.color.a));
}

}  // namespace engine
