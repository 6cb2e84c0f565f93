/*
 * Tests what a button does under the finger: it shrinks while pressed, plays its sound on the
 * click and springs back to its rest scale. The fixture builds a camera, a canvas and the sound
 * manager; AddButton then puts the component next to a button, and the driver supplies pointer
 * input and frames. Results are read from the entity's local scale, the number of running
 * animations and the recorded sound events. The easing curve type is tested first, on its own,
 * without a world.
 */
#include "game/audio/button_click_sound.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/driver.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect.hpp"
#include "game/audio/monotone_curve.hpp"
#include "tests/game/audio/sound_test_support.hpp"

namespace {
using engine::Vec3;
using game::ButtonClickSound;
using game::ButtonClickSoundSettings;

// The button's graphic, with an empty Draw because these tests look only at scale and sound.
class Panel : public engine::ui::Graphic {
 public:
  void Draw(engine::RenderContext&) override {}
};

void ExpectScale(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5);
  EXPECT_NEAR(actual.y, expected.y, 1e-5);
  EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

TEST(MonotoneCurve, PassesThroughItsKeysAndNeverOvershootsThem) {
  game::MonotoneCurve curve({{0, 0.95f}, {40, 1.05f}, {70, 0.975f}, {90, 1.025f}, {100, 1}});
  for (auto key : curve.keys()) EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value);
  // Outside the key range the curve holds its end values instead of extrapolating.
  EXPECT_FLOAT_EQ(curve.Evaluate(-5), 0.95f);
  EXPECT_FLOAT_EQ(curve.Evaluate(130), 1);
  const auto& keys = curve.keys();
  for (size_t k = 0; k + 1 < keys.size(); ++k) {
    float lo = std::min(keys[k].value, keys[k + 1].value);
    float hi = std::max(keys[k].value, keys[k + 1].value);
    // Starting from the key's own value makes the first change about zero, so the direction check
    // below also holds for the first sample.
    float previous = keys[k].value;
    // Half steps are exact in binary and the key times are whole numbers, so each piece is sampled
    // on both of its end keys without drift.
    for (float t = keys[k].time; t <= keys[k + 1].time; t += 0.5f) {
      float v = curve.Evaluate(t);
      EXPECT_GE(v, lo - 1e-6f) << t;
      EXPECT_LE(v, hi + 1e-6f) << t;
      // Monotone between keys: every step goes the way of the whole piece.
      EXPECT_GE((v - previous) * (keys[k + 1].value - keys[k].value), -1e-9f) << t;
      previous = v;
    }
  }
  // Smooth, not a polyline: the curve turns flat at the peak instead of coming to a corner.
  EXPECT_NEAR(curve.Evaluate(39), 1.05f, 5e-4f);  // a corner would be 2.5e-3 off
  // Both sides of the peak have the same average slope, 0.1 / 40 before it and 0.075 / 30 after
  // it, so the same error bound fits both.
  EXPECT_NEAR(curve.Evaluate(41), 1.05f, 5e-4f);  // a corner would be 2.5e-3 off
}

// A 200 x 100 button in the middle of the screen: its peak change is 10 / 200 = 0.05.
class ButtonFeedback : public soundtest::SoundWorld {
 protected:
  ButtonFeedback() : driver(world, platform) {
    world.Create({.name = "Main Camera", .position = {0, 0, -10}}).Add<engine::Camera>();
    canvas = &world.Create("Canvas").Add<engine::ui::Canvas>();
    Build();
    // Drops whatever was recorded while the manager was built, so the tests can compare the whole
    // list with the button's own events.
    sounds.clear();
  }
  ButtonClickSound& AddButton(ButtonClickSoundSettings settings = {}) {
    auto& e = world.Create("Play", &canvas->transform());
    e.Add<engine::ui::Rect>(engine::ui::At({0.5f, 0.5f}, {0, 0}, {200, 100}));
    e.Add<Panel>();
    e.Add<engine::ui::Button>();
    auto& feedback = e.Add<ButtonClickSound>(settings);
    // The new components get one frame before a test sends input.
    driver.Frames(1);
    return feedback;
  }
  // Lets `seconds` pass and gives the largest distance of the scale from `rest` meanwhile.
  float Deviation(ButtonClickSound& b, Vec3 rest, double seconds) {
    float most = 0;
    for (int i = driver.FramesFor(seconds); i > 0; --i) {
      driver.Frames(1);
      // Sampled after each frame, so the scale at the moment of the call is not counted; callers
      // that need it measure it themselves.
      most = std::max(most, engine::Distance(b.transform().localScale, rest));
    }
    return most;
  }

  engine::Driver driver;
  engine::ui::Canvas* canvas;
};

TEST_F(ButtonFeedback, PressShrinksReleaseRestoresAndClickSpringsBackToRest) {
  auto& b = AddButton();
  driver.Press({0, 0});
  EXPECT_FLOAT_EQ(b.maxScale(), 0.05f);
  ExpectScale(b.transform().localScale, {0.95f, 0.95f, 1});
  EXPECT_TRUE(sounds.empty());  // the sound is the click's, on release
  driver.Release();
  EXPECT_EQ(sounds, std::vector<std::string>{R"({"name":"Button_Click"})"});
  EXPECT_EQ(b.runningAnimations(), 1);
  // The loop samples whole frames and may step over the exact top of the spring, hence the looser
  // tolerance on the peak.
  float peak = 0;
  for (int i = 0; i < 20; ++i) {
    driver.Frames(1);
    peak = std::max(peak, b.transform().localScale.x);
  }
  EXPECT_NEAR(peak, 1.05f, 0.002f);
  driver.Wait(0.3);
  EXPECT_EQ(b.runningAnimations(), 0);
  ExpectScale(b.transform().localScale, {1, 1, 1});
}

TEST_F(ButtonFeedback, ScaleOffPlaysTheClickSoundButNeverScales) {
  auto& b = AddButton({.isScaleOn = false, .clickSoundType = game::SoundType::Hint_Click});
  driver.Press({0, 0});
  // Taken while the button is still held; the frames after the release are added below, so both
  // phases must leave the scale exactly at rest.
  float moved = engine::Distance(b.transform().localScale, {1, 1, 1});
  driver.Release();
  moved = std::max(moved, Deviation(b, {1, 1, 1}, 0.5));
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(sounds, std::vector<std::string>{R"({"name":"Hint_Click"})"});
}

TEST_F(ButtonFeedback, OverriddenRestScaleIsWhereItShrinksFromAndEnds) {
  auto& b = AddButton({.overrideOldScale = {2, 2, 1}});
  driver.Press({0, 0});
  // The change is subtracted, not multiplied: 2 - 0.05 = 1.95, where a factor of 0.95 would give
  // 1.9.
  ExpectScale(b.transform().localScale, {1.95f, 1.95f, 1});
  driver.Release();
  EXPECT_GT(Deviation(b, {2, 2, 1}, 0.1), 0.04f);  // it springs around 2, not around 1
  driver.Wait(0.3);
  ExpectScale(b.transform().localScale, {2, 2, 1});
}

TEST_F(ButtonFeedback, TwoQuickClicksEndAtRest) {
  auto& b = AddButton();
  driver.Tap({0, 0});  // clicks 0.05 s after the press
  driver.Wait(0.05);
  driver.Tap({0, 0});  // the second click, 0.1 s after the first
  // The first animation is still running when the second starts, so the scale must return to rest
  // and not to the value it had at the second press.
  EXPECT_EQ(b.runningAnimations(), 2);
  EXPECT_EQ(sounds.size(), 2u);
  driver.Wait(0.4);
  EXPECT_EQ(b.runningAnimations(), 0);
  ExpectScale(b.transform().localScale, {1, 1, 1});
}

TEST_F(ButtonFeedback, SwitchedOffMidAnimationComesBackAtRest) {
  auto& b = AddButton();
  driver.Tap({0, 0});
  driver.Wait(0.05);
  b.entity().SetActive(false);
  // No frame runs after the switch-off, so the rest scale has to be restored by the deactivation
  // itself.
  ExpectScale(b.transform().localScale, {1, 1, 1});
  b.entity().SetActive(true);
  driver.Press({0, 0});  // pressed, then hidden before the release
  b.entity().SetActive(false);
  ExpectScale(b.transform().localScale, {1, 1, 1});
}

TEST_F(ButtonFeedback, AnimationFollowsTheGameClock) {
  auto& b = AddButton();
  // Stopped before the tap, so that no part of the animation can run before the scale is noted.
  world.clock.scale = 0;
  driver.Tap({0, 0});
  float held = b.transform().localScale.x;
  driver.Wait(0.5);
  EXPECT_FLOAT_EQ(b.transform().localScale.x, held);  // paused with the game
  world.clock.scale = 1;
  driver.Wait(0.4);
  ExpectScale(b.transform().localScale, {1, 1, 1});
}

}  // namespace
