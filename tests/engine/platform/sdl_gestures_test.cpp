/*
 * Checks the functions that let a desktop window act as a handheld device: keys become
 * orientations and tilts, window sizes become a portrait view, and locale strings and links are
 * sifted. They are called directly, with no window or world. DesktopSensors is the one with state
 * to follow: it holds a reading and a pending jolt until WriteTo puts them into a RawInput.
 */
#include <gtest/gtest.h>

#include "engine/platform/desktop_gestures.hpp"

namespace {
using namespace engine;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
  EXPECT_NEAR(a.z, b.z, 1e-5);
}

TEST(DesktopGestures, DigitsTurnTheDeviceAndGravityFollows) {
  struct Case {
    Key key;
    DeviceOrientation orientation;
    Vec3 gravity;
  } cases[] = {
      {Key::D1, DeviceOrientation::Portrait, {0, -1, 0}},
      {Key::D2, DeviceOrientation::PortraitUpsideDown, {0, 1, 0}},
      {Key::D3, DeviceOrientation::LandscapeLeft, {-1, 0, 0}},
      {Key::D4, DeviceOrientation::LandscapeRight, {1, 0, 0}},
      {Key::D5, DeviceOrientation::FaceUp, {0, 0, -1}},
      {Key::D6, DeviceOrientation::FaceDown, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    auto o = OrientationForKey(c.key);
    // The optional is dereferenced below, so an empty one has to stop the test here.
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(*o, c.orientation);
    ExpectNear(RestAcceleration(*o), c.gravity);
  }
  EXPECT_FALSE(OrientationForKey(Key::D0));
  EXPECT_FALSE(OrientationForKey(Key::D7));
}

TEST(DesktopGestures, ShiftArrowsLeanGravityThatWay) {
  struct Case {
    Key key;
    Vec3 gravity;
  } cases[] = {
      {Key::Left, {-0.7f, -0.7f, 0}},
      {Key::Right, {0.7f, -0.7f, 0}},
      {Key::Up, {0, -0.7f, -0.7f}},
      {Key::Down, {0, -0.7f, 0.7f}},
  };
  // value() throws for a key without a tilt, which fails the test. Each expected vector leans 45
  // degrees from straight down and is about one unit long.
  for (const auto& c : cases) ExpectNear(TiltFor(c.key).value(), c.gravity);
  EXPECT_FALSE(TiltFor(Key::Space));
}

TEST(DesktopGestures, SensorsHoldReadingsAndJoltForOneFrame) {
  DesktopSensors sensors;
  RawInput raw;
  sensors.Orient(DeviceOrientation::LandscapeRight);
  // The jolt is added to the held gravity and spent by the first WriteTo; the second writes the
  // plain reading again.
  sensors.Jolt();
  sensors.WriteTo(raw);
  ExpectNear(raw.acceleration, {1 + kShakeJolt, 0, 0});
  EXPECT_EQ(raw.orientation, DeviceOrientation::LandscapeRight);
  sensors.WriteTo(raw);
  ExpectNear(raw.acceleration, {1, 0, 0});
  sensors.Tilt(*TiltFor(Key::Left));
  // Level goes back to upright, (0, -1, 0), and not to the LandscapeRight set earlier.
  sensors.Level();
  sensors.WriteTo(raw);
  ExpectNear(raw.acceleration, {0, -1, 0});
}

TEST(DesktopGestures, FitPortraitLetterboxesAtNineBySixteen) {
  // At 1000x800 the height decides: 800 * 9 / 16 = 450 wide, with (1000 - 450) / 2 = 275 on the
  // left. At 450x1000 the width decides: 800 high, with 100 above.
  struct Case {
    int w, h;
    PixelRect view;
  } cases[] = {
      {450, 800, {0, 0, 450, 800}},     // the default window
      {900, 1600, {0, 0, 900, 1600}},   // high density
      {1000, 800, {275, 0, 450, 800}},  // too wide: bars left and right
      {450, 1000, {0, 100, 450, 800}},  // too tall: bars above and below
      {451, 800, {0, 0, 450, 800}},     // odd pixel stays a bar
      {0, 0, {0, 0, 1, 1}},             // minimised windows report zero
  };
  for (const auto& c : cases) EXPECT_EQ(FitPortrait(c.w, c.h), c.view) << c.w << "x" << c.h;
}

TEST(DesktopGestures, MappingScalesPointsAndClampsOntoTheView) {
  // A 500x400 point window drawn at 2x: 1000x800 pixels, view 450x800 at x 275.
  ViewMapping m = ViewMapping::For(500, 400, 1000, 800);
  EXPECT_EQ(m.view, (PixelRect{275, 0, 450, 800}));
  EXPECT_EQ(m.WindowToDrawable(250, 200), (Vec2{500, 400}));
  EXPECT_EQ(m.DrawableToScreen({500, 400}), (Vec2{225, 400}));
  // x is 10 - 275, left of the view, and becomes 0; y is past the bottom and becomes 799, the last
  // of 800 rows.
  EXPECT_EQ(m.DrawableToScreen({10, 900}), (Vec2{0, 799}));
  // Touches come as fractions of the drawable: 0.5 * 1000 and 0.25 * 800.
  EXPECT_EQ(m.TouchToDrawable(0.5f, 0.25f), (Vec2{500, 200}));
  EXPECT_EQ(m.ScreenToDrawable({225, 400}), (Vec2{500, 400}));
}

TEST(DesktopGestures, ViewShakeFadesAndStops) {
  EXPECT_GT(ShakeOffset(0.01, 0.25, 8).Length(), 0.5f);
  EXPECT_LT(ShakeOffset(0.24, 0.25, 8).Length(), 0.5f);
  // The offset is exactly zero once the first argument reaches the second, and for a negative one.
  EXPECT_EQ(ShakeOffset(0.25, 0.25, 8), (Vec2{}));
  EXPECT_EQ(ShakeOffset(-1, 0.25, 8), (Vec2{}));
}

TEST(DesktopGestures, LanguageIsTwoLowerCaseLetters) {
  // The first two letters count, in lower case. A locale that is null, empty, too short or starts
  // with a digit falls back to "en".
  struct Case {
    const char* locale;
    const char* code;
  } cases[] = {{"ja", "ja"}, {"KO", "ko"}, {"vi_VN", "vi"}, {"e", "en"},
               {"", "en"},   {"1x", "en"}, {nullptr, "en"}};
  for (const auto& c : cases)
    EXPECT_EQ(LanguageFromLocale(c.locale), c.code) << (c.locale ? c.locale : "null");
}

TEST(DesktopGestures, OnlyPlainWebLinksAreOpened) {
  // An accepted link starts with http or https in either case, names a host and holds no space or
  // line break. Three slashes in a row leave the host empty.
  struct Case {
    const char* url;
    bool safe;
  } cases[] = {
      {"https://example.org/app?id=1", true},
      {"HTTP://example.org", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///home/me/run.desktop", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--evil", false},
      {"example.org", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeUrl(c.url), c.safe) << c.url;
}

}  // namespace
