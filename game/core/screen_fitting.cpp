/*
 * Fits a camera to the screen, steps through sprites and keeps an object alive across scene loads.
 * The first two start on their first enable, and a started_ flag keeps later enables from starting
 * them again.
 */
#include "game/core/screen_fitting.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"

namespace game {

float FittedCameraSize(float aspect, float defaultSize, engine::Vec2 design) {
  if (aspect <= 0 || design.y <= 0) return defaultSize;
  // With the defaults, aspect 0.45 gives (720 * 6.4 / 1280) / 0.45 = 3.6 / 0.45 = 8, while 0.75
  // gives 4.8 and the default 6.4 stays.
  float size = (design.x * defaultSize / design.y) / aspect;
  return std::max(size, defaultSize);
}

void ChangeSizeCamera::OnEnable() {
  if (started_) return;
  started_ = true;
  StartRoutine(Fit());
}

engine::Routine ChangeSizeCamera::Fit() {
  co_await engine::NextFixedStep();
  if (!cam) cam = entity().Get<engine::Camera>();
  engine::Camera* camera = cam.Get();
  if (!camera) {
    engine::Log::Error(entity().name + " not have Camera. Cannot run ChangeSizeCamera");
    co_return;
  }
  camera->halfHeight = FittedCameraSize(camera->aspect(), defaultCameraSize, uiCanvasResolution);
}

void ChangeSpritePerFrame::OnEnable() {
  if (started_) return;
  started_ = true;
  // The length is taken once and Step uses it to index allSprites, so the list must not shrink
  // afterwards.
  length_ = static_cast<int>(allSprites.size());
  if (length_ == 0) return;
  image_ = entity().Get<engine::ui::Image>();
  if (!image_) spriteRenderer_ = entity().Get<engine::SpriteRenderer>();
  if (!image_ && !spriteRenderer_) {
    engine::Log::Error(entity().name +
                       " not have Image or SpriteRenderer. Cannot run ChangeSpritePerFrame");
    return;
  }
  Callable("Step", [this] { Step(); });
  CallEvery("Step", 0, repeatTime);
}

void ChangeSpritePerFrame::Step() {
  // Counting up first makes three sprites show as 1, 2, 0, 1.
  ++index_;
  const engine::Sprite& next = allSprites[static_cast<size_t>(index_ % length_)];
  if (engine::ui::Image* image = image_.Get())
    image->sprite = next;
  else if (engine::SpriteRenderer* renderer = spriteRenderer_.Get())
    renderer->sprite = next;
}

void DontDestroyOnLoad::OnCreate() { entity().KeepAlive(); }

}  // namespace game
