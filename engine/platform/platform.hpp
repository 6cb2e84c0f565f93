#pragma once
// The device the game runs on: input events, frame timing and the services a phone offers.
// Every service call is also reported to `observer` (the script runner's event log).
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/raw_input.hpp"

struct SDL_Surface;

namespace engine {

// The desktop's table of phone gestures and their mouse and key equivalents, in the player's
// language. `cjk` asks for a font with Japanese and Korean glyphs.
struct ControlsHelp {
  std::string title, phoneHeader, desktopHeader, footer;
  std::vector<std::pair<std::string, std::string>> rows;  // phone gesture, what does it here
  bool cjk = false;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Collects the events since the last call into raw().
  virtual void PollEvents() = 0;
  // Seconds the coming frame covers (fixed 1/60 headless; measured and capped with a window).
  virtual double FrameDelta() = 0;
  virtual bool headless() const = 0;
  virtual bool quitRequested() const { return quit_; }
  // Shows a finished frame (ARGB8888, the screen's size). Headless platforms keep nothing.
  virtual void Present(SDL_Surface* /*frame*/) {}

  RawInput& raw() { return raw_; }
  int screenWidth() const { return raw_.screenWidth; }
  int screenHeight() const { return raw_.screenHeight; }

  void Vibrate() {
    Report("vibrate", "");
    DoVibrate();
  }
  void OpenUrl(const std::string& url) {
    Report("url", url);
    DoOpenUrl(url);
  }
  void Share(const std::string& text) {
    Report("share", text);
    DoShare(text);
  }
  void Quit() {
    Report("quit", "");
    quit_ = true;
  }
  virtual std::string SystemLanguage() const = 0;  // two-letter code, "en" when unknown
  virtual std::string ApplicationId() const { return "com.quirkquest.game"; }
  virtual void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  // Whether the game is in the foreground (app-open ads are shown on coming back).
  virtual bool foreground() const { return true; }
  // The date and time of the wall clock (daily rewards, play time, ad ages); game time is the
  // world's clock, never this.
  virtual std::chrono::system_clock::time_point WallClock() const {
    return std::chrono::system_clock::now();
  }
  // An answer box has keyboard focus: keys that double as desktop gestures are only typing.
  virtual void SetTextEntry(bool /*active*/) {}
  // Replaces the controls table a desktop window shows (F1); platforms without one ignore it.
  virtual void SetControlsHelp(const ControlsHelp& /*help*/) {}

  std::function<void(const std::string& kind, const std::string& value)> observer;

 protected:
  virtual void DoVibrate() {}
  virtual void DoOpenUrl(const std::string&) {}
  virtual void DoShare(const std::string&) {}
  void Report(const std::string& kind, const std::string& value) {
    if (observer) observer(kind, value);
  }
  RawInput raw_;
  bool quit_ = false;
  int targetFrameRate_ = 60;
};

}  // namespace engine
