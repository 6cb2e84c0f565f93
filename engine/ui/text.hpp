#pragma once
// A UI text laid out inside its Rect in canvas pixels (a size of N points is N canvas pixels per
// em). It wraps at the Rect's width when `wrap` is on and honours <size=N> markup. The text is
// rasterised at the pixel size it takes on screen and redrawn only when it changes. With a
// `minSize`, a text that overflows its Rect is set smaller as a whole, markup sizes included
// (never below minSize for the text's own size), until it fits.
#include <string>

#include "engine/render/text_layout.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

struct TextSettings {
  std::string text;
  std::string font = Fonts::kDefault;
  float size = 36;
  Color color{0.1f, 0.1f, 0.1f, 1};
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  float lineSpacing = 1;
  bool wrap = true;
  bool raycastTarget = false;
  float minSize = 0;  // points; 0: the text keeps `size` even when it overflows
};

class Text : public Copyable<Text, Graphic> {
 public:
  explicit Text(TextSettings s = {});
  Text(const Text& o);

  std::string text;
  std::string font;
  float size;
  HAlign hAlign;
  VAlign vAlign;
  float lineSpacing;
  bool wrap;
  float minSize;

  // The size the text is set at: `size`, or smaller where it had to shrink to fit.
  float fittedSize() const { return fittedSize_; }
  // The laid-out block in canvas pixels (for layout and tests).
  Vec2 PreferredSize() const;
  const TextLayout& Layout(float pixelsPerPoint) const;
  void Draw(RenderContext& context) override;

 private:
  struct Key {
    std::string text, font;
    float size, minSize, lineSpacing, ppp;
    Vec2 box;
    HAlign h;
    VAlign v;
    bool wrap;
    Color color;
    bool operator==(const Key&) const = default;
  };
  Key MakeKey(float ppp) const;
  mutable Key key_{};
  mutable TextLayout layout_;
  mutable float fittedSize_ = 0;
  mutable TextSurface surface_;
  mutable bool surfaceValid_ = false;
};

}  // namespace engine::ui
