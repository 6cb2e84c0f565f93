#pragma once
// Draws a Sprite on its entity: tinted (alpha included), optionally mirrored, either at the
// sprite's natural size or stretched to a size of its own.
#include "engine/render/drawable.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

enum class SpriteDrawMode { Simple, Sized };

struct SpriteRendererSettings {
  Sprite sprite{};
  Color color{};
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  // A size (world units) switches to the sized mode.
  Vec2 size{};
};

class SpriteRenderer : public Copyable<SpriteRenderer, Drawable>, public Tinted, public Bounded {
 public:
  explicit SpriteRenderer(SpriteRendererSettings s = {});

  Sprite sprite;
  Color color;
  bool flipX;
  bool flipY;
  SpriteDrawMode drawMode;

  // The drawn size in local units: the sprite's own in the simple mode.
  Vec2 size() const;
  // Switches to the sized mode.
  void SetSize(Vec2 size);

  Color tint() const override { return color; }
  void SetTint(Color c) override { color = c; }
  Bounds LocalBounds() const override;
  void Draw(RenderContext& context) override;

 private:
  Vec2 size_;
  int lastW_ = 0, lastH_ = 0;
};

}  // namespace engine
