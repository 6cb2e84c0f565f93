#pragma once
// The desktop window: a resizable portrait window showing the game's frames letterboxed at
// 9:16, mouse/touch/keys/text as RawInput, desktop gestures for the phone's sensors, the F1
// controls help, the device panel, and the phone services in desktop form.
#include <memory>
#include <string>

#include "engine/platform/desktop_overlay.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/sdl_input.hpp"

namespace engine {

// How finished frames reach the window. Every frame is drawn on the CPU; the presenter only
// uploads it, scales it to the window and adds the desktop overlay.
enum class Presenter {
  // SDL's software renderer writing into the window system's own framebuffer: no GL driver is
  // loaded (on machines without a GPU that driver alone costs tens of MB and ~100 ms to start).
  // No vsync: frames are paced by the frame cap.
  Cpu,
  // An accelerated renderer (vsync when asked), for devices whose window system wants GL.
  Gpu,
};

struct SdlSettings {
  int windowWidth = 450;  // the 720 x 1280 design size scaled to fit a desktop
  int windowHeight = 800;
  std::string title = "Quirk Quest";
  std::string language;  // empty: the system's preferred locale
  bool vsync = true;     // honoured by the Gpu presenter only
  // The presenter tried first; when it cannot open, the other one is tried.
  Presenter presenter = Presenter::Cpu;
  std::string fontPath = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
};

class SdlPlatform : public Platform {
 public:
  // Opens the window. Null with `error` naming the problem (no display, no font, ...).
  static std::unique_ptr<SdlPlatform> Open(SdlSettings settings, std::string& error);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  void PollEvents() override;
  // Real seconds since the previous frame (since opening, for the first), after waiting out the
  // frame cap; at most 0.1 s. The first frame has no frame before it and never waits.
  double FrameDelta() override;
  bool headless() const override { return false; }
  void Present(SDL_Surface* frame) override;
  std::string SystemLanguage() const override { return language_; }
  bool foreground() const override { return foreground_; }
  void SetTextEntry(bool active) override { input_.SetTextEntry(active); }
  void SetControlsHelp(const ControlsHelp& help) override { overlay_.SetHelp(help); }

  DesktopOverlay& overlay() { return overlay_; }
  SdlInputTranslator& input() { return input_; }
  SDL_Window* window() const { return window_; }
  // The presenter in use, after any fallback.
  Presenter presenter() const { return presenter_; }

 protected:
  void DoVibrate() override;
  void DoOpenUrl(const std::string& url) override;
  void DoShare(const std::string& text) override;

 private:
  explicit SdlPlatform(SdlSettings settings);
  bool Init(std::string& error);
  bool OpenRenderer(std::string& error);
  void HandleEvent(const SDL_Event& e);
  bool OverlayTakes(const SDL_Event& e);
  void Perform(DeviceAction action);
  void UpdateMapping();
  void Upload(SDL_Surface* frame);
  void Draw();
  double Now() const;

  SdlSettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Presenter presenter_ = Presenter::Cpu;
  SDL_Texture* frame_ = nullptr;
  int frameW_ = 0, frameH_ = 0;
  SDL_Haptic* haptic_ = nullptr;
  bool videoInit_ = false, ttfInit_ = false, hapticInit_ = false;
  DesktopOverlay overlay_;
  SdlInputTranslator input_;
  std::string language_ = "en";
  bool foreground_ = true;
  bool presented_ = false;
  unsigned overlayButtons_ = 0;  // mouse buttons whose press the overlay took
  std::vector<SDL_FingerID> overlayTouches_;
  uint64_t lastFrame_ = 0;
  bool paced_ = false;  // a frame has started: the next one waits out the cap
  double shakeStart_ = -1;
};

}  // namespace engine
