#pragma once
// A vertical gradient that fills the whole view of every camera drawing it, whatever the
// camera's position or zoom. The renderer fills the view row by row from a column of row colours
// made at the view's height straight from the two colours and kept in the shared TextureCache per
// colour pair and height (a few kilobytes each).
#include "engine/render/drawable.hpp"

namespace engine {

struct BackdropSettings {
  Color top = Color::Hex(0xFFFFFF);
  Color bottom = Color::Hex(0xFFFFFF);
  int sortingOrder = -1000;
};

class Backdrop : public Copyable<Backdrop, Drawable>, public Tinted {
 public:
  explicit Backdrop(BackdropSettings s = {}) : top(s.top), bottom(s.bottom) {
    sortingOrder = s.sortingOrder;
  }

  Color top;
  Color bottom;
  Color color{};  // multiplies both colours, alpha included (fades)

  // The row colours for a view `h` pixels high (ARGB8888, 1 x h, owned by the cache); null if
  // h is 0.
  SDL_Surface* Column(int h) const;

  Color tint() const override { return color; }
  void SetTint(Color c) override { color = c; }
  void Draw(RenderContext& context) override;
};

}  // namespace engine
