#pragma once
// Two-finger pinch gestures: zooming the camera within a size range, and scaling one object
// within limits relative to its starting scale. Both ignore input after victory.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/components/event.hpp"

namespace engine {
class Camera;
struct Touch;
}  // namespace engine

namespace game {

// Previous distance minus current distance of the first two touches, in screen pixels:
// positive when the fingers close.
float PinchDelta(const engine::Touch& zero, const engine::Touch& one);

struct ZoomCameraSettings {
  float orthoZoomSpeed = 0.01f;               // camera half-height units per pixel of pinch
  engine::Vec2 orthographicSizeRange{5, 10};  // smallest, largest half-height
};

// On the camera's entity. Closing the fingers shows more of the scene; spreading them zooms in.
class ZoomCameraComponent : public engine::Copyable<ZoomCameraComponent> {
 public:
  // Set by every press on a draggable object; while set the camera does not zoom, and it is
  // cleared here on the first frame with no finger on the screen.
  static inline bool IsLockZoom = false;

  explicit ZoomCameraComponent(ZoomCameraSettings s = {})
      : orthoZoomSpeed(s.orthoZoomSpeed), orthographicSizeRange(s.orthographicSizeRange) {}
  float orthoZoomSpeed;
  engine::Vec2 orthographicSizeRange;

  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Camera> mainCamera_;
};

struct ZoomObjectSettings {
  float SpeedZoom = 5;                            // largest change of the scale vector per second
  float PrentMinScale = 0.5f, PrentMaxScale = 2;  // limits, as factors of the starting scale x
  bool NotZoomSmall = false, NotZoomBig = false;  // forbid shrinking / growing
};

// On an object with a collider: a press on it, held while two fingers pinch, scales it. The
// limits are tested before each step, so one step may pass a limit by SpeedZoom x frame time.
class ZoomObjectComponent : public engine::Copyable<ZoomObjectComponent> {
 public:
  explicit ZoomObjectComponent(ZoomObjectSettings s = {})
      : SpeedZoom(s.SpeedZoom),
        PrentMinScale(s.PrentMinScale),
        PrentMaxScale(s.PrentMaxScale),
        NotZoomSmall(s.NotZoomSmall),
        NotZoomBig(s.NotZoomBig) {}
  float SpeedZoom, PrentMinScale, PrentMaxScale;
  bool NotZoomSmall, NotZoomBig;
  Event pointerDownEvent;
  Event endZoomSmallEvent;  // the finished gesture left the object smaller than at its press
  Event endZoomBigEvent;    // ... larger

  engine::Vec3 vecNormal() const { return vecNormal_; }

  void OnStart() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

 private:
  engine::Vec3 vecNormal_{1, 1, 1};
  float scaleOld_ = 1;
};

}  // namespace game
