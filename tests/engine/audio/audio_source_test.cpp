/*
 * Checks that audio sources start, mix and stop voices correctly, and that the audio module picks
 * a fitting backend. The fixture's world has no platform, so its sounds go to a silent backend
 * that keeps time by world frames; the tests advance the world and look at the list of playing
 * voices. The later tests set SDL's driver through the environment to make opening a device fail
 * or succeed without a sound card.
 */
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "../core/test_support.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/platform/headless_platform.hpp"

namespace {
using engine::AudioSource;
constexpr double kFrame = 1.0 / 60;

// The length comes from the sample count alone: 0.5 s gives 22050. The loader returns no samples,
// which is enough for tests that look only at timing and volume.
engine::ClipRef Clip(const std::string& name, double seconds) {
  return std::make_shared<engine::AudioClip>(name, 1, size_t(seconds * 44100),
                                             [] { return std::vector<int16_t>{}; });
}

void Advance(engine::World& world, double seconds) {
  // Rounded because the quotient can land just below a whole number, and cutting it off would lose
  // a frame. 0.4 s gives 24 frames.
  for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) world.Frame(kFrame);
}

// A world without a platform: the silent backend, timed by the world's clock.
struct AudioSourceTest : ::testing::Test {
  engine::World world;
  engine::Entity& entity = world.Create("Speaker");
  // Returns the list by value, so call it again after a change. The tests index into it by
  // starting order.
  std::vector<engine::VoiceInfo> Playing() {
    return world.Get<engine::Audio>().backend().Playing();
  }
};

TEST_F(AudioSourceTest, PlaysUntilTheClipEndsOnTheGameClock) {
  auto& source = entity.Add<AudioSource>(engine::AudioSourceSettings{.clip = Clip("Tick", 0.5)});
  EXPECT_FALSE(source.isPlaying());
  ASSERT_TRUE(source.Play());
  Advance(world, 0.4);
  EXPECT_TRUE(source.isPlaying());
  ASSERT_EQ(Playing().size(), 1u);
  EXPECT_EQ(Playing()[0].clip, "Tick");
  EXPECT_NEAR(Playing()[0].elapsed, 0.4, 1e-6);
  // Brings the total to 0.55 s, past the clip's 0.5.
  Advance(world, 0.15);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioSourceTest, LoopPlaysOnUntilStopped) {
  auto& source = entity.Add<AudioSource>(
      engine::AudioSourceSettings{.clip = Clip("Music", 0.5), .loop = true});
  source.Play();
  // Four lengths of the clip, so it must have looped.
  Advance(world, 2);
  EXPECT_TRUE(source.clipPlaying());
  source.Play();  // restarts, never doubles
  EXPECT_EQ(Playing().size(), 1u);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll) {
  // The source has no clip of its own; one-shots bring theirs.
  auto& source = entity.Add<AudioSource>(engine::AudioSourceSettings{.volume = 0.5});
  ASSERT_TRUE(source.PlayOneShot(Clip("Pop", 0.3)));
  // The first shot ends at 0.3 s and the second, started at 0.1, at 0.4. At 0.35 s, after the next
  // advance, only the second is left.
  Advance(world, 0.1);
  ASSERT_TRUE(source.PlayOneShot(Clip("Pop", 0.3), 0.5));
  EXPECT_EQ(source.oneShotsPlaying(), 2);
  auto playing = Playing();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_FLOAT_EQ(playing[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(playing[1].volume, 0.25f);  // the source's volume times the shot's
  Advance(world, 0.25);                       // the first has ended, the second has not
  EXPECT_EQ(source.oneShotsPlaying(), 1);
  EXPECT_TRUE(source.isPlaying());
  source.PlayOneShot(Clip("Pop", 0.3));
  source.Stop();
  EXPECT_EQ(source.oneShotsPlaying(), 0);
  EXPECT_TRUE(Playing().empty());
}

// Deactivating the entity ends the looping clip and the one-shot, and both play calls then return
// false. Only the clip returns on reactivation, through playOnEnable. Disabling just the component
// silences it too.
TEST_F(AudioSourceTest, InactiveEntityStopsItAndPlaysNothing) {
  auto& source = entity.Add<AudioSource>(
      engine::AudioSourceSettings{.clip = Clip("Music", 10), .loop = true, .playOnEnable = true});
  EXPECT_TRUE(source.isPlaying());  // played on enable
  source.PlayOneShot(Clip("Pop", 1));
  entity.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(Playing().empty());
  EXPECT_FALSE(source.Play());
  EXPECT_FALSE(source.PlayOneShot(Clip("Pop", 1)));
  EXPECT_TRUE(Playing().empty());
  entity.SetActive(true);  // plays on enable again
  EXPECT_TRUE(source.clipPlaying());
  source.SetEnabled(false);
  EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachWhatPlays) {
  auto& source =
      entity.Add<AudioSource>(engine::AudioSourceSettings{.clip = Clip("Music", 10), .loop = true});
  source.Play();
  source.PlayOneShot(Clip("Pop", 1), 0.5);
  // Reaches voices that already play, without a frame in between. The one-shot keeps its own
  // factor: 0.4 * 0.5 = 0.2.
  source.SetVolume(0.4f);
  EXPECT_FLOAT_EQ(Playing()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(Playing()[1].volume, 0.2f);
  source.SetMute(true);
  EXPECT_FLOAT_EQ(Playing()[0].volume, 0.f);
  EXPECT_TRUE(source.isPlaying());  // muted, not stopped
  source.SetMute(false);
  EXPECT_FLOAT_EQ(Playing()[0].volume, 0.4f);
}

TEST_F(AudioSourceTest, DestroyStopsAndACloneDoesNotShareVoices) {
  auto& source = entity.Add<AudioSource>(
      engine::AudioSourceSettings{.clip = Clip("Music", 10), .volume = 0.3f, .loop = true});
  source.Play();
  // The clone takes over the settings but not the voice, so stopping it must leave the original
  // playing.
  auto& copy = *world.Clone(entity).Get<AudioSource>();
  EXPECT_FALSE(copy.isPlaying());
  EXPECT_TRUE(copy.loop);
  EXPECT_FLOAT_EQ(copy.volume(), 0.3f);
  copy.Stop();
  EXPECT_TRUE(source.isPlaying());
  world.Destroy(entity);
  world.Frame(kFrame);
  EXPECT_TRUE(Playing().empty());
}

// Each refused call logs one line, and the first names the entity.
TEST_F(AudioSourceTest, PlayWithoutAClipSaysSo) {
  auto& source = entity.Add<AudioSource>();
  enginetest::LogCatcher log;
  EXPECT_FALSE(source.Play());
  EXPECT_FALSE(source.PlayOneShot(nullptr));
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("'Speaker'"), std::string::npos);
}

// A platform with a window, so the Audio module reaches for a device.
class WindowedPlatform : public engine::HeadlessPlatform {
 public:
  bool headless() const override { return false; }
};

// Sets an environment variable for the length of a scope. Declare it before the world or device
// that reads it, so that it is destroyed after them.
struct ScopedEnv {
  ScopedEnv(const char* key, const char* value) : key(key) {
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(key)) previous = old;
    ::setenv(key, value, 1);
  }
  ~ScopedEnv() {
    if (previous.empty())
      ::unsetenv(key);
    else
      ::setenv(key, previous.c_str(), 1);
  }
  // Kept as a bare pointer and read again in the destructor, so pass a string that outlives the
  // object, such as a literal.
  const char* key;
  std::string previous;
};

TEST(Audio, HeadlessIsSilentAndAMissingDeviceFallsBackWithOneLine) {
  // The world gets the platform by address, so the platform is declared first and outlives it.
  engine::HeadlessPlatform headless;
  engine::World quiet({.platform = &headless});
  EXPECT_TRUE(quiet.Get<engine::Audio>().silent());

  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  WindowedPlatform windowed;
  engine::World world({.platform = &windowed});
  // Set up before the Audio module is first asked for, so that the fallback's log line is caught.
  enginetest::LogCatcher log;
  auto& audio = world.Get<engine::Audio>();
  EXPECT_TRUE(audio.silent());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("no sound device"), std::string::npos);
  auto& source = world.Create("s").Add<AudioSource>();
  EXPECT_TRUE(source.PlayOneShot(Clip("Pop", 1)));  // still tracked
}

// The sound card opens beside the first frames; the first sound takes the opened device.
TEST(Audio, AWindowTakesTheDeviceOpenedBesideTheFirstFrames) {
  // SDL's dummy driver opens like a real device but makes no sound, so this works on machines
  // without a sound card.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  WindowedPlatform windowed;
  engine::World world({.platform = &windowed});
  enginetest::LogCatcher log;
  auto& audio = world.Get<engine::Audio>();
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  auto& source = world.Create("s").Add<AudioSource>();
  EXPECT_TRUE(source.PlayOneShot(Clip("Pop", 1)));
  // Checked after the first sound, since that is what takes over the opened device.
  EXPECT_FALSE(audio.silent());
  EXPECT_STREQ(audio.backend().name(), "sdl_audio");
  EXPECT_EQ(audio.backend().Playing().size(), 1u);
  EXPECT_TRUE(log.lines.empty());
}

TEST(SdlAudioBackend, OverlappingVoicesPlayOnTheDeviceAndStopAlone) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  engine::SdlAudioBackend device;
  // The device may fail to open on some machines; the test is then skipped, not failed.
  if (!device.ok()) GTEST_SKIP() << device.error();
  auto clip = engine::MakeSilentClip("hum", 5.0);  // mono, mixed into stereo
  std::vector<engine::VoiceId> voices;
  // Only the first of the 24 voices loops. The clip lasts 5 s, long enough that none should end by
  // itself during the checks.
  for (int i = 0; i < 24; ++i) voices.push_back(device.Play(clip, 0.5f, i == 0));
  for (auto v : voices) ASSERT_TRUE(device.IsPlaying(v));
  device.Stop(voices[3]);
  EXPECT_FALSE(device.IsPlaying(voices[3]));
  EXPECT_TRUE(device.IsPlaying(voices[4]));
  // 24 less the one stopped. The looping voice is still first in the list.
  EXPECT_EQ(device.Playing().size(), 23u);
  EXPECT_TRUE(device.Playing()[0].loop);
  device.StopAll();
  device.Update();
  EXPECT_TRUE(device.Playing().empty());
  // A null clip starts nothing and gives the id 0.
  EXPECT_EQ(device.Play(nullptr, 1, false), 0u);
}

}  // namespace
