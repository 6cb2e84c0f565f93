#pragma once
// The string tables of the four languages, read once from assets/strings/<code>.json.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/localization/language_type.hpp"
#include "game/localization/string_key.hpp"

namespace game {

// The folder of the game's assets: $QQ_ASSETS when set, else the source tree's assets folder.
std::filesystem::path AssetsDirectory();

// One row of a table.
struct StringLocal {
  StringLocal(StringKey key, std::string content);
  std::string name;  // the key's enumeration name
  StringKey key;
  std::string content;  // may hold line breaks and <size=N> markup
};

// One language: its font, its line spacing and its table.
struct LanguageData {
  explicit LanguageData(LanguageType type);
  std::string languageName;
  LanguageType languageType;
  std::string languageFont;  // the name of the font family every text uses in this language
  float lineSpacing;         // 1 for Latin scripts, 1.25 for Japanese and Korean
  std::vector<StringLocal> stringLocals;  // the table as authored
  // Built from stringLocals by the localizer; not stored.
  std::unordered_map<StringKey, std::string> dictionaryStringLocal;
};

// The per-language tables of the game, loaded on first use and cached.
struct GameDatas {
  std::vector<game::LanguageData> LanguageData;  // one per language, in LanguageType order

  static const GameDatas& Instance();
  // Replaces the cached tables (tools and tests).
  static void Use(GameDatas datas);
  // Drops the cached tables; the next Instance() reads the files again.
  static void Reset();
  // Reads <stringsDir>/<code>.json for each language. A file that is missing or unreadable
  // leaves its language with an empty table; bad rows are logged and skipped.
  static GameDatas Load(const std::filesystem::path& stringsDir);
  // The rows of one table file's text; `source` names it in log lines.
  static std::vector<StringLocal> ParseTable(const std::string& text, const std::string& source);
};

}  // namespace game
