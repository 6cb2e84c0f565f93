/*
 * Maps a key's written name to its Key value, ignoring case, by trying a table of names first and
 * then single digits and letters.
 */
#include "engine/platform/raw_input.hpp"

#include <cctype>

namespace engine {

Key KeyFromName(const std::string& raw) {
  std::string name;
  // The unsigned char cast is needed because tolower is undefined for negative char values.
  for (char c : raw) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, Key> named[] = {
      {"escape", Key::Escape}, {"esc", Key::Escape},          {"enter", Key::Enter},
      {"return", Key::Enter},  {"backspace", Key::Backspace}, {"space", Key::Space},
      {"tab", Key::Tab},       {"left", Key::Left},           {"right", Key::Right},
      {"up", Key::Up},         {"down", Key::Down},           {"shift", Key::Shift},
      {"f1", Key::F1},
  };
  for (auto& [n, k] : named)
    if (name == n) return k;
  // Relies on D0 to D9 being consecutive in Key: "7" gives D0 + 7.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::D0) + (name[0] - '0'));
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
  return Key::Unknown;
}

}  // namespace engine
