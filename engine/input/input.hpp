#pragma once
// The input state of the current frame: touches, the primary pointer, keys, the accelerometer,
// the device orientation and typed text, read from the platform at the start of every frame.
// Without a platform everything stays idle. The Input module also runs the pointer event system
// (see PointerSystem), which delivers press, release, click, drag, enter and exit to entities.
//
// Screen positions are pixels, origin top-left, y down; world positions are those of the main
// camera (Camera::Main), or of a default view of 100 px per unit centred on the origin when
// there is no camera.
#include <array>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/module.hpp"
#include "engine/input/pointer_system.hpp"
#include "engine/platform/raw_input.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels
  Vec2 deltaPosition;  // screen pixels moved this frame
  TouchPhase phase = TouchPhase::Began;
  bool active() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

class Input : public Module {
 public:
  explicit Input(World& world);

  int Order() const override { return -1000; }  // input state is ready before other modules
  void BeginFrame(World& world) override;
  void Pointer(World& world) override;
  void ComponentDisabled(Component& c) override;

  // Fingers in contact this frame, in the order they touched down. A finger that lifted (Ended)
  // or was cancelled is listed for the frame in which it did so, then dropped.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* FindTouch(int fingerId) const;

  // When off, only the first finger to touch down counts; fingers touching down while it is
  // held are ignored until they lift. Switching it off cancels every finger but the first.
  bool multiTouch() const { return multiTouch_; }
  void SetMultiTouch(bool on);

  // The primary pointer: the mouse's left button or finger 0 of a touch screen.
  bool PointerDown() const { return pointerDown_; }          // touched down this frame
  bool PointerHeld() const { return pointerHeld_; }          // in contact at the end of this frame
  bool PointerUp() const { return pointerUp_; }              // lifted this frame
  Vec2 pointerPosition() const { return pointerPosition_; }  // last known, screen pixels
  Vec2 PointerWorldPosition() const { return ScreenToWorld(pointerPosition_); }

  bool KeyDown(Key key) const { return State(key).down; }  // went down this frame
  bool KeyHeld(Key key) const { return State(key).held; }  // is down at the end of this frame
  bool KeyUp(Key key) const { return State(key).up; }      // went up this frame
  bool AnyKeyDown() const { return anyKeyDown_; }

  Vec3 acceleration() const { return acceleration_; }  // units of gravity, device axes
  DeviceOrientation orientation() const { return orientation_; }
  const std::string& text() const { return text_; }  // typed this frame, UTF-8
  float wheel() const { return wheel_; }             // wheel steps this frame

  Vec2 screenSize() const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // Pixels a finger must move before a press becomes a drag: 10 at a 1280 px high screen.
  float dragThreshold() const;

  PointerSystem& pointers() { return pointers_; }
  // Shorthands for pointers().AddHitTester / RemoveHitTester.
  int AddHitTester(int priority, PointerSystem::HitTester tester) {
    return pointers_.AddHitTester(priority, std::move(tester));
  }
  void RemoveHitTester(int id) { pointers_.RemoveHitTester(id); }

 private:
  struct KeyState {
    bool down = false, held = false, up = false;
  };
  const KeyState& State(Key key) const { return keys_[static_cast<size_t>(key)]; }
  void DropFinishedTouches();
  void ApplyFinger(const RawInput::FingerEvent& e);
  void ApplyKeys(const RawInput& raw);
  bool Ignored(int fingerId) const;
  void Cancel(Touch& t);

  World& world_;
  PointerSystem pointers_;
  std::vector<Touch> touches_;
  std::vector<RawInput::FingerEvent> deferred_;  // events held over to the next frame
  std::vector<int> ignoredFingers_;              // held fingers that do not count (multi-touch off)
  bool multiTouch_ = true;
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  Vec2 pointerPosition_;
  std::array<KeyState, static_cast<size_t>(Key::Z) + 1> keys_{};
  bool anyKeyDown_ = false;
  bool keyEdges_ = false;  // some key went down or up this frame
  Vec3 acceleration_{0, -1, 0};
  DeviceOrientation orientation_ = DeviceOrientation::Portrait;
  std::string text_;
  float wheel_ = 0;
};

}  // namespace engine
