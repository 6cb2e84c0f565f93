/*
 * Checks the desktop overlay in two stages. The DesktopOverlay tests work on the layout, presses,
 * toasts and help drawing directly, without a window. The SdlPlatformTest fixture then opens a
 * whole platform, pushes events into SDL's queue and lets PollEvents carry them through the
 * overlay to RawInput, so that it shows which clicks the panel keeps and which the game receives.
 * Nothing pushed takes effect until PollEvents runs.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/platform/desktop_overlay.hpp"
#include "engine/platform/sdl_platform.hpp"

namespace {
using namespace engine;

Vec2 Centre(const PixelRect& r) { return {r.x + r.w / 2.0f, r.y + r.h / 2.0f}; }

// The result refers into l.buttons, so the layout must outlive it. A missing button throws, which
// fails the test at once.
const OverlayButton& ButtonFor(const OverlayLayout& l, DeviceAction a) {
  for (const auto& b : l.buttons)
    if (b.action == a) return b;
  throw std::runtime_error("no button");
}

TEST(DesktopOverlay, PanelFitsTheWindowAtEverySize) {
  struct Size {
    int w, h;
  } sizes[] = {{450, 800}, {180, 320}, {900, 1600}, {1600, 400}, {2560, 1440}};
  for (auto [w, h] : sizes) {
    OverlayLayout l = LayoutOverlay(w, h);
    PixelRect window{0, 0, w, h};
    EXPECT_TRUE(window.Contains({float(l.panel.x), float(l.panel.y)})) << w << "x" << h;
    EXPECT_LE(l.panel.x + l.panel.w, w);
    EXPECT_LE(l.panel.y + l.panel.h, h) << w << "x" << h;
    EXPECT_EQ(l.buttons.size(), 16u);
    for (size_t i = 0; i < l.buttons.size(); ++i) {
      const PixelRect& r = l.buttons[i].rect;
      EXPECT_TRUE(l.panel.Contains(Centre(r)));
      // Each centre is tested against the earlier buttons, so a press in the middle of a button
      // cannot match one that comes before it in the list.
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(l.buttons[j].rect.Contains(Centre(r)));
    }
  }
}

TEST(DesktopOverlay, PressesOnThePhoneButtonAndPanelAreTaken) {
  DesktopOverlay o;
  o.Resize(450, 800);
  const OverlayLayout& l = o.layout();
  // The layout gives button places even while the panel is closed, so the same point can be
  // pressed before and after opening.
  Vec2 inPanel = Centre(ButtonFor(l, DeviceAction::Shake).rect);
  EXPECT_FALSE(o.Press(inPanel).consumed);  // the panel is closed: the game gets it
  EXPECT_TRUE(o.Press(Centre(l.phoneButton)).consumed);
  ASSERT_TRUE(o.panelOpen());
  OverlayHit hit = o.Press(inPanel);
  EXPECT_TRUE(hit.consumed);
  EXPECT_EQ(hit.action, DeviceAction::Shake);
  hit = o.Press({float(l.panel.x + 2), float(l.panel.y + 2)});  // the panel's background
  EXPECT_TRUE(hit.consumed);
  EXPECT_FALSE(hit.action);
  EXPECT_FALSE(o.Press({20, 700}).consumed);
  EXPECT_TRUE(o.Press(Centre(ButtonFor(l, DeviceAction::Close).rect)).consumed);
  EXPECT_FALSE(o.panelOpen());
}

TEST(DesktopOverlay, HelpTakesOneClickToClose) {
  DesktopOverlay o;
  o.ToggleHelp();
  EXPECT_TRUE(o.Press({20, 700}).consumed);
  EXPECT_FALSE(o.helpShown());
  EXPECT_FALSE(o.Press({20, 700}).consumed);
}

TEST(DesktopOverlay, ToastsExpire) {
  DesktopOverlay o;
  // Shown from 10.0 for 2.0 seconds: still there at 11.9, gone at exactly 12.0.
  o.Toast("Copied to clipboard", 10.0, 2.0);
  EXPECT_EQ(o.toast(11.9), "Copied to clipboard");
  EXPECT_EQ(o.toast(12.0), "");
}

TEST(DesktopOverlay, HelpShowsTheGivenTableOnAnOpaquePanel) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) GTEST_SKIP() << TTF_GetError();
  DesktopOverlay o;
  EXPECT_EQ(o.help().title, "Desktop controls");  // until the game gives its own
  std::string error;
  ASSERT_TRUE(o.LoadFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", error)) << error;
  o.SetHelp({.title = "パソコンでの操作",
             .phoneHeader = "スマホでは",
             .desktopHeader = "ここでは",
             .footer = "F1キーかクリックでこのヘルプを閉じます。",
             .rows = {{"振る", "スペースキー"}},
             .cjk = true});
  EXPECT_EQ(o.help().rows.size(), 1u);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 450, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(frame);
  SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
  SDL_RenderClear(r);
  o.ToggleHelp();
  o.Draw(r, {}, 0);
  // Indexing by 450 relies on rows without padding, which holds for a 450-pixel row of four-byte
  // pixels.
  auto pixel = [&](int x, int y) { return static_cast<Uint32*>(frame->pixels)[y * 450 + x]; };
  EXPECT_EQ(pixel(440, 790) & 0xFFFFFF, 0x0A0A10u);  // the white game under it is hidden
  int lit = 0;                                       // the title's glyphs are drawn
  for (int y = 16; y < 50; ++y)
    for (int x = 16; x < 200; ++x) lit += (pixel(x, y) & 0xFF) > 128;
  EXPECT_GT(lit, 20);
  // Comes before SDL_DestroyRenderer, which frees the textures made with that renderer; the
  // surface goes last because the renderer draws into it.
  o.Release();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(frame);
}

// The whole window on SDL's dummy video driver: events pushed into SDL's queue come out as
// RawInput, and the panel keeps its clicks from the game.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    platform = SdlPlatform::Open({.language = "ko", .vsync = false}, error);
    // Skipping in SetUp also keeps the test body from running, so the tests can use platform
    // without a null check.
    if (!platform) GTEST_SKIP() << error;
  }
  void Push(SDL_Event e) {
    e.button.windowID = SDL_GetWindowID(platform->window());
    SDL_PushEvent(&e);
  }
  // SDL_PushEvent copies the event, so one local serves for both press and release. The centre's
  // fraction is dropped, which still leaves the point inside the button.
  void Click(Vec2 p) {
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    e.type = SDL_MOUSEBUTTONDOWN;
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
  }
  std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, PanelClicksActOnSensorsAndNeverReachTheGame) {
  EXPECT_EQ(platform->screenWidth(), 450);
  EXPECT_EQ(platform->screenHeight(), 800);
  EXPECT_EQ(platform->SystemLanguage(), "ko");
  const OverlayLayout& l = platform->overlay().layout();
  // Both clicks wait in the queue for one PollEvents. They are handled in order, so the panel is
  // already open when the second arrives.
  Click(Centre(l.phoneButton));
  Click(Centre(ButtonFor(l, DeviceAction::FaceDown).rect));
  platform->PollEvents();
  EXPECT_TRUE(platform->raw().fingers.empty());
  EXPECT_EQ(platform->raw().orientation, DeviceOrientation::FaceDown);
  EXPECT_EQ(platform->raw().acceleration, (Vec3{0, 0, 1}));
  platform->raw().ClearFrameEvents();

  // The panel is still open after the last action. The button's own click gives no finger; the
  // next one, outside the panel, gives finger 1 a Down, and its release adds no Up because the
  // finger stays.
  Click(Centre(ButtonFor(l, DeviceAction::SecondFinger).rect));
  Click({50, 600});
  platform->PollEvents();
  ASSERT_EQ(platform->raw().fingers.size(), 1u);
  EXPECT_EQ(platform->raw().fingers[0].id, 1);
  EXPECT_EQ(platform->raw().fingers[0].kind, RawInput::FingerEvent::Down);
}

TEST_F(SdlPlatformTest, ServicesReportAndGiveFeedback) {
  std::vector<std::string> seen;
  // Key and value are joined into one string, so "vibrate" and "quit" show that these come with an
  // empty value.
  platform->observer = [&](const std::string& k, const std::string& v) { seen.push_back(k + v); };
  platform->Share("I solved level 12!");
  platform->OpenUrl("file:///etc/passwd");
  platform->Vibrate();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  platform->PollEvents();
  EXPECT_TRUE(platform->quitRequested());
  EXPECT_EQ(seen, (std::vector<std::string>{"shareI solved level 12!", "urlfile:///etc/passwd",
                                            "vibrate", "quit"}));
  EXPECT_GT(platform->FrameDelta(), 0.0);
  EXPECT_LE(platform->FrameDelta(), 0.1);
}

// The cap keeps frames apart; the first frame after opening has nothing to keep apart from and
// starts at once, however soon it comes.
TEST_F(SdlPlatformTest, FrameCapWaitsBetweenFramesButNotBeforeTheFirst) {
  platform->SetTargetFrameRate(60);
  auto seconds = [](auto since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  };
  auto start = std::chrono::steady_clock::now();
  platform->FrameDelta();
  EXPECT_LT(seconds(start), 0.012);
  // At 60 frames a second the wait is about 16.7 ms. The limits of 15 ms and 15.7 ms leave a
  // little room for timer error, and the first call's 12 ms lies clearly below a full wait.
  start = std::chrono::steady_clock::now();
  double delta = platform->FrameDelta();
  EXPECT_GE(seconds(start), 0.015);
  EXPECT_GE(delta, 1.0 / 60 - 0.001);
}

}  // namespace
