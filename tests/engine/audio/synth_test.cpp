/*
 * Feeds small JSON definitions to the synthesiser and measures the samples that come back, since
 * no reference recordings are kept. Pitch is read from sign changes, length from the clip,
 * loudness from its peak, and clicks from the step between neighbouring samples. Definitions with
 * a mistake must still give a usable clip, a short silence, together with one log line that names
 * source, sound and problem.
 */
#include "engine/audio/synth.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "../core/test_support.hpp"

namespace {
using engine::ClipRef;
using nlohmann::json;
constexpr double kRate = engine::AudioClip::kSampleRate;

// The text must be well-formed JSON, because json::parse throws before Synthesise is reached; the
// bad definitions below are wrong in content, not in syntax. The fixed name "Sound" and the source
// are what the log checks look for.
ClipRef Make(const char* definition, const char* source = "test.json") {
  return engine::Synthesise("Sound", json::parse(definition), source);
}

// Sign changes of one channel.
int ZeroCrossings(const engine::AudioClip& clip, int channel = 0) {
  // Zero counts as positive here, so a silent channel has no crossings at all.
  int count = 0;
  const auto& s = clip.samples();
  for (size_t i = 1; i < clip.frames(); ++i) {
    // Samples are interleaved: frame i of a channel sits at i * channels + channel.
    int16_t a = s[(i - 1) * clip.channels() + channel], b = s[i * clip.channels() + channel];
    if ((a < 0) != (b < 0)) ++count;
  }
  return count;
}

TEST(Synth, SineHasTheRequestedPitch) {
  // Expected values are equal temperament from A4 = 440, with sharps, flats and other octaves
  // covered, and one plain frequency that bypasses note names.
  struct Case {
    const char* pitch;
    double hz;
  } cases[] = {{R"("note": "A4")", 440},
               {R"("note": "C5")", 523.251},
               {R"("note": "F#3")", 184.997},
               {R"("note": "Bb6")", 1864.655},
               {R"("freq": 1000)", 1000}};
  for (const auto& c : cases) {
    std::string def = std::string(R"({"parts": [{"wave": "sine", "length": 1, )") + c.pitch + "}]}";
    ClipRef clip = Make(def.c_str());
    // A sine changes sign twice a cycle, so 880 crossings in one second mean 440 Hz. The 1%
    // allowed is far less than a semitone, which is about 6%, so a neighbouring note would fail.
    double measured = ZeroCrossings(*clip) / 2.0 / clip->length();
    EXPECT_NEAR(measured, c.hz, c.hz * 0.01) << c.pitch;
  }
}

TEST(Synth, LengthFollowsTheDefinition) {
  // At tempo 120 a beat is 0.5 s, so the loop's 1 + 1 + 2 beats give 2.0 s and its 0.5 s release
  // adds nothing. The layered sound ends at 0.3 + 0.2 + 0.05 = 0.55 s. The echo case has 0.2 s of
  // note and release plus 0.1 * (1 + 6.64) s, the time feedback 0.5 takes to fall to 1%, about
  // 0.96 s in all.
  struct Case {
    const char* what;
    const char* definition;
    double seconds;
  } cases[] = {
      {"tone plus release",
       R"({"parts": [{"note": "C5", "length": 0.5, "envelope": {"release": 0.1}}]})", 0.6},
      {"the latest layer sets the end",
       R"({"parts": [{"note": "C5", "length": 0.2, "envelope": {"release": 0.05}},
          {"note": "E5", "start": 0.3, "length": 0.2, "envelope": {"release": 0.05}}]})",
       0.55},
      {"a loop is its beats exactly, tails wrap",
       R"({"loop": true, "tempo": 120,
          "parts": [{"notes": "C5:1 R:1 | E5+G5:2", "envelope": {"release": 0.5}}]})",
       2.0},
      {"echo adds a tail",
       R"({"echo": {"delay": 0.1, "feedback": 0.5, "mix": 0.3},
          "parts": [{"note": "C5", "length": 0.1, "envelope": {"release": 0.1}}]})",
       0.2 + 0.1 * (1 + std::log(0.01) / std::log(0.5))},
  };
  for (const auto& c : cases) {
    enginetest::LogCatcher log;
    ClipRef clip = Make(c.definition);
    // One and a half frames of slack allow for rounding to whole frames.
    EXPECT_NEAR(clip->length(), c.seconds, 1.5 / kRate) << c.what;
    // Rules out the silent clip that a rejected definition gives.
    EXPECT_GT(clip->Peak(), 1000) << c.what;
    EXPECT_TRUE(log.lines.empty()) << c.what;
  }
}

TEST(Synth, PeakStaysUnderFullScale) {
  const char* loud = R"({"volume": 4, "parts": [
      {"wave": "square", "note": "C3", "length": 0.3, "volume": 4},
      {"wave": "saw", "note": "E3", "length": 0.3, "volume": 4},
      {"wave": "square", "note": "G3", "length": 0.3, "volume": 4},
      {"wave": "noise", "length": 0.3, "volume": 4}]})";
  // The ceiling is 0.95 of full scale, about 31129, with one unit for rounding.
  EXPECT_LE(Make(loud)->Peak(), 0.95 * 32767 + 1);
  ClipRef soft = Make(R"({"peak": 0.5, "parts": [
      {"wave": "triangle", "note": "A4", "length": 0.3, "volume": 0.05}]})");
  // The part is very quiet at volume 0.05, so reaching half of full scale shows that "peak" raises
  // a sound as well as limiting it.
  EXPECT_NEAR(soft->Peak(), 0.5 * 32767, 2);
}

TEST(Synth, PanPlacesAPartInOneChannel) {
  ClipRef clip = Make(R"({"channels": 2, "parts": [{"note": "A4", "length": 0.2, "pan": -1}]})");
  ASSERT_EQ(clip->channels(), 2);
  // A4 for 0.2 s crosses zero about 176 times, so 100 proves the left side carries the tone; the
  // right must be exactly zero, not just faint.
  EXPECT_GT(ZeroCrossings(*clip, 0), 100);
  for (size_t i = 0; i < clip->frames(); ++i) ASSERT_EQ(clip->samples()[i * 2 + 1], 0);
}

TEST(Synth, LoopJoinsWithoutAClick) {
  // The last note sounds right up to the end; its release must continue at the start.
  ClipRef clip = Make(R"({"loop": true, "tempo": 120,
      "echo": {"delay": 0.3, "feedback": 0.4, "mix": 0.3},
      "parts": [{"notes": "R:1 C5:1", "gate": 1, "volume": 0.8}]})");
  // Neighbours in this array are neighbours in time only for a one-channel clip, which the
  // definition gives by leaving "channels" out.
  const auto& s = clip->samples();
  int largestStep = 0;
  for (size_t i = 1; i < s.size(); ++i)
    largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_GT(std::abs(s[s.size() - 2]), 5000);  // loud at the seam, so a cut would click
  // Going from the last sample back to the first may be no bigger a jump than those inside the
  // clip.
  EXPECT_LE(std::abs(s.back() - s.front()), largestStep);
}

// Mean of one channel, in full scale.
double Offset(const engine::AudioClip& clip, int channel = 0) {
  double sum = 0;
  for (size_t i = 0; i < clip.frames(); ++i) sum += clip.samples()[i * clip.channels() + channel];
  return sum / double(clip.frames()) / 32768;
}

// A square wave that is high for 30% of its cycle averages 0.3 - 0.7 = -0.4 of its level if
// nothing is taken off, far beyond the 0.002 allowed. The cases repeat this with rests, in a loop
// and panned across two channels.
TEST(Synth, NoConstantOffsetWhateverTheWave) {
  const char* cases[] = {
      R"({"parts": [{"wave": "square", "duty": 0.3, "note": "C4", "length": 0.6}]})",
      R"({"parts": [{"wave": "square", "duty": 0.1, "notes": "C3:0.2 R:0.1 G2:0.3"}]})",
      R"({"loop": true, "parts": [{"wave": "square", "duty": 0.25, "notes": "C4:1 E4:1"}]})",
      R"({"channels": 2, "parts": [{"wave": "square", "duty": 0.8, "pan": -0.5, "note": "A3",
          "length": 0.5}]})",
  };
  for (const char* definition : cases) {
    ClipRef clip = Make(definition);
    for (int c = 0; c < clip->channels(); ++c)
      EXPECT_LT(std::fabs(Offset(*clip, c)), 0.002) << definition;
  }
}

TEST(Synth, BadDefinitionGivesShortSilenceAndNamesTheProblem) {
  // Each `problem` is only a part of the expected log line. In the tempo case a beat lasts 3 s, so
  // 30 beats make 90 s, over the limit of 60.
  struct Case {
    const char* definition;
    const char* problem;
  } cases[] = {
      {R"({"parts": [{"wave": "sawtooth", "note": "C5", "length": 1}]})", "unknown wave"},
      {R"({"parts": [{"note": "H5", "length": 1}]})", "not a note name"},
      {R"({"parts": [{"note": "C5", "length": -1}]})", "length"},
      {R"({"parts": [{"note": "C5", "length": "long"}]})", "must be a number"},
      {R"({"parts": [{"note": "C5"}]})", "needs a length"},
      {R"({"parts": [{"note": "C5", "length": 1, "envelope": {"attak": 0.1}}]})",
       "unknown field 'attak'"},
      {R"({"parts": [{"notes": "C5 E5"}]})", "has no length"},
      {R"({"parts": [{"notes": "C5:0"}]})", "bad length"},
      {R"({"parts": []})", "'parts'"},
      {R"({"tempo": 20, "parts": [{"notes": "C5:30"}]})", "longer than 60 s"},
      {R"({"loop": "yes", "parts": [{"note": "C5", "length": 1}]})", "loop"},
      {R"([1, 2])", "must be an object"},
  };
  for (const auto& c : cases) {
    enginetest::LogCatcher log;
    ClipRef clip = Make(c.definition, "effects.json");
    EXPECT_EQ(clip->name(), "Sound");
    EXPECT_NEAR(clip->length(), 0.1, 1e-3);
    EXPECT_EQ(clip->Peak(), 0);
    // An assertion, not an expectation, because the checks after it index the first line.
    ASSERT_EQ(log.lines.size(), 1u) << c.problem;
    EXPECT_NE(log.lines[0].find("effects.json"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("'Sound'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
  }
}

}  // namespace
