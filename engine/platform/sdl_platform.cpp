/*
 * Runs the desktop window: Init opens SDL, the font renderer, the window and its renderer, and the
 * destructor undoes whatever was opened. Each frame, PollEvents offers events to the overlay first
 * and lets input_ turn the rest into raw_, FrameDelta waits out the frame cap and measures time,
 * and Present uploads a picture and draws it. Overlay hits, finger positions and drawing all read
 * the mapping kept in input_, so UpdateMapping has to run after every size change.
 */
#include "engine/platform/sdl_platform.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// Longest step handed to the world: after a 3 s stall it advances 0.1 s instead of jumping.
constexpr double kMaxDelta = 0.1;
// As long as the 250 ms rumble in DoVibrate, which the picture shake replaces.
constexpr double kShakeSeconds = 0.25;
constexpr double kToastSeconds = 2.0;
constexpr double kGestureToastSeconds = 1.0;

std::string PreferredLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string code = LanguageFromLocale(locales ? locales[0].language : nullptr);
  // The code is already held in its own string, so the list can go. SDL_free accepts the null
  // returned when no locale is known.
  SDL_free(locales);
  return code;
}

// SDL falls back to an invisible window when no display answers; that only counts as a
// display when asked for by name (SDL_VIDEODRIVER), as tests do.
bool RealDisplay() {
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "offscreen" && driver != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && driver == asked;
}

// Returns the first device that opens, supports rumble and initialises it, closing those that fall
// short. The caller owns the handle. Null makes DoVibrate shake the picture instead.
SDL_Haptic* OpenRumble() {
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) return h;
    if (h) SDL_HapticClose(h);
  }
  return nullptr;
}

const char* Name(Presenter p) { return p == Presenter::Cpu ? "on the CPU" : "on the GPU"; }

SDL_Renderer* CreateRenderer(SDL_Window* window, Presenter p, bool vsync) {
  if (p == Presenter::Cpu) {
    // The window system's framebuffer itself, not a GL texture standing in for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  return SDL_CreateRenderer(window, -1,
                            SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Open(SdlSettings settings, std::string& error) {
  // The constructor is private, so std::make_unique cannot be used. If Init fails, destroying p
  // releases the steps that had succeeded.
  std::unique_ptr<SdlPlatform> p(new SdlPlatform(std::move(settings)));
  if (!p->Init(error)) return nullptr;
  return p;
}

SdlPlatform::SdlPlatform(SdlSettings settings) : settings_(std::move(settings)) {}

// The order matters: fonts need TTF_Init, the renderer needs the window, and the mapping needs
// both. Each flag is set right after its step succeeds, so the destructor knows what to undo.
bool SdlPlatform::Init(std::string& error) {
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  // Lets the click that brings the window to the front also count as a press in the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open the display: ") + SDL_GetError() +
            " (is DISPLAY or WAYLAND_DISPLAY set? use --headless to play without a window)";
    return false;
  }
  videoInit_ = true;
  if (!RealDisplay()) {
    error =
        "cannot open the display: no X11 or Wayland display was found (is DISPLAY or "
        "WAYLAND_DISPLAY set? use --headless to play without a window)";
    return false;
  }
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return false;
  }
  ttfInit_ = true;
  if (!overlay_.LoadFont(settings_.fontPath, error)) return false;
  window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, settings_.windowWidth, settings_.windowHeight,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  if (!OpenRenderer(error)) return false;
  // Missing haptics are not an error, so the window still opens.
  hapticInit_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  if (hapticInit_) haptic_ = OpenRumble();
  language_ = settings_.language.empty() ? PreferredLanguage() : settings_.language;
  // Capturing this holds because input_ is a member and the platform cannot be copied.
  input_.onGesture = [this](const std::string& label) {
    overlay_.Toast(label, Now(), kGestureToastSeconds);
  };
  UpdateMapping();
  SDL_StartTextInput();
  // Taken last, so the time spent opening the window is not counted in the first frame.
  lastFrame_ = SDL_GetPerformanceCounter();
  return true;
}

// The asked presenter, then the other one; the error names why each failed.
bool SdlPlatform::OpenRenderer(std::string& error) {
  Presenter order[] = {settings_.presenter,
                       settings_.presenter == Presenter::Cpu ? Presenter::Gpu : Presenter::Cpu};
  std::string why;
  for (Presenter p : order) {
    renderer_ = CreateRenderer(window_, p, settings_.vsync);
    if (renderer_) {
      presenter_ = p;
      if (p != settings_.presenter)
        Log::Warning("presenting the window " + std::string(Name(p)) + " instead (" + why + ")");
      return true;
    }
    // The error is read before the next attempt can replace it. Two failures give "on the CPU:
    // ...; on the GPU: ..." when Cpu was asked for.
    why += std::string(why.empty() ? "" : "; ") + Name(p) + ": " + SDL_GetError();
  }
  error = "cannot draw into the window (" + why + ")";
  return false;
}

// Also runs after a failed Init, so each step checks its own handle or flag. The frame texture
// goes before the renderer that made it, and the renderer before its window.
SdlPlatform::~SdlPlatform() {
  if (window_) SDL_StopTextInput();
  if (haptic_) SDL_HapticClose(haptic_);
  if (frame_) SDL_DestroyTexture(frame_);
  overlay_.Release();  // its fonts and labels go before the renderer and the font library
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ttfInit_) TTF_Quit();
  if (hapticInit_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Seconds from an arbitrary start, so only differences between two readings mean anything.
double SdlPlatform::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::PollEvents() {
  // A frame without Present (nothing renders yet): keep the window and its overlays drawn.
  if (!presented_) Draw();
  // Cleared before the frame runs, so the next poll can tell whether Present was called in
  // between.
  presented_ = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // Runs after the queue is empty, so gestures made in this poll are in the same frame's sensor
  // reading.
  input_.EndPoll(raw_);
}

double SdlPlatform::FrameDelta() {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  auto elapsed = [&] { return (SDL_GetPerformanceCounter() - lastFrame_) / freq; };
  // With a cap of 50 frames a second and 12 ms already spent, the wait is 20 - 12 = 8 ms. A cap of
  // 0 or less means no waiting.
  if (targetFrameRate() > 0 && paced_) {
    // The kernel's timer wakes the thread within tens of microseconds: no spinning.
    double wait = 1.0 / targetFrameRate() - elapsed();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  // Measured again after the sleep, so the time waited is part of the step.
  double delta = elapsed();
  lastFrame_ = SDL_GetPerformanceCounter();
  paced_ = true;
  return std::clamp(delta, 0.0, kMaxDelta);
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: Quit(); return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateMapping(); break;
        // foreground_ follows minimising and showing, not focus. Losing focus only lifts the held
        // fingers.
        case SDL_WINDOWEVENT_MINIMIZED: foreground_ = false; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: foreground_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: input_.ReleaseAll(raw_); break;
        default: break;
      }
      return;
    case SDL_KEYDOWN:
      // The event still goes on to input_ below, so the game receives F1 as well.
      if (e.key.keysym.sym == SDLK_F1 && !e.key.repeat) overlay_.ToggleHelp();
      break;
    default: break;
  }
  if (!OverlayTakes(e)) input_.Handle(e, raw_);
}

// Presses on the overlay (and their moves and releases) never reach the game.
bool SdlPlatform::OverlayTakes(const SDL_Event& e) {
  const ViewMapping& m = input_.mapping();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      OverlayHit hit = overlay_.Press(m.WindowToDrawable(e.button.x, e.button.y));
      if (!hit.consumed) return false;
      // One bit per button, so overlapping presses are tracked apart: left is button 1 and sets 2,
      // right is button 3 and sets 8.
      overlayButtons_ |= 1u << e.button.button;
      // Other buttons are taken too when they hit the overlay, but only the left one performs the
      // action.
      if (hit.action && e.button.button == SDL_BUTTON_LEFT) Perform(*hit.action);
      return true;
    }
    case SDL_MOUSEBUTTONUP: {
      unsigned bit = 1u << e.button.button;
      // A release follows its press, wherever the pointer is by now. One whose press went to the
      // game must reach the game, or its finger would stay down.
      if (!(overlayButtons_ & bit)) return false;
      overlayButtons_ &= ~bit;
      return true;
    }
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      OverlayHit hit = overlay_.Press(m.TouchToDrawable(e.tfinger.x, e.tfinger.y));
      if (!hit.consumed) return false;
      overlayTouches_.push_back(e.tfinger.fingerId);
      if (hit.action) Perform(*hit.action);
      return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches are matched by finger id, so one that began on the overlay stays with it after
      // sliding off, until its release removes the id.
      auto it = std::find(overlayTouches_.begin(), overlayTouches_.end(), e.tfinger.fingerId);
      if (it == overlayTouches_.end()) return false;
      if (e.type == SDL_FINGERUP) overlayTouches_.erase(it);
      return true;
    }
    default: return false;
  }
}

// Panel buttons use the same translator methods as the keyboard gestures, so both change one
// sensor state and show the same labels.
void SdlPlatform::Perform(DeviceAction a) {
  using A = DeviceAction;
  using O = DeviceOrientation;
  switch (a) {
    case A::TiltLeft: input_.Tilt(Key::Left); break;
    case A::TiltRight: input_.Tilt(Key::Right); break;
    case A::TiltUp: input_.Tilt(Key::Up); break;
    case A::TiltDown: input_.Tilt(Key::Down); break;
    case A::Level: input_.Level(); break;
    case A::Shake: input_.Shake(); break;
    case A::Portrait: input_.Orient(O::Portrait); break;
    case A::UpsideDown: input_.Orient(O::PortraitUpsideDown); break;
    case A::LandscapeLeft: input_.Orient(O::LandscapeLeft); break;
    case A::LandscapeRight: input_.Orient(O::LandscapeRight); break;
    case A::FaceUp: input_.Orient(O::FaceUp); break;
    case A::FaceDown: input_.Orient(O::FaceDown); break;
    case A::SecondFinger:
      input_.PlaceFingerOnNextClick();
      overlay_.Toast("Click where the finger goes", Now(), kToastSeconds);
      break;
    case A::LiftFingers:
      // The Up events go straight into raw_, so the frame that follows this poll sees the fingers
      // lift.
      input_.LiftFingers(raw_);
      overlay_.Toast("Fingers lifted", Now(), kGestureToastSeconds);
      break;
    case A::Help:
    case A::Close: break;
  }
}

void SdlPlatform::UpdateMapping() {
  // Window units and renderer pixels can differ on a high-DPI screen, so both sizes are read.
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  ViewMapping m = ViewMapping::For(ww, wh, dw, dh);
  input_.SetMapping(m);
  overlay_.Resize(m.drawableWidth, m.drawableHeight);
  // The game sees the size of the view alone, without the letterbox bars.
  raw_.screenWidth = m.view.w;
  raw_.screenHeight = m.view.h;
  // The IME's candidate window opens near the bottom of the view, where answers are typed.
  SDL_Rect ime{m.view.x * ww / m.drawableWidth,
               (m.view.y + m.view.h * 3 / 4) * wh / m.drawableHeight,
               m.view.w * ww / m.drawableWidth, 1};
  // SDL wants window units, so the drawable values are scaled back. With a 450 x 800 window and a
  // 900 x 1600 drawable filled by the view, y is 1200 * 800 / 1600 = 600.
  SDL_SetTextInputRect(&ime);
}

// A null frame redraws the last uploaded picture with the current overlay.
void SdlPlatform::Present(SDL_Surface* frame) {
  if (frame) Upload(frame);
  Draw();
  presented_ = true;
}

void SdlPlatform::Upload(SDL_Surface* frame) {
  SDL_Surface* src = frame;
  if (frame->format->format != SDL_PIXELFORMAT_ARGB8888)
    src = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_ARGB8888, 0);
  // The texture is left alone on failure, so the previous picture stays on screen.
  if (!src) {
    Log::Error(std::string("cannot show the frame: ") + SDL_GetError());
    return;
  }
  // The texture is reused while the frame size stays the same. If creating it fails, frame_ is
  // null and the next frame tries again.
  if (!frame_ || frameW_ != src->w || frameH_ != src->h) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               src->w, src->h);
    frameW_ = src->w;
    frameH_ = src->h;
    if (frame_) SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
  }
  if (frame_) {
    bool lock = SDL_MUSTLOCK(src);
    if (lock) SDL_LockSurface(src);
    // The pixels are copied into the texture, so the source surface is not needed afterwards.
    SDL_UpdateTexture(frame_, nullptr, src->pixels, src->pitch);
    if (lock) SDL_UnlockSurface(src);
  } else {
    Log::Error(std::string("cannot make the frame texture: ") + SDL_GetError());
  }
  // Only the converted copy is freed here; the caller's frame is left to the caller.
  if (src != frame) SDL_FreeSurface(src);
}

void SdlPlatform::Draw() {
  const ViewMapping& m = input_.mapping();
  double now = Now();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // shakeStart_ is negative until the first shake. The strength grows with the view: 8 pixels at a
  // height of 800, 12 at 1200.
  Vec2 shake = shakeStart_ >= 0
                   ? ShakeOffset(now - shakeStart_, kShakeSeconds, 8 * m.view.h / 800.0f)
                   : Vec2{};
  // Only the picture moves with the shake; the overlay gets the unshaken view through its status.
  SDL_Rect dst{m.view.x + static_cast<int>(shake.x), m.view.y + static_cast<int>(shake.y), m.view.w,
               m.view.h};
  if (frame_) {
    SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
  } else {
    // Until a first frame has been uploaded, the view is a plain dark panel that stands out from
    // the black bars.
    SDL_SetRenderDrawColor(renderer_, 24, 26, 34, 255);
    SDL_RenderFillRect(renderer_, &dst);
  }
  OverlayStatus status{.acceleration = input_.sensors().base(),
                       .orientation = input_.sensors().orientation(),
                       .placingFinger = input_.placingFinger(),
                       .composition = input_.composition(),
                       .view = m.view};
  // Fingers are kept in screen pixels while the overlay draws in drawable ones.
  for (Vec2 at : input_.standingFingers()) status.standingFingers.push_back(m.ScreenToDrawable(at));
  overlay_.Draw(renderer_, status, now);
  SDL_RenderPresent(renderer_);
}

void SdlPlatform::DoVibrate() {
  // Without a rumble device, or when playing fails, the picture shakes from now on the clock that
  // Draw reads.
  if (haptic_ && SDL_HapticRumblePlay(haptic_, 0.6f, 250) == 0) return;
  shakeStart_ = Now();
}

void SdlPlatform::DoOpenUrl(const std::string& url) {
  // A refused address is not passed to SDL_OpenURL; the player sees a toast and the log keeps the
  // address.
  if (!IsSafeUrl(url)) {
    Log::Warning("refused to open a link that is not a plain http(s) address: " + url);
    overlay_.Toast("Cannot open this link", Now(), kToastSeconds);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("cannot open " + url + ": " + SDL_GetError());
    overlay_.Toast("Could not open the browser", Now(), kToastSeconds);
  }
}

// Sharing on the desktop means copying the text to the clipboard, with a toast to tell the player.
void SdlPlatform::DoShare(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) {
    overlay_.Toast("Copied to clipboard", Now(), kToastSeconds);
  } else {
    Log::Error(std::string("cannot copy to the clipboard: ") + SDL_GetError());
    overlay_.Toast("Could not copy to clipboard", Now(), kToastSeconds);
  }
}

}  // namespace engine
