/*
 * Parses note names and beat counts strictly: the whole text must fit the form, and anything else
 * gives an empty result.
 */
#include "engine/audio/notes.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace engine {

std::optional<double> NoteFrequency(std::string_view name) {
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return std::nullopt;
  char letter = name[0];
  if (letter >= 'a' && letter <= 'g') letter = char(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitoneOfLetter[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#')
    ++semitone, ++i;
  else if (name[i] == 'b')
    --semitone, ++i;
  int octave = 0;
  auto rest = name.substr(i);
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), octave);
  if (ec != std::errc() || end != rest.data() + rest.size() || rest.empty()) return std::nullopt;
  if (octave < -1 || octave > 9) return std::nullopt;
  // A4 is (4 + 1) * 12 + 9 = 69, the 440 Hz reference. An accidental may push the semitone outside
  // 0..11, which lands in the neighbouring octave: Cb4 is 59, the same as B3.
  int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {
std::optional<double> ParseNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // strtod needs a terminated string, which a view does not promise.
  std::string s(text);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}
}  // namespace

std::optional<double> ParseBeats(std::string_view text) {
  size_t slash = text.find('/');
  std::optional<double> value;
  if (slash == std::string_view::npos) {
    value = ParseNumber(text);
  } else {
    auto num = ParseNumber(text.substr(0, slash));
    auto den = ParseNumber(text.substr(slash + 1));
    if (num && den && *den != 0) value = *num / *den;
  }
  // Checked after the division, since two finite parts can still overflow to infinity; the negated
  // test also turns away NaN.
  if (!value || !(*value > 0) || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace engine
