#pragma once
// The one persistent record of the player's progress and preferences. It lives in the static
// `Data` and is written to the stored settings (engine::Prefs::Current()) after every change:
// its JSON text in base64 under Constants::FILE_SAVE_NAME, and under FILE_SAVE_HASH the MD5 tag
// of that JSON text followed by CurrentLevelMax in decimal. A record whose tag does not match is
// replaced by a fresh one. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/localization/language_type.hpp"

namespace game {

class SaveLoadData {
 public:
  // Fields in the order of the stored JSON members.
  int OpenGameCount = 0;
  bool IsRated = false;
  int CurrentLevelMax = 1;  // highest unlocked level; 141 once level 140 is passed
  int HintCount = 0;
  LanguageType CurrentLanguageType = LanguageType::English;
  bool IsSoundOn = true;
  bool IsMusicOn = true;
  bool IsVibrateOn = true;
  // Local date of the last daily-bonus collection ("M/d/yyyy HH:mm:ss"), empty before the first.
  std::string LastTimeCollectDailyReward;
  int DayReward = 0;  // 0..4, the next daily reward

  // Most hints a record holds; gains beyond it are not counted.
  static constexpr int kHintCap = 99999;
  // CurrentLanguageType of a record read without one (see FromJson).
  static constexpr int kNoLanguage = -1;

  // The current record: null until LoadData, never null afterwards.
  static inline std::unique_ptr<SaveLoadData> Data;

  // Reads, checks and adopts the stored record, then saves it back in the encoded form. A fresh
  // record takes its language from the platform's system language ("en" without a platform).
  static void LoadData();
  static void LoadData(std::string_view systemLanguage);
  // Writes Data and its tag and flushes the store.
  static void SaveData();

  // Records that `level` was solved or skipped: when it is CurrentLevelMax, that rises by one,
  // the record is saved and Pass_New_Level is posted; any other level changes nothing.
  static void PassLevel(int level);
  // Changes HintCount by hintAdd (negative to spend; callers check before spending; a gain
  // stops at kHintCap), saves and posts Hint_Changed. A gain (hintAdd >= 0) plays the hint sound.
  static void AddHint(int hintAdd);
  // Switches the language (a LanguageType value), saves, switches the localizer's table and
  // posts Language_Changed. A value that names no language is logged and ignored.
  static void ChangeLanguage(int indexNewLanguage);

  // Plays the hint-gained sound; set by the sound manager. Nothing plays while it is empty.
  static inline std::function<void()> HintAddSound;

  static SaveLoadData Fresh(std::string_view systemLanguage);
  // The compact JSON text of the record, members in field order.
  std::string ToJson() const;
  // A record read from JSON text; members that are absent keep their fresh values (the language
  // is left unset for Checked). None when the text is not a JSON object or a member has the wrong
  // type or does not fit an int.
  static std::optional<SaveLoadData> FromJson(std::string_view json);
  // `record` with its values in range, each value moved logged: CurrentLevelMax 1 to 141,
  // HintCount 0 to kHintCap, DayReward 0 to 4; a missing or unknown language becomes the system
  // language's.
  static SaveLoadData Checked(SaveLoadData record, std::string_view systemLanguage);
  // The stored tag of a JSON text and the level it holds.
  static std::string Tag(std::string_view json, int currentLevelMax);
};

}  // namespace game
