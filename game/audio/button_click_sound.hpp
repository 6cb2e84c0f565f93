#pragma once
// Feedback for a UI button: its click plays a sound effect, and (when the scale animation is
// on) pressing shrinks it, releasing restores it, and a click plays a springy scale animation of
// `timeScale` seconds of game time. Put it on an entity with an engine::ui::Button and Rect.
// Several clicks in quick succession run side by side, the latest written scale winning.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/audio/monotone_curve.hpp"
#include "game/audio/sound_type.hpp"

namespace engine::ui {
class Button;
class Rect;
}  // namespace engine::ui

namespace game {

struct ButtonClickSoundSettings {
  bool isScaleOn = true;
  engine::Vec3 overrideOldScale{};  // the rest scale when not zero
  float maxSizeScale = 10;          // size change at the peak, in the button's layout units
  SoundType clickSoundType = SoundType::Button_Click;
  float timeScale = 0.25f;  // seconds of the click animation
};

class ButtonClickSound : public engine::Copyable<ButtonClickSound> {
 public:
  explicit ButtonClickSound(ButtonClickSoundSettings s = {});
  // A copy has the settings, not the hooks or the running animations.
  ButtonClickSound(const ButtonClickSound& other);

  bool isScaleOn;
  engine::Vec3 overrideOldScale;
  float maxSizeScale;
  SoundType clickSoundType;
  float timeScale;
  engine::Vec3 oldScale{1, 1, 1};  // the rest scale

  // The peak scale change as a fraction of the rest scale, and the click animation's scale over
  // progress 0..100. Both are fitted to the button's laid-out size on its first press or click.
  float maxScale() const { return maxScale_; }
  const MonotoneCurve& animationScale() const { return animationScale_; }
  int runningAnimations() const { return running_; }

  void OnEnable() override;
  // A button switched off mid-press or mid-animation comes back at rest.
  void OnDisable() override;

 private:
  void Hook();
  void Fit();
  void PointerDown();
  void PointerUp();
  void Click();
  engine::Routine ClickAnimation();

  engine::Ref<engine::ui::Button> button_;
  engine::Ref<engine::ui::Rect> rectTransform_;
  MonotoneCurve animationScale_;
  float maxScale_ = 0;
  bool hooked_ = false;
  bool fitted_ = false;
  bool moved_ = false;  // the scale was changed and not yet put back to rest
  int running_ = 0;
};

}  // namespace game
