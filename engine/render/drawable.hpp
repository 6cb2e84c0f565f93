#pragma once
// What the renderer draws. Each active Drawable is asked to Draw once per camera whose culling
// mask has its entity's layer; drawables are sorted by sortingOrder (ascending), then farther z
// (larger world z) first, then creation order.
#include <cmath>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/visual.hpp"

struct SDL_Surface;

namespace engine {

// A corner of a textured triangle: world position, place in the image (0..1, rows downwards)
// and the colour the image is multiplied by there.
struct ImageVertex {
  Vec2 world;
  Vec2 uv;
  Color color;
};

// A rounded rectangle (an ellipse when `ellipse`) in flat colours, as Sprite's shape helpers
// make it: `size` in local units, corner `radius` and `outlineWidth` in the same units, the
// outline drawn inside the edge.
struct FlatShape {
  Vec2 size{};
  bool ellipse = false;
  float radius = 0;
  Color fill{};
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;
};

// Whole pixels of a size on screen: half a pixel and a hair below it round up. A sprite a pixel
// and a half wide, turned, lands either side of the half by float noise alone; so it keeps one
// size (its image and its turned copies) from frame to frame.
inline int PixelsOf(float px) { return static_cast<int>(std::floor(px + 0.5f + 0.01f)); }

class RenderContext {
 public:
  virtual ~RenderContext() = default;
  // Screen pixels per world unit for the camera being drawn (100 at 720 x 1280).
  virtual float pixelsPerUnit() const = 0;
  // Draws `image` (ARGB8888; must stay alive until the frame is finished) stretched over `rect`,
  // given in the local space of `localToWorld`, colour-modulated by `tint` (alpha included).
  virtual void DrawImage(SDL_Surface* image, const Mat4& localToWorld, Bounds rect, Color tint,
                         bool flipX = false, bool flipY = false) = 0;
  // Triangles of one image (three vertices each), blended, in one call: many small sprites of
  // one look (particles) cost one draw.
  virtual void DrawImageTriangles(SDL_Surface* /*image*/,
                                  const std::vector<ImageVertex>& /*vertices*/) {}
  // Size in pixels of the view of the camera being drawn.
  virtual Vec2 viewPixels() const { return {}; }
  // Fills the whole view row by row: each row takes the colour of its row of `column` (ARGB8888,
  // one pixel wide, the view's height), blended by its alpha. For full-view backgrounds.
  virtual void FillView(SDL_Surface* /*column*/) {}
  // Fills the local rectangle `rect` with `color` when it lies square to the screen; false (and
  // nothing drawn) otherwise, when the caller draws it as an image.
  virtual bool FillBox(const Mat4& /*localToWorld*/, Bounds /*rect*/, Color /*color*/) {
    return false;
  }
  // Draws `shape` stretched over the local rectangle `rect`, colour-modulated by `tint`, when it
  // lies square to the screen; false (and nothing drawn) otherwise, when the caller draws its
  // image.
  virtual bool FillShape(const Mat4& /*localToWorld*/, Bounds /*rect*/, const FlatShape& /*shape*/,
                         Color /*tint*/) {
    return false;
  }
  // Filled triangles (three world-space vertices each) in one colour.
  virtual void DrawTriangles(const std::vector<Vec2>& worldVertices, Color color) = 0;
  // Limits what is drawn next to an axis-aligned world box (null: the whole view again). The
  // camera's own drawing ends with no limit.
  virtual void SetClip(const Bounds* /*worldBox*/) {}
};

class Drawable : public Component {
 public:
  int sortingOrder = 0;
  virtual void Draw(RenderContext& context) = 0;
};

}  // namespace engine
