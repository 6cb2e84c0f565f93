// Script commands for a player's fingers, keys and sensors (see the automation guide).
#include <string>
#include <utility>

#include "app/commands.hpp"
#include "app/script_runner.hpp"
#include "engine/platform/raw_input.hpp"

namespace app {
namespace {

using engine::DeviceOrientation;
using engine::Driver;
using engine::Vec2;

// For a last argument that may be left out: `move 1 2` takes the fallback and `move 1 2 0.5` takes
// 0.5.
double Seconds(ScriptArgs& a, double fallback) { return a.SecondsOr(fallback); }

// Finger spacing in world units.
double Distance(ScriptArgs& a, const char* what) {
  // Zero is allowed, so a pinch may start or end with both fingers on one spot.
  return a.Bounded(what, 0, ScriptArgs::kMaxCoordinate);
}

// Units of gravity; a phone's sensor reads a few.
float Acceleration(ScriptArgs& a, const char* what) {
  return static_cast<float>(a.Bounded(what, -100, 100));
}

// Checked when the line plays: a finger's state depends on the lines before it.
void NeedFinger(Driver& d, int id, bool down) {
  // Driver ids count from 0 but scripts count fingers from 1, so id 1 is reported as "finger 2".
  if (d.FingerDown(id) == down) return;
  std::string finger = "finger " + std::to_string(id + 1);
  throw ScriptError(down ? finger + " is not down" : finger + " is already down");
}

// Throws on an unknown name. The orient command calls it ahead of its dry test, so a misspelt name
// is found before the script plays.
DeviceOrientation OrientationNamed(const std::string& name) {
  static const std::pair<const char*, DeviceOrientation> named[] = {
      {"portrait", DeviceOrientation::Portrait},
      {"upside_down", DeviceOrientation::PortraitUpsideDown},
      {"landscape_left", DeviceOrientation::LandscapeLeft},
      {"landscape_right", DeviceOrientation::LandscapeRight},
      {"face_up", DeviceOrientation::FaceUp},
      {"face_down", DeviceOrientation::FaceDown},
  };
  for (auto& [n, o] : named)
    if (name == n) return o;
  throw ScriptError("unknown orientation '" + name +
                    "' (portrait, upside_down, landscape_left, landscape_right, face_up, "
                    "face_down)");
}

// Commands of the first finger, driver id 0. The handlers share one order: read the arguments,
// End() to refuse extra words, leave on a dry pass, check the finger, then act. Checking the
// finger earlier would fail valid scripts, because in the dry pass no earlier line has pressed
// anything.
void RegisterFinger1(ScriptRunner& r) {
  Driver& d = r.driver();
  r.Register("tap", [&d](ScriptArgs& a) {
    // In the dry pass an @name point comes back as zero without a lookup, so the value may be used
    // only after the dry test.
    Vec2 p = a.Point("point");
    a.End();
    if (a.dry()) return;
    NeedFinger(d, 0, false);
    d.Tap(p);
  });
  r.Register("press", [&d](ScriptArgs& a) {
    Vec2 p = a.Point("point");
    a.End();
    if (a.dry()) return;
    NeedFinger(d, 0, false);
    d.Press(p);
  });
  r.Register("move", [&d](ScriptArgs& a) {
    Vec2 p = a.Point("point");
    double s = Seconds(a, 0.2);
    a.End();
    if (a.dry()) return;
    // Moving needs an earlier press: `press 0 0`, `move 1 0`, `release` is a valid sequence, while
    // `move` straight after `tap` is expected to fail here.
    NeedFinger(d, 0, true);
    d.Move(p, s);
  });
  r.Register("release", [&d](ScriptArgs& a) {
    a.End();
    if (a.dry()) return;
    NeedFinger(d, 0, true);
    d.Release();
  });
  r.Register("drag", [&d](ScriptArgs& a) {
    Vec2 from = a.Point("start point");
    Vec2 to = a.Point("end point");
    double s = Seconds(a, 0.3);
    a.End();
    if (a.dry()) return;
    // A drag presses and releases by itself, so a finger still held by `press` would clash with
    // it.
    NeedFinger(d, 0, false);
    d.Drag(from, to, s);
  });
  r.Register("hold", [&d](ScriptArgs& a) {
    Vec2 p = a.Point("point");
    // Unlike in move and drag, the duration has no fallback and must be given.
    double s = a.Seconds();
    a.End();
    if (a.dry()) return;
    NeedFinger(d, 0, false);
    d.Hold(p, s);
  });
}

// `fingerN down P`, `fingerN move P [S]`, `fingerN up` for the extra fingers (N is 2 or 3;
// finger N is driver finger id N - 1).
void RegisterExtraFinger(ScriptRunner& r, int number) {
  // The handlers outlive this call, so id is captured by value, while d refers to the runner's
  // driver, which must outlive the commands.
  Driver& d = r.driver();
  int id = number - 1;
  r.Register("finger" + std::to_string(number), [&d, id](ScriptArgs& a) {
    std::string action = a.Word("action (down, move or up)");
    // The action decides which arguments follow, so each branch reads its own and calls End()
    // itself.
    if (action == "down") {
      Vec2 p = a.Point("point");
      a.End();
      if (a.dry()) return;
      NeedFinger(d, id, false);
      d.Down(id, p);
    } else if (action == "move") {
      Vec2 p = a.Point("point");
      double s = Seconds(a, 0.2);
      a.End();
      if (a.dry()) return;
      NeedFinger(d, id, true);
      d.MoveFinger(id, p, s);
    } else if (action == "up") {
      a.End();
      if (a.dry()) return;
      NeedFinger(d, id, true);
      d.Up(id);
    } else {
      // Reached in the dry pass too, since the action word is tested before any dry check.
      throw ScriptError("unknown action '" + action + "' (down, move or up)");
    }
  });
}

// Registers the extra fingers and the two gestures that use a pair of them.
void RegisterTwoFingers(ScriptRunner& r) {
  Driver& d = r.driver();
  RegisterExtraFinger(r, 2);
  RegisterExtraFinger(r, 3);
  r.Register("rotate", [&d](ScriptArgs& a) {
    Vec2 p = a.Point("centre");
    // Up to ten full turns either way, as 3600 / 360 = 10.
    double degrees = a.Bounded("degrees", -3600, 3600);
    double s = Seconds(a, 0.5);
    a.End();
    if (a.dry()) return;
    // The gesture takes over fingers 1 and 2, so both must be up; finger 3 isn't checked and may
    // stay down.
    NeedFinger(d, 0, false);
    NeedFinger(d, 1, false);
    d.Rotate(p, degrees, s);
  });
  r.Register("pinch", [&d](ScriptArgs& a) {
    Vec2 p = a.Point("centre");
    double from = Distance(a, "start distance");
    double to = Distance(a, "end distance");
    double s = Seconds(a, 0.5);
    a.End();
    if (a.dry()) return;
    // As for rotate, a finger already down would be pressed a second time.
    NeedFinger(d, 0, false);
    NeedFinger(d, 1, false);
    d.Pinch(p, from, to, s);
  });
}

// Sensor and key commands; none of them looks at finger state, so they can be mixed with a held
// press.
void RegisterSensors(ScriptRunner& r) {
  Driver& d = r.driver();
  r.Register("accel", [&d](ScriptArgs& a) {
    float x = Acceleration(a, "x");
    float y = Acceleration(a, "y");
    float z = Acceleration(a, "z");
    a.End();
    if (!a.dry()) d.Accel({x, y, z});
  });
  r.Register("shake", [&d](ScriptArgs& a) {
    a.End();
    if (!a.dry()) d.Shake();
  });
  r.Register("orient", [&d](ScriptArgs& a) {
    DeviceOrientation o = OrientationNamed(a.Word("orientation"));
    a.End();
    if (!a.dry()) d.Orient(o);
  });
  r.Register("key", [&d](ScriptArgs& a) {
    std::string name = a.Word("key name");
    engine::Key key = engine::KeyFromName(name);
    if (key == engine::Key::Unknown) throw ScriptError("unknown key '" + name + "'");
    // Without a second word the key is tapped; `down` and `up` split the tap so that other lines
    // can play while the key is held.
    engine::KeyAction action = engine::KeyAction::Tap;
    if (a.More()) {
      std::string how = a.Word("down or up");
      if (how == "down")
        action = engine::KeyAction::Down;
      else if (how == "up")
        action = engine::KeyAction::Up;
      else
        throw ScriptError("expected down or up, got '" + how + "'");
    }
    a.End();
    if (!a.dry()) d.KeyPress(key, action);
  });
}

// Runs once for each ScriptRunner, so the handlers bind to that runner's own driver.
const CommandSet kInputCommands([](ScriptRunner& r) {
  RegisterFinger1(r);
  RegisterTwoFingers(r);
  RegisterSensors(r);
});

}  // namespace
}  // namespace app
