/*
 * Turns the JSON string files into rows, one table per language, and keeps the result in a single
 * cache that Instance fills on demand. Load reads each file whole and hands it to ParseTable,
 * which parses it and then walks the known sections in order. A missing file or a bad row is
 * logged and skipped, so the others still load.
 */
#include "game/localization/game_datas.hpp"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/log.hpp"

namespace game {
namespace {
using Json = nlohmann::ordered_json;

// Sections of a table file whose members are rows; the quest texts are kept apart from the
// interface texts so that each quest's author can replace them on their own.
constexpr const char* kSections[] = {"ui", "quests"};

std::unique_ptr<GameDatas>& Cache() {
  static std::unique_ptr<GameDatas> cache;
  return cache;
}

std::string FontFor(LanguageType type) {
  switch (type) {
    case LanguageType::Japanese: return "NotoSansJP";
    case LanguageType::Korean: return "NotoSansKR";
    default: return "NotoSans";
  }
}

// Parses `text`, logging every row name that occurs twice.
Json ParseNoticingDuplicates(const std::string& text, const std::string& source) {
  // One set of names per open object, so the same name in ui and in quests is not reported here.
  std::vector<std::set<std::string>> seen;
  auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) seen.emplace_back();
    if (event == Json::parse_event_t::object_end && !seen.empty()) seen.pop_back();
    // Keys of the top object arrive at depth 1 and row names inside a section at depth 2, so
    // section names are not checked.
    if (event == Json::parse_event_t::key && depth == 2 && !seen.empty() &&
        !seen.back().insert(parsed.get<std::string>()).second)
      engine::Log::Error(source + ": " + parsed.get<std::string>() +
                         " appears twice; the later text is used");
    return true;
  };
  // The false turns exceptions off: broken JSON comes back as a discarded value, which ParseTable
  // rejects through is_object.
  return Json::parse(text, callback, false);
}

}  // namespace

std::filesystem::path AssetsDirectory() {
  const char* env = std::getenv("QQ_ASSETS");
  if (env && *env) return env;
  return std::filesystem::path(QQ_SOURCE_DIR) / "assets";
}

StringLocal::StringLocal(StringKey k, std::string text)
    : name(KeyName(k)), key(k), content(std::move(text)) {}

LanguageData::LanguageData(LanguageType type)
    : languageName(LanguageName(type)),
      languageType(type),
      languageFont(FontFor(type)),
      lineSpacing(type == LanguageType::Japanese || type == LanguageType::Korean ? 1.25f : 1.f) {}

const GameDatas& GameDatas::Instance() {
  auto& cache = Cache();
  // The returned reference lasts only until Use or Reset replaces the cached object, so it must
  // not be held across either.
  if (!cache) cache = std::make_unique<GameDatas>(Load(AssetsDirectory() / "strings"));
  return *cache;
}

void GameDatas::Use(GameDatas datas) { Cache() = std::make_unique<GameDatas>(std::move(datas)); }

void GameDatas::Reset() { Cache().reset(); }

GameDatas GameDatas::Load(const std::filesystem::path& stringsDir) {
  GameDatas datas;
  for (LanguageType type : kAllLanguages) {
    // The entry is added before the file is opened, so a language whose file fails still has its
    // place. The game:: prefix is needed because the member LanguageData hides the type here.
    game::LanguageData& language = datas.LanguageData.emplace_back(type);
    std::filesystem::path file = stringsDir / (std::string(LanguageCode(type)) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      engine::Log::Error("GameDatas: cannot open " + file.string() + "; " + language.languageName +
                         " has no texts");
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    language.stringLocals = ParseTable(text.str(), file.filename().string());
  }
  return datas;
}

std::vector<StringLocal> GameDatas::ParseTable(const std::string& text, const std::string& source) {
  std::vector<StringLocal> rows;
  Json doc = ParseNoticingDuplicates(text, source);
  if (!doc.is_object()) {
    engine::Log::Error("GameDatas: " + source + " is not a JSON object of string tables");
    return rows;
  }
  // The ui rows come before the quests rows. A key present in both yields two rows, and the
  // localizer lets the later one win.
  for (const char* section : kSections) {
    auto it = doc.find(section);
    if (it == doc.end()) continue;
    if (!it->is_object()) {
      engine::Log::Error("GameDatas: " + source + ": \"" + section + "\" is not an object");
      continue;
    }
    for (auto& [name, content] : it->items()) {
      std::optional<StringKey> key = ParseStringKey(name);
      if (!key || !content.is_string()) {
        engine::Log::Error("GameDatas: " + source + ": " + name +
                           (key ? " is not a text" : " is not a string key") + "; skipped");
        continue;
      }
      rows.emplace_back(*key, content.get<std::string>());
    }
  }
  return rows;
}

}  // namespace game
