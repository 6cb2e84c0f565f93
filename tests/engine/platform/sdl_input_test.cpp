/*
 * Feeds hand-built SDL events to SdlInputTranslator and checks what lands in RawInput: fingers,
 * keys, text, wheel and the simulated device sensors. Small builders make the events, Feed passes
 * them to Handle in order, and ExpectFingers compares the finger events gathered so far and then
 * clears them, so one test can go on in stages. The translator remembers held buttons, standing
 * fingers and tilt between events, so the order of a sequence matters. Sensor values are read
 * after EndPoll, as a frame of the real loop would end.
 */
#include "engine/platform/sdl_input.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {
using namespace engine;
using Finger = RawInput::FingerEvent;

SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}
SDL_Event Down(int x, int y, Uint8 b = SDL_BUTTON_LEFT) {
  return Mouse(SDL_MOUSEBUTTONDOWN, b, x, y);
}
SDL_Event Up(int x, int y, Uint8 b = SDL_BUTTON_LEFT) { return Mouse(SDL_MOUSEBUTTONUP, b, x, y); }
SDL_Event Motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}
// x and y are fractions from 0 to 1, as SDL reports touches, so 0.5, 0.5 comes out as 225, 400 in
// the 450x800 view. The default device id only has to differ from SDL_MOUSE_TOUCHID, which marks
// touches made from the mouse.
SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event KeyPress(SDL_Keycode key, Uint16 mod = 0, bool down = true, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

struct Expect {
  Finger::Kind kind;
  int id;
  Vec2 at;
};

class SdlInputTest : public ::testing::Test {
 protected:
  void Feed(std::initializer_list<SDL_Event> events) {
    for (const auto& e : events) in.Handle(e, raw);
  }
  // Order, count and exact positions all matter. A wrong count returns from this helper alone,
  // before the clear, so the test runs on with the old events still in raw.
  void ExpectFingers(std::vector<Expect> want) {
    ASSERT_EQ(raw.fingers.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(raw.fingers[i].kind, want[i].kind) << i;
      EXPECT_EQ(raw.fingers[i].id, want[i].id) << i;
      EXPECT_EQ(raw.fingers[i].position, want[i].at) << i;
    }
    raw.ClearFrameEvents();
  }
  SdlInputTranslator in;
  RawInput raw;
};

TEST_F(SdlInputTest, LeftButtonIsFingerZeroInScreenPixels) {
  // A 500x400 point window at 2x density: the view is 450x800 pixels at x 275.
  in.SetMapping(ViewMapping::For(500, 400, 1000, 800));
  // Points are doubled and the view's left edge is taken off: 250 * 2 - 275 = 225 and 260 * 2 -
  // 275 = 245. The first motion stays on the pressed spot, so it gives no Move; the last has no
  // button held.
  Feed({Down(250, 200), Motion(250, 200), Motion(260, 100), Up(260, 100), Motion(300, 300)});
  ExpectFingers(
      {{Finger::Down, 0, {225, 400}}, {Finger::Move, 0, {245, 200}}, {Finger::Up, 0, {245, 200}}});
}

TEST_F(SdlInputTest, PressesInTheBarsMissAndDragsClampToTheView) {
  in.SetMapping(ViewMapping::For(1000, 800, 1000, 800));
  Feed({Down(100, 400), Up(100, 400)});
  ExpectFingers({});
  // The view starts at x 275, so 300 becomes 25. A drag begun inside keeps its finger past the
  // edges: 10 clamps to 0, and 990 clamps to 449, the last column.
  Feed({Down(300, 400), Motion(10, 400), Up(990, 400)});
  ExpectFingers(
      {{Finger::Down, 0, {25, 400}}, {Finger::Move, 0, {0, 400}}, {Finger::Up, 0, {449, 400}}});
}

TEST_F(SdlInputTest, RightButtonHoldsASecondFingerWhereItWasPressed) {
  // Finger 1 never follows the pointer: the motions move only finger 0, and releasing the right
  // button at 150, 300 still lifts finger 1 at 100, 100.
  Feed({Down(100, 100, SDL_BUTTON_RIGHT), Motion(200, 200), Down(200, 200), Motion(150, 300),
        Up(150, 300, SDL_BUTTON_RIGHT), Up(150, 300)});
  ExpectFingers({{Finger::Down, 1, {100, 100}},
                 {Finger::Down, 0, {200, 200}},
                 {Finger::Move, 0, {150, 300}},
                 {Finger::Up, 1, {100, 100}},
                 {Finger::Up, 0, {150, 300}}});
}

TEST_F(SdlInputTest, RealTouchesAreFingersAndSynthesisedEventsAreIgnored) {
  // SDL's finger ids become small ones, the lowest free id first: 55 takes 0, 66 takes 1, and once
  // 55 lifts, 77 takes 0 again.
  Feed({Touch(SDL_FINGERDOWN, 55, 0.5f, 0.5f),
        Mouse(SDL_MOUSEBUTTONDOWN, 1, 225, 400, SDL_TOUCH_MOUSEID),
        Motion(10, 10, SDL_TOUCH_MOUSEID), Touch(SDL_FINGERDOWN, 9, 0.1f, 0.1f, SDL_MOUSE_TOUCHID),
        Touch(SDL_FINGERDOWN, 66, 0.2f, 0.25f), Touch(SDL_FINGERMOTION, 66, 0.4f, 0.25f),
        Touch(SDL_FINGERUP, 55, 0.5f, 0.5f), Touch(SDL_FINGERDOWN, 77, 0.6f, 0.5f)});
  ExpectFingers({{Finger::Down, 0, {225, 400}},
                 {Finger::Down, 1, {90, 200}},
                 {Finger::Move, 1, {180, 200}},
                 {Finger::Up, 0, {225, 400}},
                 {Finger::Down, 0, {270, 400}}});
}

TEST_F(SdlInputTest, PanelPlacedFingersStayUntilLifted) {
  in.PlaceFingerOnNextClick();
  Feed({Down(100, 100), Up(100, 100)});
  // One request serves one click, so it is made again here. Placed fingers take ids from 1 up,
  // which leaves 0 for the ordinary third click.
  in.PlaceFingerOnNextClick();
  Feed({Down(200, 200), Up(200, 200), Down(300, 300), Up(300, 300)});
  EXPECT_EQ(in.standingFingers(), (std::vector<Vec2>{{100, 100}, {200, 200}}));
  in.LiftFingers(raw);
  ExpectFingers({{Finger::Down, 1, {100, 100}},
                 {Finger::Down, 2, {200, 200}},
                 {Finger::Down, 0, {300, 300}},
                 {Finger::Up, 0, {300, 300}},
                 {Finger::Up, 1, {100, 100}},
                 {Finger::Up, 2, {200, 200}}});
  EXPECT_TRUE(in.standingFingers().empty());
}

// Three things held at once with one mouse: Ctrl keeps each released finger on the screen.
TEST_F(SdlInputTest, CtrlPinsReleasedFingersUntilCtrlIsLetGo) {
  // A release under Ctrl sends no Up, so ids 0 and 1 stay taken and the third press becomes finger
  // 2. That one is still held by the button, so it moves and is not yet among the standing
  // fingers.
  Feed({KeyPress(SDLK_LCTRL), Down(10, 10), Motion(20, 10), Up(20, 10), Down(100, 100),
        Up(100, 100), Down(200, 200), Motion(210, 200)});
  ExpectFingers({{Finger::Down, 0, {10, 10}},
                 {Finger::Move, 0, {20, 10}},
                 {Finger::Down, 1, {100, 100}},
                 {Finger::Down, 2, {200, 200}},
                 {Finger::Move, 2, {210, 200}}});
  EXPECT_EQ(in.standingFingers(), (std::vector<Vec2>{{20, 10}, {100, 100}}));
  // Letting go of Ctrl lifts only the two pinned fingers. Finger 2 waits for its own button
  // release, and then id 0 is free again.
  Feed({KeyPress(SDLK_LCTRL, 0, false), Up(210, 200), Down(50, 50), Up(50, 50)});
  ExpectFingers({{Finger::Up, 0, {20, 10}},
                 {Finger::Up, 1, {100, 100}},
                 {Finger::Up, 2, {210, 200}},
                 {Finger::Down, 0, {50, 50}},
                 {Finger::Up, 0, {50, 50}}});
}

TEST_F(SdlInputTest, LosingFocusLiftsHeldFingers) {
  // Sets up all the ways a finger can be held: 0 pinned by Ctrl, 1 on the left button, 2 on the
  // right and 3 a real touch.
  Feed({KeyPress(SDLK_RCTRL), Down(5, 5), Up(5, 5), Down(10, 10), Down(20, 20, SDL_BUTTON_RIGHT),
        Touch(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
  raw.ClearFrameEvents();
  in.ReleaseAll(raw);
  ExpectFingers({{Finger::Up, 1, {10, 10}},
                 {Finger::Up, 2, {20, 20}},
                 {Finger::Up, 0, {5, 5}},
                 {Finger::Up, 3, {225, 400}}});
  Feed({Up(10, 10), Up(20, 20, SDL_BUTTON_RIGHT)});  // the late releases change nothing
  ExpectFingers({});
}

TEST_F(SdlInputTest, KeysMapToKeyEvents) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  } cases[] = {{SDLK_ESCAPE, Key::Escape},
               {SDLK_AC_BACK, Key::Escape},
               {SDLK_RETURN, Key::Enter},
               {SDLK_KP_ENTER, Key::Enter},
               {SDLK_BACKSPACE, Key::Backspace},
               {SDLK_SPACE, Key::Space},
               {SDLK_LEFT, Key::Left},
               {SDLK_DOWN, Key::Down},
               {SDLK_F1, Key::F1},
               {SDLK_RSHIFT, Key::Shift},
               {SDLK_0, Key::D0},
               {SDLK_9, Key::D9},
               {SDLK_KP_7, Key::D7},
               {SDLK_a, Key::A},
               {SDLK_z, Key::Z},
               {SDLK_F5, Key::Unknown}};
  for (const auto& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << c.sdl;
  Feed({KeyPress(SDLK_q), KeyPress(SDLK_q, 0, true, 1), KeyPress(SDLK_q, 0, false),
        KeyPress(SDLK_F5)});
  ASSERT_EQ(raw.keys.size(), 2u);  // no repeats, no unknown keys
  EXPECT_TRUE(raw.keys[0].key == Key::Q && raw.keys[0].down);
  EXPECT_TRUE(raw.keys[1].key == Key::Q && !raw.keys[1].down);
}

TEST_F(SdlInputTest, GestureKeysMoveTheSensorsAndAreStillKeys) {
  std::vector<std::string> labels;
  in.onGesture = [&](const std::string& l) { labels.push_back(l); };
  Feed({KeyPress(SDLK_LEFT, KMOD_LSHIFT)});
  in.EndPoll(raw);
  EXPECT_EQ(raw.acceleration, (Vec3{-0.7f, -0.7f, 0}));
  // The shake adds 3 to x for a single EndPoll, on top of the tilt; the next EndPoll is back at
  // -0.7.
  Feed({KeyPress(SDLK_SPACE)});
  in.EndPoll(raw);
  EXPECT_FLOAT_EQ(raw.acceleration.x, -0.7f + 3);
  in.EndPoll(raw);
  EXPECT_FLOAT_EQ(raw.acceleration.x, -0.7f);
  Feed({KeyPress(SDLK_3), KeyPress(SDLK_LEFT)});  // a plain arrow does not tilt
  in.EndPoll(raw);
  EXPECT_EQ(raw.orientation, DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(raw.acceleration, (Vec3{-1, 0, 0}));
  // Key 0 levels the acceleration but leaves the orientation turned. With Ctrl held, 1 is no
  // gesture: it adds a key event but no label.
  Feed({KeyPress(SDLK_0), KeyPress(SDLK_1, KMOD_LCTRL)});
  in.EndPoll(raw);
  EXPECT_EQ(raw.acceleration, (Vec3{0, -1, 0}));
  EXPECT_EQ(raw.orientation, DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(raw.keys.size(), 6u);
  EXPECT_EQ(labels, (std::vector<std::string>{"Tilted left", "Shake", "Landscape left", "Level"}));
}

TEST_F(SdlInputTest, TypingAnAnswerDoesNotTurnOrShakeTheDevice) {
  in.SetTextEntry(true);
  Feed({KeyPress(SDLK_2), KeyPress(SDLK_SPACE), KeyPress(SDLK_0)});
  in.EndPoll(raw);
  EXPECT_EQ(raw.orientation, DeviceOrientation::Portrait);
  EXPECT_EQ(raw.acceleration, (Vec3{0, -1, 0}));
  EXPECT_EQ(raw.keys.size(), 3u);
}

TEST_F(SdlInputTest, TextCompositionAndWheel) {
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  std::strcpy(edit.edit.text, "に");
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "日本");
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.5f;
  SDL_Event flipped = wheel;
  flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  flipped.wheel.preciseY = 0.5f;
  Feed({edit});
  EXPECT_EQ(in.composition(), "に");
  EXPECT_EQ(raw.text, "");
  // Committed text is appended, hence the doubled word, and ends the composition. A flipped wheel
  // counts negatively: 1.5 - 0.5 = 1.0.
  Feed({text, text, wheel, flipped});
  EXPECT_EQ(in.composition(), "");
  EXPECT_EQ(raw.text, "日本日本");
  EXPECT_FLOAT_EQ(raw.wheel, 1.0f);
}

}  // namespace
