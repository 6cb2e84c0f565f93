#pragma once
// A Sprite is a cheap value naming an image: an emoji, an SVG document, a PNG file or a shape
// drawn as SVG. Copies share one description. Sizes are world units (100 pixels per unit at the
// design resolution); images are made at the pixel size they take on screen and kept in the
// shared TextureCache. A sprite whose image cannot be made logs one line and draws nothing.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/visual.hpp"
#include "engine/render/drawable.hpp"

struct SDL_Surface;

namespace engine {

enum class SpriteKind { None, Emoji, Svg, Png };

constexpr float kPixelsPerUnit = 100.0f;

// A linear gradient from `from` to `to`, running towards `angle` degrees (counter-clockwise from
// +x; 90 runs from the bottom edge to the top edge).
struct Gradient {
  Color from{};
  Color to{};
  float angle = 90;
};

struct ShapeStyle {
  Color fill{};                       // ignored when a gradient is given
  Color outline = Color{0, 0, 0, 0};  // stroke colour
  float outlineWidth = 0;             // world units, drawn inside the shape's size
  std::optional<Gradient> gradient;
};

class Sprite {
 public:
  Sprite() = default;  // draws nothing

  // One emoji (a grapheme, ZWJ sequences included); `height` 0 keeps the natural 1.28 units.
  static Sprite Emoji(std::string text, float height = 0);
  // An SVG document; `size` {} keeps its own size (its pixels / 100).
  static Sprite Svg(std::string svg, Vec2 size = {});
  // A PNG file; `height` 0 keeps its own size (its pixels / 100).
  static Sprite Png(std::string path, float height = 0);

  // Shapes centred on their entity (polygons and lines keep their points where they are).
  static Sprite Rect(Vec2 size, ShapeStyle style = {});
  static Sprite RoundedRect(Vec2 size, float radius, ShapeStyle style = {});
  static Sprite Circle(float radius, ShapeStyle style = {});
  static Sprite Ellipse(Vec2 size, ShapeStyle style = {});
  static Sprite Polygon(const std::vector<Vec2>& points, ShapeStyle style = {});
  static Sprite Line(Vec2 from, Vec2 to, float width, Color color = {});

  SpriteKind kind() const { return data_ ? data_->kind : SpriteKind::None; }
  bool empty() const { return !data_; }
  // The emoji text, the SVG document or the file path.
  const std::string& source() const;
  // Identity in the texture cache: equal ids give equal images at a given pixel size.
  const std::string& id() const;

  // The drawn box in local world units; empty when the image cannot be made.
  Bounds bounds() const;
  Vec2 size() const { return bounds().size; }

  // The image at `w` x `h` pixels (ARGB8888, owned by the cache); null if it cannot be made.
  SDL_Surface* Image(int w, int h) const;
  // The colour of a plain rectangle (square corners, no outline, no gradient), which is drawn
  // as a fill with no image; none for every other sprite.
  std::optional<Color> solidFill() const { return data_ ? data_->solid : std::nullopt; }
  // A rounded rectangle, an ellipse without an outline or a circle, in flat colours, which is
  // drawn as spans with no image; none for every other sprite.
  std::optional<FlatShape> flatShape() const { return data_ ? data_->flat : std::nullopt; }

  bool operator==(const Sprite& o) const;

 private:
  struct Data {
    SpriteKind kind;
    std::string source;
    std::string id;
    Vec2 size;    // requested; a zero component follows the natural image
    Vec2 center;  // offset of the drawn box from the entity
    mutable std::optional<Bounds> bounds;
    std::optional<Color> solid;
    std::optional<FlatShape> flat;
  };
  static Sprite Make(SpriteKind kind, std::string source, Vec2 size, Vec2 center = {},
                     std::optional<Color> solid = std::nullopt,
                     std::optional<FlatShape> flat = std::nullopt);
  // The image at its natural size (emoji and PNG: held in the cache under that size).
  SDL_Surface* Natural() const;
  // Its size in pixels, {0, 0} when it cannot be made; remembered, so no image is needed again.
  std::pair<int, int> NaturalPixels() const;
  std::shared_ptr<const Data> data_;
};

}  // namespace engine
