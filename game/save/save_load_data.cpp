/*
 * Loads the player's record from the settings store, verifies and repairs it, and writes it back
 * after each change. LoadData takes the stored text as plain JSON or as base64 of JSON, compares
 * the tag, brings the values into range and puts the result in the shared `Data`. PassLevel,
 * AddHint and ChangeLanguage then modify `Data`, call SaveData and only afterwards post their
 * event, so listeners see the updated record. LoadData has to run first: without `Data` these
 * calls change nothing.
 */
#include "game/save/save_load_data.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "game/core/constants.hpp"
#include "game/core/event_bus.hpp"
#include "game/core/game_events.hpp"
#include "game/localization/localize.hpp"
#include "game/save/save_codec.hpp"

namespace game {
namespace {
using Json = nlohmann::ordered_json;

constexpr const char* kTamperedLog =
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa Phat hien nghi van hack. Tao data moi";
constexpr const char* kUnreadableLog = "aaaaaaaaaaa tao moi data";

const std::string kSaveKey(Constants::FILE_SAVE_NAME);
const std::string kHashKey(Constants::FILE_SAVE_HASH);

std::string PlatformLanguage() {
  engine::World* world = engine::World::Current();
  if (world && world->platform()) return world->platform()->SystemLanguage();
  return "en";
}

// Reads member `name` into `field` when present; false when present with another type.
bool ReadInt(const Json& j, const char* name, int& field) {
  auto it = j.find(name);
  // An absent member is not an error; the field keeps the value the caller put there.
  if (it == j.end()) return true;
  if (!it->is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned, and is_number_integer accepts both kinds.
  // Reading a huge unsigned value as signed could wrap it into the int range, so it is compared as
  // unsigned first.
  if (it->is_number_unsigned()) {
    auto v = it->get<unsigned long long>();
    if (v > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
    field = static_cast<int>(v);
    return true;
  }
  auto v = it->get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  field = static_cast<int>(v);
  return true;
}

bool ReadBool(const Json& j, const char* name, bool& field) {
  auto it = j.find(name);
  if (it == j.end()) return true;
  if (!it->is_boolean()) return false;
  field = it->get<bool>();
  return true;
}

bool ReadString(const Json& j, const char* name, std::string& field) {
  auto it = j.find(name);
  if (it == j.end()) return true;
  if (!it->is_string()) return false;
  field = it->get<std::string>();
  return true;
}

// `field` within [low, high]; a value outside is set to the nearer end with a log line.
void Clamp(const char* name, int& field, int low, int high) {
  if (field >= low && field <= high) return;
  int was = field;
  field = field < low ? low : high;
  engine::Log::Warning("SaveLoadData: " + std::string(name) + " " + std::to_string(was) +
                       " is out of range (" + std::to_string(low) + " to " + std::to_string(high) +
                       "); using " + std::to_string(field));
}

// Keeps the stored text that is about to be replaced by a fresh record beside the store.
void KeepRejected(engine::Prefs* prefs) {
  if (prefs) prefs->KeepAside("rejected");
}

// Takes the sum as long long so that it cannot overflow before it is limited. Only the upper end
// is chosen by the caller; the lower end is the smallest int, not 0.
int Saturated(long long value, int high) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), high));
}

}  // namespace

SaveLoadData SaveLoadData::Fresh(std::string_view systemLanguage) {
  SaveLoadData fresh;
  fresh.CurrentLanguageType = LanguageForSystem(systemLanguage);
  return fresh;
}

std::string SaveLoadData::ToJson() const {
  // ordered_json writes members in the order they are assigned here; the default json type would
  // sort them by name.
  Json j;
  j["OpenGameCount"] = OpenGameCount;
  j["IsRated"] = IsRated;
  j["CurrentLevelMax"] = CurrentLevelMax;
  j["HintCount"] = HintCount;
  j["CurrentLanguageType"] = static_cast<int>(CurrentLanguageType);
  j["IsSoundOn"] = IsSoundOn;
  j["IsMusicOn"] = IsMusicOn;
  j["IsVibrateOn"] = IsVibrateOn;
  j["LastTimeCollectDailyReward"] = LastTimeCollectDailyReward;
  j["DayReward"] = DayReward;
  // Text that is not valid UTF-8 is stored with replacement characters rather than lost.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<SaveLoadData> SaveLoadData::FromJson(std::string_view json) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // either, so the next test covers both bad syntax and JSON of another kind.
  Json j = Json::parse(json, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  SaveLoadData r;
  // Starts at -1 so that a missing language can be told apart from a stored one; Checked replaces
  // it.
  int language = kNoLanguage;
  // The chain stops at the first member with a bad type or size, and the half-filled record is
  // then thrown away as a whole.
  bool ok = ReadInt(j, "OpenGameCount", r.OpenGameCount) && ReadBool(j, "IsRated", r.IsRated) &&
            ReadInt(j, "CurrentLevelMax", r.CurrentLevelMax) &&
            ReadInt(j, "HintCount", r.HintCount) && ReadInt(j, "CurrentLanguageType", language) &&
            ReadBool(j, "IsSoundOn", r.IsSoundOn) && ReadBool(j, "IsMusicOn", r.IsMusicOn) &&
            ReadBool(j, "IsVibrateOn", r.IsVibrateOn) &&
            ReadString(j, "LastTimeCollectDailyReward", r.LastTimeCollectDailyReward) &&
            ReadInt(j, "DayReward", r.DayReward);
  if (!ok) return std::nullopt;
  // A missing or unknown language is settled by Checked().
  r.CurrentLanguageType = static_cast<LanguageType>(language);
  return r;
}

SaveLoadData SaveLoadData::Checked(SaveLoadData r, std::string_view systemLanguage) {
  // The upper limit is one past the last map, the value reached when every level is passed.
  Clamp("CurrentLevelMax", r.CurrentLevelMax, 1, Constants::MAP_COUNT + 1);
  Clamp("HintCount", r.HintCount, 0, kHintCap);
  Clamp("DayReward", r.DayReward, 0, 4);
  int language = static_cast<int>(r.CurrentLanguageType);
  if (!LanguageFromInt(language)) {
    r.CurrentLanguageType = LanguageForSystem(systemLanguage);
    // A missing language is replaced silently; only a stored number that names no language is
    // worth a warning.
    if (language != kNoLanguage)
      engine::Log::Warning("SaveLoadData: CurrentLanguageType " + std::to_string(language) +
                           " names no language; using " +
                           std::string(LanguageName(r.CurrentLanguageType)));
  }
  return r;
}

std::string SaveLoadData::Tag(std::string_view json, int currentLevelMax) {
  return Md5Hex(std::string(json) + std::to_string(currentLevelMax));
}

void SaveLoadData::LoadData() { LoadData(PlatformLanguage()); }

void SaveLoadData::LoadData(std::string_view systemLanguage) {
  engine::Prefs* prefs = engine::Prefs::Current();
  if (!prefs) engine::Log::Error("SaveLoadData: no stored settings; progress will not be kept");
  std::string text = prefs ? prefs->GetString(kSaveKey) : "";
  bool hasTag = prefs && prefs->HasKey(kHashKey);
  std::string storedTag = hasTag ? prefs->GetString(kHashKey) : "";

  // Adopts a record read from `json` when the stored tag matches it; a fresh one otherwise.
  auto adopt = [&](const SaveLoadData& record, std::string_view json) {
    // The tag is computed with the level as it was stored, before Checked can move it. Clamping
    // first would change the hashed text, and a correctly tagged record with an out-of-range level
    // would fail to match. A missing tag counts as a mismatch.
    if (hasTag && storedTag == Tag(json, record.CurrentLevelMax)) {
      Data = std::make_unique<SaveLoadData>(Checked(record, systemLanguage));
    } else {
      engine::Log::Warning(kTamperedLog);
      // The old text must be set aside now, because the SaveData call at the end of LoadData
      // overwrites it.
      KeepRejected(prefs);
      Data = std::make_unique<SaveLoadData>(Fresh(systemLanguage));
    }
  };

  if (text.empty()) {
    // Nothing stored means a first start: no tag is compared and no warning is logged.
    Data = std::make_unique<SaveLoadData>(Fresh(systemLanguage));
  } else if (auto plain = FromJson(text)) {
    // Plain JSON needs a matching tag as well. The tag covers the JSON text in both storage forms,
    // so the same comparison serves here and after decoding.
    adopt(*plain, text);
  } else if (!Data) {
    // Reached only while no record is in memory. On a later LoadData call, text that is not plain
    // JSON is left unread, and the current `Data` is kept and saved again.
    std::optional<std::string> json = Base64Decode(text);
    std::optional<SaveLoadData> record = json ? FromJson(*json) : std::nullopt;
    if (record) {
      adopt(*record, *json);
    } else {
      engine::Log::Warning(kUnreadableLog);
      KeepRejected(prefs);
      Data = std::make_unique<SaveLoadData>(Fresh(systemLanguage));
    }
  }
  // Runs after every branch, so a plain JSON record is rewritten as base64 and a fresh one gets
  // its first tag.
  SaveData();
}

void SaveLoadData::SaveData() {
  engine::Prefs* prefs = engine::Prefs::Current();
  if (!Data || !prefs) {
    engine::Log::Error(!Data ? "SaveLoadData: SaveData before LoadData; nothing saved"
                             : "SaveLoadData: no stored settings; nothing saved");
    return;
  }
  std::string json = Data->ToJson();
  // Hashes the JSON before encoding, since LoadData compares the tag with the decoded text.
  prefs->SetString(kHashKey, Tag(json, Data->CurrentLevelMax));
  prefs->SetString(kSaveKey, Base64Encode(json));
  // The "save" event is emitted only once the store reports success. Callers are not told of a
  // failure and still post their own events.
  if (!prefs->Save()) return;
  GameEvents::Emit("save", {{"level_max", Data->CurrentLevelMax},
                            {"hints", Data->HintCount},
                            {"language", std::string(LanguageCode(Data->CurrentLanguageType))}});
}

void SaveLoadData::PassLevel(int level) {
  // Replaying an earlier level, or skipping ahead of the highest unlocked one, stops here without
  // saving or posting.
  if (!Data || level != Data->CurrentLevelMax) return;
  ++Data->CurrentLevelMax;
  SaveData();
  EventDispatcher::PostEvent(EventID::Pass_New_Level);
}

void SaveLoadData::AddHint(int hintAdd) {
  if (!Data) {
    engine::Log::Error("SaveLoadData: AddHint before LoadData; ignored");
    return;
  }
  if (hintAdd >= 0 && HintAddSound) HintAddSound();
  // Widened before adding: 99990 hints plus 20 make 100010, which is stored as 99999.
  Data->HintCount = Saturated(static_cast<long long>(Data->HintCount) + hintAdd, kHintCap);
  SaveData();
  GameEvents::Emit("hints", {{"count", Data->HintCount}});
  EventDispatcher::PostEvent(EventID::Hint_Changed);
}

void SaveLoadData::ChangeLanguage(int indexNewLanguage) {
  std::optional<LanguageType> language = LanguageFromInt(indexNewLanguage);
  if (!Data || !language) {
    engine::Log::Error("SaveLoadData: cannot change the language to " +
                       std::to_string(indexNewLanguage));
    return;
  }
  // Must be set before the localizer is called, as that call is given no language. The event comes
  // last, so that listeners refresh after the table has been switched.
  Data->CurrentLanguageType = *language;
  SaveData();
  if (Localize* localize = Localize::Instance()) localize->ChangeLanguage();
  EventDispatcher::PostEvent(EventID::Language_Changed);
}

}  // namespace game
