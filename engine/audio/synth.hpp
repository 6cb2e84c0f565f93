#pragma once
// Makes clips from JSON sound definitions (no sound files ship with the game).
//
// A definition is an object:
//   "parts":    layers, each a tone or a sequence of notes, mixed together (required)
//   "tempo":    beats per minute for note lengths (default 60: a beat is one second)
//   "loop":     true for music: the clip is exactly as long as its longest part's notes, and
//               release and echo tails wrap around to the start so it repeats seamlessly
//   "channels": 1 (default) or 2; "volume": gain after mixing (default 1)
//   "peak":     optional level 0..1 the loudest sample is scaled to
//   "echo":     {"delay": s, "feedback": 0..0.9, "mix": 0..1}
// A part:
//   "wave":     sine | square | triangle | saw | noise
//   "note" ("C5") or "freq" (Hz), with "to" (note or Hz) for an exponential sweep over "length"
//   "notes":    instead of one tone, a sequence "C5:1 E5:1/2 R:1 C4+G4:2" (pitch:beats; R is a
//               rest, + makes a chord, | is ignored), a string or an array of strings
//   "start", "length" (s), "volume" (default 0.5), "gate" (held part of each note, default 0.9),
//   "envelope": {"attack", "decay", "release" in s, "sustain" level}, "duty" (square), "pan"
//   (-1..1, stereo), "vibrato": {"rate" Hz, "depth" semitones}, "lowpass"/"highpass" (Hz)
// Clips are at most 60 s long. The output never exceeds 95% of full scale and carries no constant
// offset (DC).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/clip.hpp"

namespace engine {

constexpr double kMaxClipSeconds = 60;

// Renders one definition. A bad definition logs one line naming `source`, the sound and the
// problem, and gives a silent clip of 0.1 s under that name.
ClipRef Synthesise(const std::string& name, const nlohmann::json& definition,
                   const std::string& source = "(inline)");

}  // namespace engine
