#pragma once
// Layout groups place the active children (with a Rect) of their entity, top to bottom, each
// frame before the children are laid out. With fitHeight the group's own Rect grows or shrinks
// to its content (scroll view contents).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  bool fitHeight = false;
  virtual void Arrange() = 0;
};

struct VerticalLayoutSettings {
  Padding padding{};
  float spacing = 0;
  bool stretchWidth = true;  // children take the full inner width
  bool fitHeight = false;
};

class VerticalLayout : public LayoutGroup {
 public:
  explicit VerticalLayout(VerticalLayoutSettings s = {});
  bool stretchWidth;
  void Arrange() override;
};

struct GridLayoutSettings {
  Padding padding{};
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 3;
  bool fitHeight = false;
};

// Rows of `columns` cells from the top left, the rows centred horizontally.
class GridLayout : public LayoutGroup {
 public:
  explicit GridLayout(GridLayoutSettings s = {});
  Vec2 cellSize;
  Vec2 cellSpacing;
  int columns;
  void Arrange() override;
};

}  // namespace engine::ui
