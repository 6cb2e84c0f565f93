#pragma once
// Draws a polyline of a given width as filled triangles, with round joins and, optionally,
// round ends. Points are in world units, in world space or in the entity's local space.
#include <vector>

#include "engine/render/drawable.hpp"

namespace engine {

struct LineRendererSettings {
  std::vector<Vec3> points;
  float width = 0.1f;  // world units
  Color color{};
  bool worldSpace = true;
  bool loop = false;  // joins the last point to the first
  bool roundEnds = true;
  int sortingOrder = 0;
};

class LineRenderer : public Copyable<LineRenderer, Drawable>, public Tinted, public Bounded {
 public:
  explicit LineRenderer(LineRendererSettings s = {});

  std::vector<Vec3> points;
  float width;
  Color color;
  bool worldSpace;
  bool loop;
  bool roundEnds;

  Color tint() const override { return color; }
  void SetTint(Color c) override { color = c; }
  // The box around the points in local units, widened by half the line's width.
  Bounds LocalBounds() const override;
  void Draw(RenderContext& context) override;

  // The triangles (three world vertices each) that make up the line.
  std::vector<Vec2> Triangles(float pixelsPerUnit) const;
};

}  // namespace engine
