#pragma once
// Scratch-off sprites. An ErasableSprite sits next to a SpriteRenderer and keeps a private copy
// of its image at a fixed resolution (pixelsPerUnit pixels per local unit). While the
// ErasableSprite is active and enabled it draws that copy in place of the sprite, with the
// renderer's colour, flips and sorting order, and the SpriteRenderer itself is switched off
// (and switched back on when the ErasableSprite stops). An Eraser clears the copy under a round
// brush wherever it passes:
//
//   auto& dirt = world.Create("Dirt");
//   dirt.Add<SpriteRenderer>(SpriteRendererSettings{.sprite = Sprite::Emoji("🟫")});
//   auto& erasable = dirt.Add<ErasableSprite>();
//   finger.Add<Eraser>(EraserSettings{.radius = 0.3f});
//   ... if (erasable.remainingFraction() < 0.05f) Win();
//
// A pixel is opaque when its alpha is above one half; only opaque pixels are counted, but the
// brush clears every pixel it covers. The copy is taken when the ErasableSprite is first enabled
// (or first asked for its counts) and again by Reset(), so a sprite changed afterwards is not
// picked up until then.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/visual.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/editable_image.hpp"

namespace engine {

class SpriteRenderer;

struct ErasableSpriteSettings {
  float pixelsPerUnit = 100;  // resolution of the erasable copy, pixels per local unit
};

class ErasableSprite : public Copyable<ErasableSprite, Drawable> {
 public:
  static constexpr int kMaxSide = 2048;  // pixels; larger sprites get a coarser copy

  explicit ErasableSprite(ErasableSpriteSettings s = {});
  // A copy has the settings and takes its own fresh copy of the sprite.
  ErasableSprite(const ErasableSprite& other);

  float pixelsPerUnit() const { return ppu_; }
  // Opaque pixels left, and at the last capture.
  int remainingPixels();
  int initialPixels();
  // remainingPixels() / initialPixels(): 1 untouched, 0 clean (also 0 when the sprite had no
  // opaque pixel to begin with).
  float remainingFraction();
  // Takes a fresh copy of the SpriteRenderer's current sprite: everything erased comes back.
  void Reset();

  // Clears every pixel whose centre lies within `radius` world units of the segment from `from`
  // to `to` (world x and y). Returns how many opaque pixels it cleared.
  int EraseSegment(Vec2 from, Vec2 to, float radius);

  // Pixel size of the copy (0 x 0 when the sprite cannot be drawn).
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void Draw(RenderContext& context) override;

 private:
  void EnsureCaptured();
  void Capture();
  SpriteRenderer* Source() const;
  // World position of pixel (0, 0)'s centre and the world steps of one pixel right and down.
  bool PixelFrame(Vec2& origin, Vec2& right, Vec2& down) const;

  float ppu_;
  EditableImage image_;
  Bounds rect_{};  // the drawn box in local units at capture
  bool captured_ = false;
  int initial_ = 0;
  int remaining_ = 0;
  bool hidSource_ = false;  // this component switched the SpriteRenderer off
};

struct EraserSettings {
  float radius = 0.25f;  // world units
};

// A round brush on its own transform. Every frame it is active and enabled, in OnLateUpdate
// (after drags, tweens and animators have moved it), it erases along the straight line from
// where it was the frame before to where it is now, so a fast stroke leaves no gaps. The first
// frame after it is enabled erases only a dot.
class Eraser : public Copyable<Eraser> {
 public:
  explicit Eraser(EraserSettings s = {}) : radius(s.radius) {}
  Eraser(const Eraser& other) : Copyable(other), radius(other.radius) {}

  float radius;

  // Opaque pixels this eraser has cleared since it was created.
  long erasedPixels() const { return erased_; }

  void OnEnable() override { hasLast_ = false; }
  void OnLateUpdate() override;

 private:
  Vec2 last_{};
  bool hasLast_ = false;
  long erased_ = 0;
};

}  // namespace engine
