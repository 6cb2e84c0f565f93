/*
 * Turns a JSON sound definition into a clip in two stages. Parsing refuses unknown or out-of-range
 * fields and flattens the parts into one list of tones with absolute start times, kept in a Plan
 * with the clip's length; a bad definition throws, and Synthesise turns that into a log line and a
 * silent clip. Rendering is handed to the clip as a callback: the tones are summed into a float
 * buffer, then echo, offset removal and gain follow in that order, each working on the result of
 * the one before. Noise seeds derive from part and tone positions, so a definition renders the
 * same each time.
 */
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/audio/notes.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

using nlohmann::json;
constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kCeiling = 0.95;  // of full scale

struct SynthError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- reading definitions -------------------------------------------------------------------

void CheckKeys(const json& obj, const std::string& where, std::initializer_list<const char*> keys) {
  if (!obj.is_object()) throw SynthError(where + " must be an object");
  // Unknown fields are errors, so a misspelt key fails loudly instead of leaving its default in
  // force.
  std::set<std::string> known(keys.begin(), keys.end());
  for (auto& [key, value] : obj.items())
    if (!known.count(key)) throw SynthError(where + ": unknown field '" + key + "'");
}

// An absent key gives the fallback without a range check. A present one must be a finite number
// from lo to hi, both ends included; a JSON null counts as present and throws.
double Number(const json& obj, const char* key, double fallback, const std::string& where,
              double lo, double hi) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number()) throw SynthError(where + "." + key + " must be a number");
  double v = it->get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) {
    std::ostringstream msg;
    msg << where << "." << key << " = " << v << " is outside " << lo << " .. " << hi;
    throw SynthError(msg.str());
  }
  return v;
}

double Pitch(const json& value, const std::string& where) {
  if (value.is_number()) {
    double hz = value.get<double>();
    // Zero must fail because a sweep takes the logarithm of a ratio of pitches; half the sample
    // rate is the highest frequency the samples can carry.
    if (!(hz > 0 && hz < kRate / 2)) throw SynthError(where + ": frequency out of range");
    return hz;
  }
  if (value.is_string())
    if (auto hz = NoteFrequency(value.get<std::string>())) return *hz;
  throw SynthError(where + ": '" + value.dump() + "' is not a note name or a frequency");
}

enum class Wave { Sine, Square, Triangle, Saw, Noise };

Wave ParseWave(const json& part, const std::string& where) {
  auto it = part.find("wave");
  if (it == part.end()) return Wave::Sine;
  // A value of another type becomes its JSON text, which matches no wave and so appears in the
  // error below.
  std::string w = it->is_string() ? it->get<std::string>() : it->dump();
  if (w == "sine") return Wave::Sine;
  if (w == "square") return Wave::Square;
  if (w == "triangle") return Wave::Triangle;
  if (w == "saw") return Wave::Saw;
  if (w == "noise") return Wave::Noise;
  throw SynthError(where + ": unknown wave '" + w + "' (sine, square, triangle, saw, noise)");
}

// Times are in seconds and sustain is a level from 0 to 1. The release starts when the gate ends,
// whatever stage the note has reached.
struct Envelope {
  double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05;
};

// One sounding note of one part.
struct Tone {
  Wave wave = Wave::Sine;
  double from = 440, to = 440;  // Hz; equal unless swept
  double start = 0, gate = 0;   // s
  double volume = 0.5, duty = 0.5, pan = 0;
  double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  double lowpass = 0, highpass = 0;          // Hz, 0 = off
  Envelope env;
  uint32_t seed = 1;
  // The release follows the gate: start 1 s, gate 0.5 s and release 0.05 s end at 1.55 s.
  double end() const { return start + gate + env.release; }
};

Envelope ParseEnvelope(const json& part, const std::string& where) {
  Envelope e;
  auto it = part.find("envelope");
  if (it == part.end()) return e;
  const std::string w = where + ".envelope";
  CheckKeys(*it, w, {"attack", "decay", "sustain", "release"});
  // A minimum attack and release keep notes from clicking.
  e.attack = std::max(0.002, Number(*it, "attack", e.attack, w, 0, 10));
  e.decay = Number(*it, "decay", e.decay, w, 0, 10);
  e.sustain = Number(*it, "sustain", e.sustain, w, 0, 1);
  e.release = std::max(0.005, Number(*it, "release", e.release, w, 0, 10));
  return e;
}

// Splits at whitespace and joins the lines of an array into one sequence, so line breaks carry no
// timing. A bar sign is dropped only when it stands alone as a token.
std::vector<std::string> NoteTokens(const json& notes, const std::string& where) {
  std::vector<std::string> tokens;
  auto split = [&](const json& text) {
    if (!text.is_string()) throw SynthError(where + ".notes must be a string or strings");
    std::istringstream in(text.get<std::string>());
    for (std::string t; in >> t;)
      if (t != "|") tokens.push_back(t);
  };
  if (notes.is_array())
    for (auto& line : notes) split(line);
  else
    split(notes);
  if (tokens.empty()) throw SynthError(where + ".notes is empty");
  return tokens;
}

// Appends the tones of a "notes" sequence; returns the beat after the last note.
double AddSequence(const json& notes, const Tone& base, double beatSeconds, double gateShare,
                   const std::string& where, std::vector<Tone>& out) {
  double beat = 0;
  for (const std::string& token : NoteTokens(notes, where)) {
    size_t colon = token.rfind(':');
    if (colon == std::string::npos)
      throw SynthError(where + ": note '" + token + "' has no length (write it as C5:1)");
    auto beats = ParseBeats(std::string_view(token).substr(colon + 1));
    if (!beats) throw SynthError(where + ": note '" + token + "' has a bad length");
    std::string pitches = token.substr(0, colon);
    // A rest adds no tone but still moves the beat on below.
    if (pitches != "R" && pitches != "r") {
      std::istringstream chord(pitches);
      for (std::string p; std::getline(chord, p, '+');) {
        Tone t = base;
        t.from = t.to = Pitch(p, where + " note '" + token + "'");
        // At tempo 120 a beat is 0.5 s, so a 2-beat note at beat 3 starts 1.5 s into the part.
        // With a gate share of 0.9 it is held for 0.9 s of its 1 s slot.
        t.start = base.start + beat * beatSeconds;
        t.gate = *beats * beatSeconds * gateShare;
        // The count includes tones of earlier parts and of the same chord, so noise notes get
        // differing seeds rather than repeating the same samples.
        t.seed = base.seed + uint32_t(out.size()) * 7919u;
        out.push_back(t);
      }
    }
    // Moves once per token, after the whole chord, so the notes of a chord start together.
    beat += *beats;
  }
  return beat;
}

struct Plan {
  std::vector<Tone> tones;
  double length = 0;  // s
  int channels = 1;
  bool loop = false;
  double volume = 1, peak = 0;
  double echoDelay = 0, echoFeedback = 0, echoMix = 0;
};

// Reads one part; returns where its notes end (s), release not counted.
double AddPart(const json& part, size_t index, double beatSeconds, std::vector<Tone>& out) {
  const std::string where = "parts[" + std::to_string(index) + "]";
  CheckKeys(part, where,
            {"name", "wave", "note", "freq", "to", "notes", "start", "length", "volume", "gate",
             "envelope", "duty", "pan", "vibrato", "lowpass", "highpass"});
  Tone base;
  base.wave = ParseWave(part, where);
  base.start = Number(part, "start", 0, where, 0, kMaxClipSeconds);
  base.volume = Number(part, "volume", 0.5, where, 0, 4);
  base.duty = Number(part, "duty", 0.5, where, 0.01, 0.99);
  base.pan = Number(part, "pan", 0, where, -1, 1);
  base.lowpass = Number(part, "lowpass", 0, where, 0, kRate / 2);
  base.highpass = Number(part, "highpass", 0, where, 0, kRate / 2);
  base.env = ParseEnvelope(part, where);
  // Adding 1 keeps the first part from a seed of 0, and the odd multiplier gives different indices
  // different seeds.
  base.seed = 0x9E3779B9u * uint32_t(index + 1);
  if (auto v = part.find("vibrato"); v != part.end()) {
    CheckKeys(*v, where + ".vibrato", {"rate", "depth"});
    base.vibratoRate = Number(*v, "rate", 5, where + ".vibrato", 0, 50);
    base.vibratoDepth = Number(*v, "depth", 0.2, where + ".vibrato", 0, 12);
  }
  // A sequence sets pitch, start and gate for each note, so the single-tone fields would have no
  // effect and are refused.
  if (auto notes = part.find("notes"); notes != part.end()) {
    if (part.contains("note") || part.contains("freq") || part.contains("to") ||
        part.contains("length"))
      throw SynthError(where + ": 'notes' cannot be combined with note, freq, to or length");
    double gate = Number(part, "gate", 0.9, where, 0.05, 1);
    double beats = AddSequence(*notes, base, beatSeconds, gate, where, out);
    // Rests count in the beats, so a closing R:2 in the longest part lengthens a loop by two
    // silent beats.
    return base.start + beats * beatSeconds;
  }
  if (part.contains("note") && part.contains("freq"))
    throw SynthError(where + ": give either note or freq, not both");
  // The copy starts at Tone's 440 Hz. Only noise may keep that, as the rate at which new random
  // values are drawn.
  Tone t = base;
  if (part.contains("note"))
    t.from = Pitch(part["note"], where + ".note");
  else if (part.contains("freq"))
    t.from = Pitch(part["freq"], where + ".freq");
  else if (t.wave != Wave::Noise)
    throw SynthError(where + " needs a note, freq or notes");
  t.to = part.contains("to") ? Pitch(part["to"], where + ".to") : t.from;
  if (!part.contains("length")) throw SynthError(where + " needs a length (s)");
  t.gate = Number(part, "length", 0, where, 0.001, kMaxClipSeconds);
  out.push_back(t);
  return t.start + t.gate;
}

Plan ReadDefinition(const json& def) {
  CheckKeys(def, "definition",
            {"about", "parts", "tempo", "loop", "channels", "volume", "peak", "echo"});
  Plan plan;
  double tempo = Number(def, "tempo", 60, "definition", 10, 400);
  if (auto l = def.find("loop"); l != def.end()) {
    if (!l->is_boolean()) throw SynthError("definition.loop must be true or false");
    plan.loop = l->get<bool>();
  }
  plan.channels = int(Number(def, "channels", 1, "definition", 1, 2));
  plan.volume = Number(def, "volume", 1, "definition", 0, 4);
  plan.peak = Number(def, "peak", 0, "definition", 0, kCeiling);
  if (auto e = def.find("echo"); e != def.end()) {
    CheckKeys(*e, "echo", {"delay", "feedback", "mix"});
    plan.echoDelay = Number(*e, "delay", 0.15, "echo", 0.005, 2);
    plan.echoFeedback = Number(*e, "feedback", 0.3, "echo", 0, 0.9);
    plan.echoMix = Number(*e, "mix", 0.3, "echo", 0, 1);
  }
  auto parts = def.find("parts");
  if (parts == def.end() || !parts->is_array() || parts->empty())
    throw SynthError("'parts' must be a non-empty array");
  double notesEnd = 0, tailsEnd = 0;
  for (size_t i = 0; i < parts->size(); ++i)
    notesEnd = std::max(notesEnd, AddPart((*parts)[i], i, 60 / tempo, plan.tones));
  // All tones are checked, since an early note with a long release can outlast the last one.
  for (const Tone& t : plan.tones) tailsEnd = std::max(tailsEnd, t.end());
  // With notes ending at 4 s and the last release at 4.3 s, a loop is 4 s long and a one-shot is
  // 4.3 s plus its echo.
  if (plan.loop) {
    plan.length = notesEnd;
  } else {
    // The first repeat comes after one delay and each later one is weaker by the feedback. Delay
    // 0.15 s and feedback 0.3 give 0.15 * (1 + 3.82), about 0.72 s. The condition matches the one
    // under which ApplyEcho does anything.
    double echoTail = 0;
    if (plan.echoMix > 0 && plan.echoFeedback > 0)  // until the repeats fall below 1%
      echoTail = std::min(2.0, plan.echoDelay * (1 + std::log(0.01) / std::log(plan.echoFeedback)));
    plan.length = tailsEnd + echoTail;
  }
  if (plan.length > kMaxClipSeconds) throw SynthError("longer than 60 s");
  // A one-shot made only of rests, without echo, has length 0 and ends here.
  if (plan.length <= 0) throw SynthError("has no sound");
  return plan;
}

// ---- rendering -----------------------------------------------------------------------------

double PolyBlep(double t, double dt) {
  // Smooths a jump of 2 at phase 0 over one sample on each side, which reduces the aliasing of a
  // hard edge. The value is -1 just after the jump, near 1 just before it and 0 further away; a
  // saw at phase 0 thus gives -1 + 1 = 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double EnvelopeLevel(const Envelope& e, double t, double gate) {
  auto held = [&](double x) {
    // ParseEnvelope keeps the attack at 0.002 s or more, so this does not divide by zero; a decay
    // of 0 skips the next branch.
    if (x < e.attack) return x / e.attack;
    x -= e.attack;
    if (x < e.decay) {
      double k = 1 - x / e.decay;
      return e.sustain + (1 - e.sustain) * k * k;
    }
    return e.sustain;
  };
  if (t < gate) return held(t);
  // The fade starts from the level reached at the gate, not from sustain, so a note released
  // during its attack does not jump. Attack 0.1 s and gate 0.05 s reach 0.5; halfway through the
  // release that is 0.5 * 0.25 = 0.125.
  double k = 1 - (t - gate) / e.release;
  return k > 0 ? held(gate) * k * k : 0;
}

// sin(2 pi p) for p in [0, 1), from a table; the error is far below 16-bit resolution.
double TableSine(double p) {
  static constexpr int kSize = 4096;
  static const std::vector<float> table = [] {
    // The extra entry holds the value at p = 1, so i + 1 stays inside the table when i is 4095.
    std::vector<float> t(kSize + 1);
    for (int i = 0; i <= kSize; ++i) t[i] = float(std::sin(kTwoPi * i / kSize));
    return t;
  }();
  double x = p * kSize;
  int i = int(x);
  double f = x - i;
  return table[i] + (table[i + 1] - table[i]) * f;
}

// Gives one raw sample per call. The phase is accumulated rather than computed from time, so
// sweeps and vibrato bend the pitch without jumps. It keeps a reference to the tone, which must
// outlive it.
class Oscillator {
 public:
  // Xorshift would stay at 0 for good from a zero seed, so the lowest bit is set.
  explicit Oscillator(const Tone& t) : tone_(t), noise_(t.seed | 1) {}
  double Next(double hz) {
    double dt = hz / kRate;
    double p = phase_;
    phase_ += dt;
    if (phase_ >= 1) phase_ -= std::floor(phase_);
    switch (tone_.wave) {
      case Wave::Sine: return TableSine(p);
      case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
      case Wave::Saw: return 2 * p - 1 - PolyBlep(p, dt);
      case Wave::Square: {  // centred: a duty other than one half has no offset either
        // The rise at phase 0 and the fall at the duty point are smoothed separately, the second
        // through a shifted phase. At duty 0.25 the mean is -0.5, and subtracting it makes the
        // levels 1.5 and -0.5.
        double v = p < tone_.duty ? 1 : -1;
        return v + PolyBlep(p, dt) - PolyBlep(std::fmod(p + 1 - tone_.duty, 1.0), dt) -
               (2 * tone_.duty - 1);
      }
      case Wave::Noise:  // a new random value at the tone's rate (white noise at high rates)
        // The first call must draw as well, or the output would stay 0 until the phase first
        // wraps.
        if (p + dt >= 1 || !started_) held_ = NextNoise(), started_ = true;
        return held_;
    }
    return 0;
  }

 private:
  double NextNoise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return double(noise_) / 2147483648.0 - 1;
  }
  const Tone& tone_;
  double phase_ = 0, held_ = 0;
  uint32_t noise_;
  bool started_ = false;
};

// Mixes one tone into `mix` (interleaved, `frames` long); a loop wraps writes around.
void RenderTone(const Tone& t, const Plan& plan, std::vector<float>& mix, size_t frames) {
  // Not limited to the clip's length: in a loop, a tail may wrap more than once and add onto
  // itself.
  const size_t count = size_t(std::ceil((t.gate + t.env.release) * kRate));
  const size_t first = size_t(std::llround(t.start * kRate));
  // The exponential makes equal times cover equal musical intervals: 400 to 800 Hz over 1 s passes
  // about 566 Hz at 0.5 s. Equal ends give 0 and a constant pitch.
  const double sweep = t.gate > 0 ? std::log(t.to / t.from) / t.gate : 0;
  const double lpA = t.lowpass > 0 ? 1 - std::exp(-kTwoPi * t.lowpass / kRate) : 1;
  const double hpA = t.highpass > 0 ? 1 - std::exp(-kTwoPi * t.highpass / kRate) : 0;
  // Panning only lowers the far side: pan 0.5 gives half volume left and full volume right. Mono
  // ignores pan.
  const double gainL = t.volume * (plan.channels == 2 ? std::min(1.0, 1 - t.pan) : 1);
  const double gainR = t.volume * std::min(1.0, 1 + t.pan);
  Oscillator osc(t);
  double lp1 = 0, lp2 = 0, hp = 0;
  size_t at = plan.loop ? first % frames : first;
  for (size_t i = 0; i < count; ++i, ++at) {
    if (at >= frames) {
      if (!plan.loop) break;
      at = 0;
    }
    double time = double(i) / kRate;
    // Time is capped at the gate, so the pitch holds its end value during the release.
    double hz = sweep != 0 ? t.from * std::exp(sweep * std::min(time, t.gate)) : t.from;
    if (t.vibratoDepth > 0) {
      double lfo = t.vibratoRate * time;
      // Twelve semitones double the frequency, so depth 12 swings between half and twice the
      // pitch. Removing the whole part keeps the argument within the table's range.
      hz *= std::exp2(t.vibratoDepth / 12 * TableSine(lfo - std::floor(lfo)));
    }
    // Vibrato can push the pitch too high; the cap keeps each phase step below half a cycle.
    double v = osc.Next(std::min(hz, kRate / 2 - 1));
    if (t.lowpass > 0) {  // two one-pole stages: 12 dB per octave
      lp1 += lpA * (v - lp1);
      lp2 += lpA * (lp1 - lp2);
      v = lp2;
    }
    if (hpA > 0) {
      // hp follows the slow part of the signal; subtracting it leaves the fast part.
      hp += hpA * (v - hp);
      v -= hp;
    }
    // Applied after the filters, so their lingering output fades out with the note too.
    v *= EnvelopeLevel(t.env, time, t.gate);
    mix[at * plan.channels] += float(v * gainL);
    if (plan.channels == 2) mix[at * 2 + 1] += float(v * gainR);
  }
}

void ApplyEcho(const Plan& plan, std::vector<float>& mix) {
  if (plan.echoMix <= 0 || plan.echoFeedback <= 0) return;
  // Rounded to whole frames before multiplying by the channels, so left repeats on left and right
  // on right.
  const size_t delay = std::max<size_t>(1, size_t(plan.echoDelay * kRate)) * plan.channels;
  const size_t n = mix.size();
  if (!plan.loop && delay >= n) return;
  std::vector<float> wet(n, 0.f);
  // wet = delayed (dry + feedback * wet). A loop reads around its end, several laps so the
  // repeats that cross the seam are in place too.
  const int laps = plan.loop ? 2 : 1;
  const size_t shift = delay % n;
  for (int lap = 0; lap < laps; ++lap) {
    // With n = 10 and a delay of 3 this starts at 7, so index 3 reads index 0. A shift of 0 starts
    // at n and wraps at once.
    size_t from = n - shift;  // i - delay, read around the end of a loop
    for (size_t i = 0; i < n; ++i, ++from) {
      if (from == n) from = 0;
      if (!plan.loop && i < delay) continue;
      // In a one-shot, wet[from] is already final because it lies behind i. A loop's first lap
      // reads zeros from slots not yet filled, which the second lap replaces.
      wet[i] = float(mix[from] + plan.echoFeedback * wet[from]);
    }
  }
  for (size_t i = 0; i < n; ++i) mix[i] += float(plan.echoMix * wet[i]);
}

// Takes any constant offset out of the mix: a loop loses its mean (the seam stays seamless), a
// one-shot goes through a high-pass far below hearing (a step at its ends would click).
void RemoveOffset(const Plan& plan, std::vector<float>& mix) {
  const size_t channels = size_t(plan.channels), frames = mix.size() / channels;
  for (size_t c = 0; c < channels; ++c) {
    if (plan.loop) {
      double sum = 0;
      for (size_t i = c; i < mix.size(); i += channels) sum += mix[i];
      const float mean = float(sum / double(frames));
      for (size_t i = c; i < mix.size(); i += channels) mix[i] -= mean;
      continue;
    }
    const double r = 1 - kTwoPi * 10 / kRate;  // -3 dB at 10 Hz
    double lastIn = 0, lastOut = 0;
    for (size_t i = c; i < mix.size(); i += channels) {
      // Each output is the change of the input plus most of the last output, so a constant input
      // decays towards 0.
      lastOut = mix[i] - lastIn + r * lastOut;
      lastIn = mix[i];
      mix[i] = float(lastOut);
    }
  }
}

std::vector<int16_t> Render(const Plan& plan, size_t frames) {
  std::vector<float> mix(frames * plan.channels, 0.f);
  for (const Tone& t : plan.tones) RenderTone(t, plan, mix, frames);
  ApplyEcho(plan, mix);
  RemoveOffset(plan, mix);
  double peak = 0;
  for (float v : mix) peak = std::max(peak, double(std::fabs(v)));
  // A requested peak replaces the volume instead of multiplying it; a silent mix keeps the volume,
  // as there is nothing to scale.
  double gain = plan.volume;
  if (plan.peak > 0 && peak > 0) gain = plan.peak / peak;
  // Turns the whole mix down rather than clipping it: a loudest sample of 1.9 at volume 1 gets
  // gain 0.5.
  if (peak * gain > kCeiling) gain = kCeiling / peak;
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    out[i] = int16_t(std::lround(std::clamp(mix[i] * gain, -1.0, 1.0) * 32767));
  return out;
}

}  // namespace

ClipRef Synthesise(const std::string& name, const json& definition, const std::string& source) {
  try {
    // The callback shares ownership of the Plan, so it can still render after this function
    // returns. Reading happens here, so mistakes in the definition are logged at once.
    auto plan = std::make_shared<const Plan>(ReadDefinition(definition));
    // Very short sounds could round to 0 frames, but the loop wrap and the mean both divide by
    // this count.
    const size_t frames = std::max<size_t>(1, size_t(std::llround(plan->length * kRate)));
    return std::make_shared<AudioClip>(name, plan->channels, frames,
                                       [plan, frames] { return Render(*plan, frames); });
  } catch (const std::exception& e) {  // SynthError or a JSON type error
    Log::Error(source + ": sound '" + name + "': " + e.what());
    return MakeSilentClip(name);
  }
}

}  // namespace engine
