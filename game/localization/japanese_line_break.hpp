#pragma once
// Cuts Japanese text into display units (a run of kanji, kana or Latin letters with the
// particles, okurigana, punctuation and brackets that belong to it) so that a renderer that
// wraps only at spaces breaks lines between units, never inside one.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class JapaneseLineBreak {
 public:
  // The display units of UTF-8 `text`, in order; empty when the text holds no word.
  static std::vector<std::string> Split(std::string_view text);
  // The text to show: the units in order with nothing added between them (a visible space would
  // split words that the particle rules cut); the renderer breaks Japanese lines between phrases.
  static std::string Join(const std::vector<std::string>& units);
};

}  // namespace game
