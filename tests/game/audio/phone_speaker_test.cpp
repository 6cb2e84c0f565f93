// What a player hears of the game's sound through a phone's small speaker, measured from the mix
// the device plays: the effects alone, over the music, and every way music and effects stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/mixing_backend.hpp"
#include "tests/game/audio/sound_test_support.hpp"

namespace {
using game::SoundType;
// A double, so that dividing by it or by 1000 below keeps the fraction.
constexpr double kRate = engine::AudioClip::kSampleRate;

// Interleaved stereo in full scale.
using Signal = std::vector<float>;

// Energy of one channel and the share of it above `hz` (two 2nd-order Butterworth high-passes in
// a row: a small speaker's low end).
struct Spectrum {
  // The centroid is a frequency in Hz estimated from zero crossings, not from a Fourier transform.
  double energy = 0, aboveShare = 0, centroid = 0;
};

Spectrum Measure(const Signal& s, int channel, double hz = 300) {
  // Coefficients of a bilinear-transform high-pass: k is the prewarped cutoff, and q = 1 / sqrt(2)
  // gives the Butterworth response. The third feed-forward coefficient equals b0, so it has no
  // variable of its own.
  const double k = std::tan(std::numbers::pi * hz / kRate), q = std::numbers::sqrt2 / 2;
  const double norm = 1 / (1 + k / q + k * k);
  const double b0 = norm, b1 = -2 * norm, a1 = 2 * (k * k - 1) * norm,
               a2 = (1 - k / q + k * k) * norm;
  // Each of the two filter stages keeps its own last two inputs and outputs, all starting from
  // silence.
  double x1[2]{}, x2[2]{}, y1[2]{}, y2[2]{};
  Spectrum out;
  double above = 0, weighted = 0, blockEnergy = 0, last = 0;
  int crossings = 0, inBlock = 0;
  // Samples alternate between the channels, so starting at the channel number and stepping by two
  // stays on one channel.
  for (size_t i = size_t(channel); i < s.size(); i += 2) {
    double v = s[i];
    out.energy += v * v;
    blockEnergy += v * v;
    crossings += (v < 0) != (last < 0);
    last = v;
    if (++inBlock == 1024) {  // zero crossings per block, weighted by the block's energy
      // Two crossings make one cycle: 20 crossings in a block are 10 cycles in 1024 frames, or 10
      // * kRate / 1024 Hz. A last block shorter than 1024 frames counts towards the energy but not
      // here.
      weighted += blockEnergy * crossings / 2.0 * kRate / 1024;
      blockEnergy = 0, crossings = 0, inBlock = 0;
    }
    for (int stage = 0; stage < 2; ++stage) {
      double y = b0 * v + b1 * x1[stage] + b0 * x2[stage] - a1 * y1[stage] - a2 * y2[stage];
      x2[stage] = x1[stage], x1[stage] = v, y2[stage] = y1[stage], y1[stage] = y;
      // The output of the first stage is the input of the second.
      v = y;
    }
    above += v * v;
  }
  // A silent signal gives 0 instead of a division by zero.
  out.aboveShare = out.energy > 0 ? above / out.energy : 0;
  out.centroid = out.energy > 0 ? weighted / out.energy : 0;
  return out;
}

// The average of a channel is its constant offset, near 0 for a centred signal. The signal must
// hold at least one frame.
double Mean(const Signal& s, int channel) {
  double sum = 0;
  for (size_t i = size_t(channel); i < s.size(); i += 2) sum += s[i];
  return sum / double(s.size() / 2);
}

float Peak(const Signal& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

class PhoneSpeaker : public soundtest::SoundWorld {
 protected:
  PhoneSpeaker() {
    auto backend = std::make_unique<engine::MixingBackend>();
    // Taken before the move, since the audio system owns the backend afterwards; the pointer is
    // good only while that backend stays in use.
    mix_ = backend.get();
    world.Get<engine::Audio>().UseBackend(std::move(backend), false);
  }
  // The next `seconds` of the device's output.
  Signal Render(double seconds) {
    std::vector<int16_t> pcm(size_t(seconds * kRate) * 2);
    // Render counts frames, and a frame is two samples.
    mix_->Render(pcm.data(), pcm.size() / 2);
    Signal s(pcm.size());
    // Dividing by 32768 puts the largest positive sample at 32767 / 32768, just under 1.
    for (size_t i = 0; i < pcm.size(); ++i) s[i] = pcm[i] / 32768.f;
    return s;
  }
  engine::ClipRef ClipOf(SoundType type) {
    // Needs a built manager, and at() throws for a type that has no entry.
    return game::SoundManager::Instance()->audioClips.at(type).clip;
  }
  engine::MixingBackend* mix_;
};

const char* const kTunes[] = {"Music_WorldMap", "Music_Gameplay"};

// Speaker-filtered loudness (RMS above 300 Hz) of one channel.
double SpeakerLevel(const Signal& s) {
  Spectrum sp = Measure(s, 0);
  // Energy times the share above the cutoff is the filtered energy; divided by the frame count,
  // its root is the RMS. Only the first channel is measured.
  return std::sqrt(sp.energy * sp.aboveShare / double(s.size() / 2));
}

TEST_F(PhoneSpeaker, EffectsAreCentredAndAsLoudAsTheMusicOnASmallSpeaker) {
  auto& manager = Build();
  double musicLevel = 0;
  for (const char* tune : kTunes) {
    SCOPED_TRACE(tune);
    Music().clip = engine::Audio::Clips().Get(tune);
    manager.PlayMusic();
    Signal s = Render(Music().clip->length());
    for (int channel : {0, 1}) EXPECT_LT(std::fabs(Mean(s, channel)), 0.002);
    // The louder of the two tunes sets the level that each effect must reach.
    musicLevel = std::max(musicLevel, SpeakerLevel(s));
  }
  manager.StopMusic();
  // Lets the music's fade run out so that it does not leak into the first effect's measurement.
  Render(0.1);
  for (SoundType type : game::kAllSoundTypes) {
    SCOPED_TRACE(game::SoundTypeName(type));
    manager.PlaySound(type);
    // The extra 0.05 s takes in the end of the effect, so the next one starts after it.
    Signal s = Render(ClipOf(type)->length() + 0.05);
    for (int channel : {0, 1}) {
      EXPECT_LT(std::fabs(Mean(s, channel)), 0.002) << channel;
      EXPECT_GE(Measure(s, channel).aboveShare, 0.7) << channel;
    }
    EXPECT_GE(SpeakerLevel(s), musicLevel);
  }
}

// Frame of the loudest sample of a clip (either channel).
size_t LoudestFrame(const engine::AudioClip& clip) {
  const auto& s = clip.samples();
  auto at = std::max_element(s.begin(), s.end(),
                             [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
  // The index counts samples of all channels, so in a stereo clip sample 2001 belongs to frame
  // 1000.
  return size_t(at - s.begin()) / size_t(clip.channels());
}

TEST_F(PhoneSpeaker, AnEffectOnTheMusicsLoudestMomentStaysUnderFullScale) {
  auto& manager = Build();
  for (const char* tune : kTunes) {
    for (SoundType type : game::kAllSoundTypes) {
      SCOPED_TRACE(std::string(tune) + " + " + game::SoundTypeName(type));
      Music().clip = engine::Audio::Clips().Get(tune);
      manager.PlayMusic();  // at the game's music volume
      size_t music = LoudestFrame(*Music().clip), effect = LoudestFrame(*ClipOf(type));
      // Runs the music up to the point where both peaks meet: with the music's at frame 50000 and
      // the effect's at 3000, 47000 frames pass first. The min keeps the unsigned subtraction from
      // wrapping when the effect's peak comes later in its clip; the effect then starts at once.
      Render(double(music - std::min(music, effect)) / kRate);
      manager.PlaySound(type);
      Signal s = Render(ClipOf(type)->length());
      // The limit is the largest positive sample, so staying below it means that the sum was not
      // clipped.
      EXPECT_LT(Peak(s), 32767.f / 32768);
      // Guards against passing on silence.
      EXPECT_GT(Peak(s), 0.3f);
      manager.StopMusic();
      Render(0.1);
    }
  }
}

TEST_F(PhoneSpeaker, EveryStopFadesOut) {
  struct Case {
    const char* what;
    bool effect;  // an effect sounds over the music when it happens
    // A plain function pointer is enough because the lambdas capture nothing; they get the manager
    // and the record as arguments.
    void (*act)(game::SoundManager&, game::SaveLoadData&);
    bool silentAfter;
  } cases[] = {
      {"the right answer stops the music", false,
       [](game::SoundManager& m, game::SaveLoadData&) { m.StopMusic(); }, true},
      {"music switched off", false,
       [](game::SoundManager& m, game::SaveLoadData& r) {
         r.IsMusicOn = false;
         m.SettingMusicChanged();
       },
       true},
      {"sound switched off under an effect", true,
       [](game::SoundManager& m, game::SaveLoadData& r) {
         // The music has to stop too, or it would go on under the effect and the silence check
         // would fail.
         m.StopMusic();
         r.IsSoundOn = false;
         m.SettingSoundChanged();
       },
       true},
      {"everything stops", true, [](game::SoundManager& m, game::SaveLoadData&) { m.StopAll(); },
       true},
      {"the map tune takes over", false,
       [](game::SoundManager& m, game::SaveLoadData&) { m.PlayWorldMapClip(0.8f); }, false},
      {"the tune starts again", false,
       [](game::SoundManager& m, game::SaveLoadData&) { m.PlayMusic(); }, false},
  };
  auto& manager = Build();
  // The division is cut to whole frames before doubling, so offsets built from it stay even and on
  // the first channel: at 44100 Hz it would be 44 * 2 = 88.
  const size_t ms = size_t(kRate / 1000) * 2;  // samples of a millisecond, stereo
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier cases leave switches off, so each case turns both on again and tells the manager.
    Record().IsMusicOn = Record().IsSoundOn = true;
    manager.SettingMusicChanged();
    manager.SettingSoundChanged();
    manager.PlayGameplayClip(0.8f);
    Render(1.0);
    if (c.effect) manager.PlaySound(SoundType::Level_Pass), Render(0.3);
    Signal before = Render(0.2);
    c.act(manager, Record());
    Signal after = Render(0.05);
    auto rms = [](const Signal& s, size_t from, size_t to) {
      double e = 0;
      for (size_t i = from; i < to; i += 2) e += double(s[i]) * s[i];
      return std::sqrt(e / double((to - from) / 2));
    };
    double lastBefore = rms(before, before.size() - 5 * ms, before.size());
    // The checks below are relative to this level and would mean nothing if the sound were already
    // silent here.
    ASSERT_GT(lastBefore, 0.01);
    EXPECT_GT(rms(after, 0, 5 * ms), 0.3 * lastBefore);  // not cut at once
    auto largestStep = [](const Signal& s, size_t from, size_t to) {
      float step = 0;
      // Compares neighbours of the same channel, two samples apart. A sudden cut shows up as a
      // step much larger than those of the music itself.
      for (size_t i = from + 2; i < to; i += 2) step = std::max(step, std::fabs(s[i] - s[i - 2]));
      return step;
    };
    // Joins 2 ms before the action to 10 ms after it, so that the step across the seam is measured
    // as well.
    Signal joined(before.end() - 2 * ms, before.end());
    joined.insert(joined.end(), after.begin(), after.begin() + 10 * ms);
    EXPECT_LE(largestStep(joined, 0, joined.size()), 1.5f * largestStep(before, 0, before.size()));
    if (c.silentAfter) {
      // The fade must be over within 30 ms; the other 20 ms of the 50 ms rendered have to be
      // silent. Cases where a tune plays on skip this.
      EXPECT_LT(Peak(Signal(after.begin() + 30 * ms, after.end())), 1e-3f);
    }
  }
}

}  // namespace
