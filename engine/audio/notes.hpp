#pragma once
// Musical pitch and duration names used by sound definitions.
#include <optional>
#include <string_view>

namespace engine {

// "A4" -> 440 Hz; letters A-G, optional '#' or 'b', octave -1..9 (equal temperament).
// Empty when the name is not a note.
std::optional<double> NoteFrequency(std::string_view name);

// "1", "0.5", "3/2" -> beats; empty unless a positive finite number.
std::optional<double> ParseBeats(std::string_view text);

}  // namespace engine
