/*
 * Converts sound types to and from their names through one table.
 */
#include "game/audio/sound_type.hpp"

#include <string>

namespace game {
namespace {
// Indexed by enum value, so the order must match SoundType.
constexpr std::string_view kNames[] = {"Button_Click", "Quest16_Pop",   "Hint_Add",
                                       "Hint_Click",   "Level_Pass",    "Tick_Fail",
                                       "Tick_True",    "Victory_Jingle"};
}  // namespace

std::string SoundTypeName(SoundType type) {
  // A negative value becomes a huge index and fails the check: -1 gives "SoundType(-1)".
  auto index = static_cast<size_t>(type);
  if (index < std::size(kNames)) return std::string(kNames[index]);
  return "SoundType(" + std::to_string(static_cast<int>(type)) + ")";
}

std::optional<SoundType> SoundTypeFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<SoundType>(i);
  return std::nullopt;
}

}  // namespace game
