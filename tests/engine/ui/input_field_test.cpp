#include "engine/ui/input_field.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/world.hpp"
#include "engine/platform/driver.hpp"
#include "engine/platform/sdl_input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"

namespace {
using namespace engine;
using namespace engine::ui;

// A headless device whose keyboard is the desktop one: key events go through the translator
// that turns digits and Space into phone gestures, and the platform's text-entry switch reaches it.
class KeyboardPlatform : public HeadlessPlatform {
 public:
  void SetTextEntry(bool active) override { keyboard.SetTextEntry(active); }
  // The player presses `key` and the box receives the character it types.
  void Type(SDL_Keycode key, const char* text) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    keyboard.Handle(e, raw_);
    e.type = SDL_KEYUP;
    keyboard.Handle(e, raw_);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::strncpy(t.text.text, text, sizeof t.text.text - 1);
    keyboard.Handle(t, raw_);
  }
  // What the sensors read now (a shake shows in the next reading only).
  RawInput Sensors() {
    RawInput r;
    keyboard.EndPoll(r);
    return r;
  }
  SdlInputTranslator keyboard;
};

class AnswerBox : public ::testing::Test {
 protected:
  AnswerBox() : world({.platform = &platform}), driver(world, platform) {
    world.Create({.name = "Main Camera", .position = {0, 0, -10}}).Add<Camera>();
    auto& canvas = world.Create("Canvas").Add<Canvas>();
    auto& box = world.Create("InputField", &canvas.transform());
    box.Add<Rect>(At({0.5f, 0.5f}, {0, 0}, {480, 100}));
    box.Add<Image>();
    field = &box.Add<InputField>();
    driver.Frames(1);
  }
  void TypeAndSettle(SDL_Keycode key, const char* text) {
    platform.Type(key, text);
    driver.Frames(1);
  }
  KeyboardPlatform platform;
  World world;
  Driver driver;
  InputField* field;
};

TEST_F(AnswerBox, TypingDigitsAndSpacesChangesNoSensor) {
  driver.Tap({0, 0});
  ASSERT_TRUE(field->focused());
  for (auto [key, text] : {std::pair{SDLK_2, "2"},
                           {SDLK_SPACE, " "},
                           {SDLK_0, "0"},
                           {SDLK_6, "6"},
                           {SDLK_SPACE, " "},
                           {SDLK_3, "3"}})
    TypeAndSettle(key, text);
  EXPECT_EQ(field->text(), "2 06 3");
  RawInput now = platform.Sensors();
  EXPECT_EQ(now.orientation, DeviceOrientation::Portrait);
  EXPECT_EQ(now.acceleration, (Vec3{0, -1, 0}));
}

TEST_F(AnswerBox, KeysAreGesturesAgainOnceTheBoxLosesFocus) {
  driver.Tap({0, 0});
  driver.Tap({0, 4});  // a press outside the box ends the typing
  ASSERT_FALSE(field->focused());
  TypeAndSettle(SDLK_2, "2");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(platform.Sensors().orientation, DeviceOrientation::PortraitUpsideDown);
  driver.Tap({0, 0});
  field->entity().SetActive(false);  // a hidden box types nothing either
  TypeAndSettle(SDLK_1, "1");
  EXPECT_EQ(platform.Sensors().orientation, DeviceOrientation::Portrait);
}

}  // namespace

// Text beyond the limit is cut at a whole character, however long it is (a pasted megabyte
// must not stall the frame).
TEST_F(AnswerBox, LongTextIsCutAtTheCharacterLimit) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string(4 << 20, 'a'), std::string(40, 'a')},
      {[] {
         std::string s;
         for (int i = 0; i < 1 << 19; ++i) s += "ñ";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 40; ++i) s += "ñ";
         return s;
       }()},
      {"short", "short"},
  };
  for (const auto& [typed, kept] : cases) {
    field->SetText(typed);
    EXPECT_EQ(field->text(), kept);
  }
}
