// The shipped string tables, read from the real asset files.
#include <gtest/gtest.h>

#include "game/localization/game_datas.hpp"
#include "game/localization/string_key.hpp"
#include "tests/engine/core/test_support.hpp"

namespace {
using game::StringKey;

// Quest n has its question at 500 + 2 * (n - 1) and its tip one higher: quest 2 gives 502, quest
// 151 gives 800 and 801. Names and values must convert both ways.
TEST(StringKeys, NamesAndValuesFollowTheQuestRule) {
  const std::pair<const char*, int> cases[] = {
      {"Level_X", 0},         {"Popup_Reset_Game_Title", 25}, {"Quest_1_Question", 500},
      {"Quest_1_Tip", 501},   {"Quest_2_Question", 502},      {"Quest_151_Question", 800},
      {"Quest_151_Tip", 801},
  };
  for (auto [name, value] : cases) {
    EXPECT_EQ(game::ParseStringKey(name), static_cast<StringKey>(value)) << name;
    EXPECT_EQ(game::KeyName(static_cast<StringKey>(value)), name);
  }
  // Numbers outside 1 to 151, a leading zero, a sign, wrong case, a missing suffix and a trailing
  // space must all be refused.
  for (const char* bad : {"Quest_0_Tip", "Quest_152_Question", "Quest_01_Tip", "Quest_+1_Tip",
                          "quest_1_Tip", "Quest_1_tip", "Quest_1", "Confirm ", ""})
    EXPECT_EQ(game::ParseStringKey(bad), std::nullopt) << bad;
  EXPECT_EQ(game::AllStringKeys().size(), size_t(game::kUiKeyCount) + 2 * 151u);
}

TEST(StringTables, EveryKeyHasATextInAllFourLanguages) {
  enginetest::LogCatcher log;
  game::GameDatas datas = game::GameDatas::Load(game::AssetsDirectory() / "strings");
  // The streamed front() is evaluated only when the check fails, which means the list has a line
  // to show.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  ASSERT_EQ(datas.LanguageData.size(), 4u);
  for (const auto& language : datas.LanguageData) {
    SCOPED_TRACE(language.languageName);
    std::map<StringKey, std::string> table;
    for (const auto& row : language.stringLocals) table[row.key] = row.content;
    // Indexing the map with an absent key inserts an empty string, so a missing row fails just
    // like a blank one.
    for (StringKey key : game::AllStringKeys())
      EXPECT_FALSE(table[key].empty()) << game::KeyName(key);
    // The victory text is formatted with the level number.
    EXPECT_NE(table[StringKey::Popup_Victory_Congration].find("{0}"), std::string::npos);
  }
}

}  // namespace
