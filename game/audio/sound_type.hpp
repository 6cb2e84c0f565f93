#pragma once
// The named sound effects of the game. The integer values are those of the data asset's rows.
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class SoundType {
  Button_Click = 0,
  Quest16_Pop = 1,
  Hint_Add = 2,
  Hint_Click = 3,
  Level_Pass = 4,
  Tick_Fail = 5,
  Tick_True = 6,
  Victory_Jingle = 7,  // with the confetti of a solved level, before the victory popup
};

inline constexpr SoundType kAllSoundTypes[] = {SoundType::Button_Click, SoundType::Quest16_Pop,
                                               SoundType::Hint_Add,     SoundType::Hint_Click,
                                               SoundType::Level_Pass,   SoundType::Tick_Fail,
                                               SoundType::Tick_True,    SoundType::Victory_Jingle};

// The enumeration name ("Tick_True"); "SoundType(<n>)" for a value outside the enumeration.
std::string SoundTypeName(SoundType type);
// The type of an enumeration name; none for any other text.
std::optional<SoundType> SoundTypeFromName(std::string_view name);

}  // namespace game
