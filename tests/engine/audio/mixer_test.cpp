#include "engine/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <numbers>
#include <thread>

namespace {
constexpr int kRate = engine::AudioClip::kSampleRate;

// A steady tone at `level` of full scale, mono.
engine::ClipRef Tone(double seconds, double level, double hz = 440) {
  std::vector<int16_t> s(size_t(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = int16_t(std::lround(level * 32767 * std::sin(2 * std::numbers::pi * hz * i / kRate)));
  return std::make_shared<engine::AudioClip>("tone", 1, std::move(s));
}

// The left channel of the next `seconds` of the mix, in full scale.
std::vector<float> Left(engine::Mixer& mixer, double seconds) {
  std::vector<int16_t> out(size_t(seconds * kRate) * 2);
  mixer.Render(out.data(), out.size() / 2);
  std::vector<float> left;
  for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i] / 32768.f);
  return left;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

float LargestStep(const std::vector<float>& s) {
  float step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
  return step;
}

TEST(Mixer, StopsAndVolumeChangesGlideInsteadOfJumping) {
  struct Case {
    const char* what;
    void (*change)(engine::Mixer&, engine::VoiceId);
    float after;  // level once the glide is over, of the level before
  } cases[] = {
      {"stop", [](engine::Mixer& m, engine::VoiceId v) { m.Stop(v); }, 0},
      {"stop all", [](engine::Mixer& m, engine::VoiceId) { m.StopAll(); }, 0},
      {"volume down", [](engine::Mixer& m, engine::VoiceId v) { m.SetVolume(v, 0.25f); }, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Mixer mixer;
    engine::VoiceId voice = mixer.Play(Tone(2, 0.9), 1, true);
    std::vector<float> before = Left(mixer, 0.1);
    c.change(mixer, voice);
    EXPECT_EQ(mixer.IsPlaying(voice), c.after > 0);
    std::vector<float> glide = Left(mixer, 0.01), rest = Left(mixer, 0.1);
    float level = Peak(before);
    // Half of the glide (10 ms) later the tone is still well audible, not cut ...
    EXPECT_GT(Peak(glide, glide.size() - kRate / 1000), 0.3f * level);
    // ... with no step larger than the tone's own.
    std::vector<float> joined(before.end() - 100, before.end());
    joined.insert(joined.end(), glide.begin(), glide.end());
    EXPECT_LE(LargestStep(joined), LargestStep(before) * 1.05f);
    // By 30 ms after the change it has settled.
    EXPECT_NEAR(Peak(rest, rest.size() - kRate / 100 * 7), c.after * level, 0.01f);
  }
}

TEST(Mixer, HeadroomAndLimiterKeepAnyStackUnderFullScale) {
  engine::Mixer mixer;
  mixer.Play(Tone(1, 0.5), 1, false);
  EXPECT_NEAR(Peak(Left(mixer, 0.1)), 0.5f * 0.708f, 0.002f);  // one voice: only the headroom
  for (int i = 0; i < 8; ++i) mixer.Play(Tone(1, 0.95, 440), 1, false);
  std::vector<float> loud = Left(mixer, 0.2);
  EXPECT_LT(Peak(loud), 32767.f / 32768);
  EXPECT_GT(Peak(loud), 0.95f);
  for (float x : {0.f, 0.3f, 0.8f, 0.9f, 2.f, 50.f}) {  // continuous, rising, odd, under 1
    EXPECT_LE(mixer.Limit(x), std::min(x, 1.f)) << x;
    EXPECT_EQ(mixer.Limit(-x), -mixer.Limit(x)) << x;
    EXPECT_GE(mixer.Limit(x + 0.01f), mixer.Limit(x)) << x;
  }
}

TEST(Mixer, OneShotsEndLoopsWrapAndMonoFillsBothSides) {
  engine::Mixer mixer;
  engine::VoiceId once = mixer.Play(Tone(0.05, 0.5), 1, false);
  engine::VoiceId loop = mixer.Play(Tone(0.05, 0.5, 880), 0.5f, true);
  std::vector<int16_t> out(size_t(0.2 * kRate) * 2);
  mixer.Render(out.data(), out.size() / 2);
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(loop));
  ASSERT_EQ(mixer.Playing().size(), 1u);
  EXPECT_NEAR(mixer.Playing()[0].elapsed, 0.2, 1e-3);
  for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]) << i;
  EXPECT_GT(std::abs(out[out.size() - 200]) + std::abs(out[out.size() - 150]), 0);  // wrapped
  EXPECT_EQ(mixer.Play(nullptr, 1, false), 0u);
}

}  // namespace

// The device's mixer leaves long renders (the music) to the sound worker: Play returns at once,
// the voice plays silence until the samples are made and then starts from its beginning.
TEST(Mixer, ClipsNotMadeYetAreMadeOnTheWorkerAndStartWhenReady) {
  std::mutex gate;
  gate.lock();  // holds the render until the test lets it go
  std::atomic<bool> renderOnWorker{false};
  auto mainThread = std::this_thread::get_id();
  auto clip = std::make_shared<engine::AudioClip>("slow", 1, size_t(kRate), [&] {
    std::lock_guard wait(gate);
    renderOnWorker = std::this_thread::get_id() != mainThread;
    return std::vector<int16_t>(size_t(kRate), 16000);
  });
  auto stopped = std::make_shared<engine::AudioClip>(
      "stopped", 1, size_t(kRate), [] { return std::vector<int16_t>(size_t(kRate), 16000); });
  engine::Mixer mixer({.glideSeconds = 0.0001, .renderInBackground = true});

  engine::VoiceId voice = mixer.Play(clip, 1, false);
  ASSERT_NE(voice, 0u);
  EXPECT_FALSE(clip->ready());
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_EQ(Peak(Left(mixer, 0.05)), 0) << "silent while the samples are being made";
  engine::VoiceId gone = mixer.Play(stopped, 1, false);
  mixer.Stop(gone);
  EXPECT_FALSE(mixer.IsPlaying(gone));

  gate.unlock();
  for (int i = 0; i < 400 && !clip->ready(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(clip->ready());
  EXPECT_TRUE(renderOnWorker);
  EXPECT_GT(Peak(Left(mixer, 0.05)), 0.3f);
  ASSERT_EQ(mixer.Playing().size(), 1u);
  EXPECT_NEAR(mixer.Playing()[0].elapsed, 0.05, 0.001) << "started when ready, not at Play";
}
