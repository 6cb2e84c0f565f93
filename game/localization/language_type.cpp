/*
 * Converts between the language enumeration and its names, file codes, stored integers and system
 * codes. English is the fallback for names, codes and system languages, while an unknown integer
 * yields none, leaving the choice to the caller.
 */
#include "game/localization/language_type.hpp"

#include <cctype>
#include <string>

namespace game {

std::string_view LanguageName(LanguageType language) {
  switch (language) {
    case LanguageType::Vietnamese: return "Vietnamese";
    case LanguageType::English: return "English";
    case LanguageType::Japanese: return "Japanese";
    case LanguageType::Korean: return "Korean";
  }
  // Reached only by a value cast from outside the four enumerators.
  return "English";
}

std::string_view LanguageCode(LanguageType language) {
  switch (language) {
    case LanguageType::Vietnamese: return "vi";
    case LanguageType::English: return "en";
    case LanguageType::Japanese: return "ja";
    case LanguageType::Korean: return "ko";
  }
  return "en";
}

std::optional<LanguageType> LanguageFromInt(int value) {
  if (value < 0 || value > 3) return std::nullopt;
  return static_cast<LanguageType>(value);
}

LanguageType LanguageForSystem(std::string_view systemLanguage) {
  std::string primary;
  for (char c : systemLanguage) {
    if (c == '-' || c == '_' || c == '.') break;
    primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // The whole primary part must match: "JA-jp" becomes "ja", while "jav" falls through to English.
  if (primary == "ja") return LanguageType::Japanese;
  if (primary == "ko") return LanguageType::Korean;
  if (primary == "vi") return LanguageType::Vietnamese;
  return LanguageType::English;
}

}  // namespace game
