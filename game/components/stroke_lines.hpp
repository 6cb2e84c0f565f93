#pragma once
// The lines of a stroke that a finger draws through points (dots, letter tiles): a finished
// segment between each two points reached, newest first, and the open segment from the newest
// point to the finger. Every line is a copy of a template line (a plain line when there is
// none), made as a child of the owner's object on first use and reused from stroke to stroke; a
// wipe only switches them off.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Component;
class LineRenderer;
}  // namespace engine

namespace game {

class StrokeLines {
 public:
  // `owner` and `lineTemplate` (a field of the owner, read whenever a line is made) must outlive
  // this object: it is held by the owner.
  StrokeLines(engine::Component& owner, const engine::Ref<engine::LineRenderer>& lineTemplate)
      : owner_(owner), template_(lineTemplate) {}

  // The open segment starts at `at` (a stroke's first point).
  void Begin(engine::Vec3 at);
  // Redraws the finished segments through `points` (newest first) and starts the open segment
  // at the newest.
  void Reach(const std::vector<engine::Vec3>& points);
  // The open segment's far end follows the finger.
  void Follow(engine::Vec2 finger);
  // Hides the open segment; the finished ones stay (the stroke is complete).
  void CloseOpenSegment();
  // Hides every line: the stroke is gone.
  void Wipe();

  engine::LineRenderer* drawingLine() const { return drawingLine_.Get(); }
  const std::vector<engine::Ref<engine::LineRenderer>>& linesDraw() const { return linesDraw_; }

 private:
  engine::LineRenderer& NewLine(const char* name);
  engine::LineRenderer& DrawingLine();

  engine::Component& owner_;
  const engine::Ref<engine::LineRenderer>& template_;
  engine::Ref<engine::LineRenderer> drawingLine_;
  std::vector<engine::Ref<engine::LineRenderer>> linesDraw_;
};

}  // namespace game
