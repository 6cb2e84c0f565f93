/*
 * Plays a sound on a button's click and animates the entity's scale on press, release and click.
 * The first OnEnable attaches the handlers, and the first press or click fits the scale change to
 * the button's size. Handlers and running animations all write the same localScale, so moved_ and
 * running_ record whether OnDisable must put the rest scale back.
 */
#include "game/audio/button_click_sound.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect.hpp"
#include "game/audio/sound_manager.hpp"

namespace game {

ButtonClickSound::ButtonClickSound(ButtonClickSoundSettings s)
    : isScaleOn(s.isScaleOn),
      overrideOldScale(s.overrideOldScale),
      maxSizeScale(s.maxSizeScale),
      clickSoundType(s.clickSoundType),
      timeScale(s.timeScale) {}

ButtonClickSound::ButtonClickSound(const ButtonClickSound& other)
    : Copyable(other),
      isScaleOn(other.isScaleOn),
      overrideOldScale(other.overrideOldScale),
      maxSizeScale(other.maxSizeScale),
      clickSoundType(other.clickSoundType),
      timeScale(other.timeScale),
      oldScale(other.oldScale) {}

void ButtonClickSound::OnEnable() {
  // Attaching again on each enable would play the sound several times per click.
  if (!hooked_) Hook();
}

void ButtonClickSound::Hook() {
  hooked_ = true;
  if (overrideOldScale != engine::Vec3{}) oldScale = overrideOldScale;
  auto* button = entity().Get<engine::ui::Button>();
  rectTransform_ = entity().Get<engine::ui::Rect>();
  if (!button) {
    engine::Log::Warning("ButtonClickSound: '" + entity().Path() + "' has no Button");
    return;
  }
  button_ = button;
  button->onClick.Add([this] { Click(); }, this);
  button->onDown.Add([this] { PointerDown(); }, this);
  button->onUp.Add([this] { PointerUp(); }, this);
}

void ButtonClickSound::Fit() {
  if (fitted_) return;
  fitted_ = true;
  engine::Vec2 size = rectTransform_ ? rectTransform_->size() : engine::Vec2{};
  float side = std::max(size.x, size.y);
  maxScale_ = side > 0 ? maxSizeScale / side : 0.f;
  float o = oldScale.x, m = maxScale_;
  // For a 200 by 100 button with maxSizeScale 10 and a rest scale of 1, m is 10 / 200 = 0.05 and
  // the keys are 0.95, 1.05, 0.975, 1.025 and 1.
  animationScale_ =
      MonotoneCurve({{0, o - m}, {40, o + m}, {70, o - 0.5f * m}, {90, o + 0.5f * m}, {100, o}});
}

void ButtonClickSound::PointerDown() {
  if (!isScaleOn) return;
  Fit();
  transform().localScale = {oldScale.x - maxScale_, oldScale.y - maxScale_, oldScale.z};
  moved_ = true;
}

void ButtonClickSound::PointerUp() {
  if (!isScaleOn) return;
  transform().localScale = oldScale;
  moved_ = running_ > 0;
}

void ButtonClickSound::Click() {
  if (SoundManager* manager = SoundManager::Instance())
    manager->PlaySound(clickSoundType);
  else
    engine::Log::Warning("ButtonClickSound: no sound manager; '" + entity().name +
                         "' clicked without a sound");
  if (!isScaleOn || !IsActiveAndEnabled()) return;
  Fit();
  StartRoutine(ClickAnimation());
}

engine::Routine ButtonClickSound::ClickAnimation() {
  ++running_;
  moved_ = true;
  float t = 0;
  while (t < timeScale) {
    // Time advances before the scale is read, so the last pass has t at or past timeScale and
    // Evaluate holds the final key, the rest scale. With 0.1-second frames and a timeScale of 0.25
    // the progress is 40, 80, then 120.
    t += static_cast<float>(world().clock.delta);
    float s = animationScale_.Evaluate(t / timeScale * 100);
    transform().localScale = {s, s, 1};
    co_await engine::NextFrame();
  }
  if (--running_ == 0) moved_ = false;
}

void ButtonClickSound::OnDisable() {
  StopAllRoutines();
  // Stopped routines never reach their own decrement, so the counter is reset here.
  running_ = 0;
  if (moved_ && isScaleOn) transform().localScale = oldScale;
  moved_ = false;
}

}  // namespace game
