#pragma once
// No window and no audio device: fixed 1/60 s frames, input set by code (see Driver). Its wall
// clock is virtual: it starts at the real time (or `wallClock`) and moves 1/60 s a frame, so a
// run of any length covers the dates its script asks for.
#include <chrono>
#include <optional>
#include <string>

#include "engine/platform/platform.hpp"

namespace engine {

struct HeadlessSettings {
  int width = 720;
  int height = 1280;
  std::string language = "en";
  std::optional<std::chrono::system_clock::time_point> wallClock;  // none: the real time
};

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(HeadlessSettings settings = {});
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  void PollEvents() override;
  double FrameDelta() override { return kFrameSeconds; }
  bool headless() const override { return true; }
  std::string SystemLanguage() const override { return language_; }
  void SetSystemLanguage(std::string code) { language_ = std::move(code); }
  // Sending the game to the background and back, as a phone's home button and app switcher do.
  bool foreground() const override { return foreground_; }
  void SetForeground(bool foreground) { foreground_ = foreground; }
  std::chrono::system_clock::time_point WallClock() const override { return wallClock_; }
  void SetWallClock(std::chrono::system_clock::time_point time) { wallClock_ = time; }
  // Kept as a window would show it on F1.
  void SetControlsHelp(const ControlsHelp& help) override { controlsHelp_ = help; }
  const ControlsHelp& controlsHelp() const { return controlsHelp_; }

 private:
  std::string language_;
  bool foreground_ = true;
  std::chrono::system_clock::time_point wallClock_;
  ControlsHelp controlsHelp_;
};

}  // namespace engine
