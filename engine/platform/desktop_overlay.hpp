#pragma once
// What the desktop window draws over the game: the controls help (F1), the phone button and
// its device panel (the phone gestures as buttons), toasts and the IME composition line.
// Positions are drawable pixels of the window. The phone button sits in the top left corner,
// where neither the game's popups nor an ad put a close button.
#include <SDL.h>
#include <SDL_ttf.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/desktop_gestures.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

enum class DeviceAction {
  TiltLeft,
  TiltRight,
  TiltUp,
  TiltDown,
  Level,
  Shake,
  Portrait,
  UpsideDown,
  LandscapeLeft,
  LandscapeRight,
  FaceUp,
  FaceDown,
  SecondFinger,  // the next click places a finger that stays down
  LiftFingers,
  Help,
  Close,
};

struct OverlayButton {
  DeviceAction action;
  const char* label;
  PixelRect rect;
};

struct OverlayLayout {
  float scale = 1;  // 1 at a window 800 pixels high
  PixelRect phoneButton;
  PixelRect panel;
  std::vector<OverlayButton> buttons;
};
OverlayLayout LayoutOverlay(int drawableWidth, int drawableHeight);

// The controls table in English.
ControlsHelp DefaultControlsHelp();

// What a press at a point meant to the overlay.
struct OverlayHit {
  bool consumed = false;  // the game must not see this press nor its release
  std::optional<DeviceAction> action;
};

// What the overlay shows besides its own state.
struct OverlayStatus {
  Vec3 acceleration;
  DeviceOrientation orientation = DeviceOrientation::Portrait;
  bool placingFinger = false;
  std::vector<Vec2> standingFingers;  // drawable pixels of the fingers the mouse does not move
  std::string composition;
  PixelRect view;
};

class DesktopOverlay {
 public:
  DesktopOverlay() = default;
  ~DesktopOverlay();
  DesktopOverlay(const DesktopOverlay&) = delete;
  DesktopOverlay& operator=(const DesktopOverlay&) = delete;

  // Loads the font; false with `error` set when it cannot be opened.
  bool LoadFont(const std::string& path, std::string& error);
  void Resize(int drawableWidth, int drawableHeight);
  // Frees the fonts and text textures (before their renderer and the font library go).
  void Release();

  // A press at a drawable pixel. Opens and closes the panel and help by itself; returns the
  // device action to perform, if any.
  OverlayHit Press(Vec2 point);
  void ToggleHelp() { help_ = !help_; }
  // The controls table the help shows (English until the game gives one).
  void SetHelp(const ControlsHelp& help) { helpText_ = help; }
  const ControlsHelp& help() const { return helpText_; }
  bool helpShown() const { return help_; }
  bool panelOpen() const { return panel_; }
  const OverlayLayout& layout() const { return layout_; }

  // Shows `text` at the bottom for `seconds` from `now` (seconds, any monotonic clock).
  void Toast(std::string text, double now, double seconds);
  std::string toast(double now) const { return now < toastUntil_ ? toastText_ : ""; }

  void Draw(SDL_Renderer* renderer, const OverlayStatus& status, double now);

 private:
  struct Label {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  Label& Text(SDL_Renderer* r, const std::string& text, int wrap, bool bold, bool cjk);
  // Returns the height drawn.
  int DrawText(SDL_Renderer* r, const std::string& text, int x, int y, int wrap = 0,
               bool bold = false, bool cjk = false);
  void DrawPhoneButton(SDL_Renderer* r);
  void DrawPanel(SDL_Renderer* r, const OverlayStatus& status);
  void DrawHelp(SDL_Renderer* r);
  void DrawToast(SDL_Renderer* r, double now);
  void DrawComposition(SDL_Renderer* r, const OverlayStatus& status);
  void ClearLabels();
  void OpenFonts();

  std::string fontPath_;
  std::string boldPath_;
  TTF_Font* font_ = nullptr;
  TTF_Font* bold_ = nullptr;
  TTF_Font* cjk_ = nullptr;  // IME compositions in Japanese and Korean
  int fontSize_ = 0;
  SDL_Renderer* labelsRenderer_ = nullptr;
  std::unordered_map<std::string, Label> labels_;
  OverlayLayout layout_ = LayoutOverlay(450, 800);
  ControlsHelp helpText_ = DefaultControlsHelp();
  bool help_ = false;
  bool panel_ = false;
  std::string toastText_;
  double toastUntil_ = 0;
};

}  // namespace engine
