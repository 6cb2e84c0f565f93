#pragma once
// The four languages of the game. The integer values are stored in the save record.
#include <optional>
#include <string_view>

namespace game {

enum class LanguageType { Vietnamese = 0, English = 1, Japanese = 2, Korean = 3 };

inline constexpr LanguageType kAllLanguages[] = {LanguageType::Vietnamese, LanguageType::English,
                                                 LanguageType::Japanese, LanguageType::Korean};

// "Vietnamese", "English", "Japanese", "Korean".
std::string_view LanguageName(LanguageType language);
// "vi", "en", "ja", "ko": the name of the language's string table file.
std::string_view LanguageCode(LanguageType language);
// The language of a stored integer; none when it names no language.
std::optional<LanguageType> LanguageFromInt(int value);
// The game's language for a system language code ("ko", "ja-JP", "vi_VN", ...): Japanese,
// Korean or Vietnamese for those, English for every other code.
LanguageType LanguageForSystem(std::string_view systemLanguage);

}  // namespace game
