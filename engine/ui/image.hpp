#pragma once
// A UI image: a sprite stretched over its Rect (or fitted, keeping its aspect), or a rounded
// panel drawn as a shape at the exact pixel size it takes on screen, so corners stay crisp
// however far it is stretched.
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

struct PanelStyle {
  float radius = 0;  // canvas pixels; 0 with no outline or gradient draws a plain rectangle
  Color outline = Color{0, 0, 0, 0};
  float outlineWidth = 0;  // canvas pixels
  std::optional<Gradient> gradient;
};

struct ImageSettings {
  Sprite sprite{};
  Color color{1, 1, 1, 1};
  bool preserveAspect = false;
  bool panel = false;  // draw a panel shape instead of the sprite
  PanelStyle style{};
  bool raycastTarget = true;
};

class Image : public Copyable<Image, Graphic> {
 public:
  explicit Image(ImageSettings s = {});
  // A panel of one colour with rounded corners.
  static ImageSettings Panel(Color color, float radius, PanelStyle style = {});

  Sprite sprite;
  bool preserveAspect;
  bool panel;
  PanelStyle style;

  void Draw(RenderContext& context) override;

 private:
  Sprite PanelSprite(Vec2 size);
  Sprite panelCache_;
  Vec2 panelCacheSize_{};
};

}  // namespace engine::ui
