#pragma once
// Small components scenes put on their objects: a camera fitted to the screen's aspect ratio, a
// flip-book of sprites, and a marker that keeps an object alive across scene loads.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
class Camera;
class SpriteRenderer;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// The orthographic half-height that keeps the design width fully visible: the larger of
// `defaultSize` and (design.x * defaultSize / design.y) / aspect (aspect = width / height).
float FittedCameraSize(float aspect, float defaultSize = 6.4f, engine::Vec2 design = {720, 1280});

struct ChangeSizeCameraSettings {
  float defaultCameraSize = 6.4f;
  engine::Vec2 uiCanvasResolution{720, 1280};
};

// Fits the camera on its own entity at the first fixed step after it is first enabled.
class ChangeSizeCamera : public engine::Copyable<ChangeSizeCamera> {
 public:
  explicit ChangeSizeCamera(ChangeSizeCameraSettings s = {})
      : defaultCameraSize(s.defaultCameraSize), uiCanvasResolution(s.uiCanvasResolution) {}
  ChangeSizeCamera(const ChangeSizeCamera& o)
      : Copyable(o),
        defaultCameraSize(o.defaultCameraSize),
        uiCanvasResolution(o.uiCanvasResolution) {}

  float defaultCameraSize;
  engine::Vec2 uiCanvasResolution;
  engine::Ref<engine::Camera> cam;

  void OnEnable() override;

 private:
  engine::Routine Fit();
  bool started_ = false;
};

struct ChangeSpritePerFrameSettings {
  std::vector<engine::Sprite> allSprites;
};

// Cycles the sprite of the UI image (or else the sprite renderer) on its entity through
// `allSprites`, one step every repeatTime seconds of game time, the first step at once.
class ChangeSpritePerFrame : public engine::Copyable<ChangeSpritePerFrame> {
 public:
  static constexpr double repeatTime = 0.2;

  explicit ChangeSpritePerFrame(ChangeSpritePerFrameSettings s = {})
      : allSprites(std::move(s.allSprites)) {}
  ChangeSpritePerFrame(const ChangeSpritePerFrame& o) : Copyable(o), allSprites(o.allSprites) {}

  std::vector<engine::Sprite> allSprites;
  int index() const { return index_; }
  int length() const { return length_; }

  void OnEnable() override;

 private:
  void Step();
  engine::Ref<engine::ui::Image> image_;
  engine::Ref<engine::SpriteRenderer> spriteRenderer_;
  int index_ = 0;
  int length_ = 0;
  bool started_ = false;
};

// Marks its entity's root to survive scene loads when it is created.
class DontDestroyOnLoad : public engine::Copyable<DontDestroyOnLoad> {
 public:
  void OnCreate() override;
};

}  // namespace game
