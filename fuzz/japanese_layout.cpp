// The Japanese splitter and the text layout: any bytes as a question or tip, split into units,
// joined and laid out as the question box does (wrapped, with size markup).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/render/text_layout.hpp"
#include "game/localization/japanese_line_break.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEnabled(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto units = game::JapaneseLineBreak::Split(text);
  std::string joined = game::JapaneseLineBreak::Join(units);
  engine::TextLayout layout(joined, {.font = "ja", .size = 40, .wrapWidth = 560});
  (void)layout.size();
  engine::ParseSizeMarkup(text, 36);
  return 0;
}
