#pragma once
// Text drawn in the world. Its size is in points: at the design resolution (100 pixels per world
// unit) a size of 48 gives an em of 0.48 world units. The text is rasterised at the size it has
// on screen (the camera's pixels per unit times the entity's scale) and the image is kept until
// the text, its style or that on-screen size changes; fading (the tint's alpha) reuses it.
#include <string>

#include "engine/core/visual.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/text_layout.hpp"

namespace engine {

// Which point of the text block sits on the entity's origin.
enum class TextAnchor {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

struct TextMeshSettings {
  std::string text;  // UTF-8 with <size=N> markup
  std::string font = Fonts::kDefault;
  float size = 36;  // points
  Color color{};
  TextAnchor anchor = TextAnchor::Center;
  HAlign alignment = HAlign::Center;
  float lineSpacing = 1;
  float wrapWidth = 0;  // world units; 0: lines break only at line breaks
  int sortingOrder = 0;
};

class TextMesh : public Copyable<TextMesh, Drawable>, public Tinted, public Bounded {
 public:
  explicit TextMesh(TextMeshSettings s = {});
  // Copies the text and its style; the copy rasterises on its own.
  TextMesh(const TextMesh& other);

  const std::string& text() const { return s_.text; }
  void SetText(std::string text);
  const std::string& font() const { return s_.font; }
  void SetFont(std::string font);
  float size() const { return s_.size; }
  void SetSize(float points);
  TextAnchor anchor() const { return s_.anchor; }
  void SetAnchor(TextAnchor anchor);
  HAlign alignment() const { return s_.alignment; }
  void SetAlignment(HAlign alignment);
  float lineSpacing() const { return s_.lineSpacing; }
  void SetLineSpacing(float spacing);
  float wrapWidth() const { return s_.wrapWidth; }
  void SetWrapWidth(float units);

  Color tint() const override { return s_.color; }
  void SetTint(Color c) override;
  // The text block in local units at the design resolution; empty for an empty text.
  Bounds LocalBounds() const override;
  void Draw(RenderContext& context) override;

  // The image drawn last and how many times the text was rasterised (null / 0 before a draw).
  SDL_Surface* image() const { return image_.get(); }
  int rasterCount() const { return rasterCount_; }

  // Largest side of the rasterised image, in pixels; larger texts are drawn from a smaller one.
  static constexpr int kMaxImageSide = 4096;

 private:
  TextLayoutSettings LayoutSettings(float pixelsPerPoint) const;
  // Places a block of `pixels` laid out at `pixelsPerPoint` by the anchor, in local units.
  Bounds Place(const TextLayout& layout, Vec2 pixels, float pixelsPerPoint) const;
  void Changed();
  void Rasterise(float pixelsPerPoint);

  TextMeshSettings s_;
  TextSurface image_;
  Bounds imageRect_{};
  int imagePixelSize_ = 0;  // em size in pixels the image was made at; 0: none
  Color imageColor_{};
  int rasterCount_ = 0;
  mutable bool boundsValid_ = false;
  mutable Bounds bounds_{};
};

}  // namespace engine
