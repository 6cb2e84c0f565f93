/*
 * Draws a stroke with two-point line renderers: one open segment that tracks the finger, and a
 * list of finished segments that grows with the longest stroke so far. Begin or Reach gives the
 * open segment its two points, and Follow then moves the second. Wipe takes those points away
 * again, so Follow does nothing between strokes.
 */
#include "game/components/stroke_lines.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/render/line_renderer.hpp"

namespace game {

void StrokeLines::Begin(engine::Vec3 at) {
  engine::LineRenderer& line = DrawingLine();
  line.SetEnabled(true);
  line.points.assign(2, at);
}

void StrokeLines::Reach(const std::vector<engine::Vec3>& points) {
  if (points.empty()) return;
  engine::LineRenderer& open = DrawingLine();
  // Reach may come without Begin; the far end then starts on the newest point until Follow moves
  // it.
  if (open.points.size() < 2) open.points.resize(2, points.front());
  open.points[0] = points.front();
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (i == linesDraw_.size()) linesDraw_.emplace_back(&NewLine("Line"));
    if (engine::LineRenderer* line = linesDraw_[i].Get()) {
      line->SetEnabled(true);
      line->points = {points[i], points[i + 1]};
    }
  }
}

void StrokeLines::Follow(engine::Vec2 finger) {
  engine::LineRenderer& open = DrawingLine();
  if (open.points.size() < 2) return;  // no stroke has begun
  open.points[1] = {finger.x, finger.y, 0};
}

void StrokeLines::CloseOpenSegment() {
  if (engine::LineRenderer* open = drawingLine_.Get()) open->SetEnabled(false);
}

void StrokeLines::Wipe() {
  // With fewer than two points Follow returns early, until the next stroke.
  if (engine::LineRenderer* open = drawingLine_.Get()) open->points.clear();
  for (auto& ref : linesDraw_)
    if (engine::LineRenderer* line = ref.Get()) line->SetEnabled(false);
}

engine::LineRenderer& StrokeLines::NewLine(const char* name) {
  engine::World& world = owner_.world();
  engine::Transform* parent = &owner_.transform();
  engine::LineRenderer* tmpl = template_.Get();
  engine::Entity& e = tmpl ? world.Clone(tmpl->entity(), parent) : world.Create(name, parent);
  e.name = name;
  e.SetActive(true);
  engine::LineRenderer* line = e.Get<engine::LineRenderer>();
  return line ? *line : e.Add<engine::LineRenderer>();
}

engine::LineRenderer& StrokeLines::DrawingLine() {
  // Also replaces a line that has been destroyed, since its Ref is then empty.
  if (!drawingLine_) drawingLine_ = &NewLine("drawingLine");
  return *drawingLine_;
}

}  // namespace game
