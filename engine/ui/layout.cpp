/*
 * Places a layout group's children, either stacked in one column or in rows of equal cells, by
 * overwriting their anchors, pivot, size and offset. Arrange reads the group's own local box, so
 * the group's Rect must be laid out before it; the values it writes turn into positions when each
 * child's Layout runs afterwards. A group without a Rect does nothing.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/ui/rect.hpp"

namespace engine::ui {
namespace {
std::vector<Rect*> Children(Entity& e) {
  std::vector<Rect*> out;
  for (Transform* c : e.transform().children())
    if (c->entity().activeSelf() && !c->entity().destroying())
      if (auto* r = c->entity().Get<Rect>()) out.push_back(r);
  return out;
}

// Goes through SetSize so that the new height shows in local() at once and the children are laid
// out against it in the same pass.
void FitHeight(Entity& e, float contentHeight) {
  if (auto* r = e.Get<Rect>()) r->SetSize({r->size().x, contentHeight});
}
}  // namespace

VerticalLayout::VerticalLayout(VerticalLayoutSettings s) : stretchWidth(s.stretchWidth) {
  padding = s.padding;
  spacing = s.spacing;
  fitHeight = s.fitHeight;
}

void VerticalLayout::Arrange() {
  Rect* own = entity().Get<Rect>();
  if (!own) return;
  Box box = own->local();
  float y = box.max.y - padding.top;
  float innerWidth = box.size().x - padding.left - padding.right;
  auto kids = Children(entity());
  for (Rect* r : kids) {
    float h = r->sizeDelta.y;  // children keep their own height
    float w = stretchWidth ? innerWidth : r->sizeDelta.x;
    // With both anchors at the top centre, sizeDelta is the whole size and offsets run from that
    // point: padding.top 10, heights of 40 and spacing 5 give y of -10, then -55.
    r->anchorMin = r->anchorMax = {0.5f, 1.0f};
    r->pivot = {0.5f, 1.0f};
    r->sizeDelta = {w, h};
    float left = box.min.x + padding.left;
    float centreX = stretchWidth ? left + innerWidth / 2 : (box.min.x + box.max.x) / 2;
    r->anchoredPosition = {centreX - (box.min.x + box.max.x) / 2, y - box.max.y};
    y -= h + spacing;
  }
  if (fitHeight) {
    float content = padding.top + padding.bottom;
    for (Rect* r : kids) content += r->sizeDelta.y;
    if (kids.size() > 1) content += spacing * static_cast<float>(kids.size() - 1);
    FitHeight(entity(), content);
  }
}

// Arrange divides by the column count, so it must stay at least 1.
GridLayout::GridLayout(GridLayoutSettings s)
    : cellSize(s.cellSize), cellSpacing(s.spacing), columns(std::max(1, s.columns)) {
  padding = s.padding;
  fitHeight = s.fitHeight;
}

void GridLayout::Arrange() {
  Rect* own = entity().Get<Rect>();
  if (!own) return;
  Box box = own->local();
  auto kids = Children(entity());
  float rowWidth =
      static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * cellSpacing.x;
  // A short last row starts here too, below the first column.
  float left = (box.min.x + box.max.x) / 2 - rowWidth / 2;
  for (size_t i = 0; i < kids.size(); ++i) {
    int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    Rect* r = kids[i];
    r->anchorMin = r->anchorMax = {0.5f, 1.0f};
    r->pivot = {0.5f, 0.5f};
    r->sizeDelta = cellSize;
    float cx = left + cellSize.x / 2 + static_cast<float>(col) * (cellSize.x + cellSpacing.x);
    float cy =
        -padding.top - cellSize.y / 2 - static_cast<float>(row) * (cellSize.y + cellSpacing.y);
    r->anchoredPosition = {cx - (box.min.x + box.max.x) / 2, cy};
  }
  if (fitHeight) {
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, with 2 gaps.
    int rows = (static_cast<int>(kids.size()) + columns - 1) / columns;
    float content = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
                    static_cast<float>(std::max(rows - 1, 0)) * cellSpacing.y;
    FitHeight(entity(), content);
  }
}

}  // namespace engine::ui
