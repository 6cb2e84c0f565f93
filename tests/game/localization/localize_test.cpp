/*
 * Tests the localizer against small made-up tables and a save record built by hand. The save
 * record names the language, the localizer picks the matching table, and the static getters answer
 * from that table. The localizer is created on the first request and keeps its language until
 * ChangeLanguage is called, so a test that edits the record must call it to see the effect. The
 * last test leaves the localizer aside and feeds the table parser directly.
 */
#include "game/localization/localize.hpp"

#include <gtest/gtest.h>

#include "game/save/save_load_data.hpp"
#include "tests/game/save/save_test_support.hpp"

namespace {
using game::GameDatas;
using game::LanguageType;
using game::Localize;
using game::SaveLoadData;
using game::StringKey;

// Small tables: every language has Popup_Exit_Title; only English has Confirm.
GameDatas Fixture() {
  GameDatas d;
  for (LanguageType t : game::kAllLanguages) {
    auto& language = d.LanguageData.emplace_back(t);
    // The language code is part of the text, as in "exit-ja", so an answer shows which table it
    // came from.
    language.stringLocals.emplace_back(StringKey::Popup_Exit_Title,
                                       "exit-" + std::string(game::LanguageCode(t)));
  }
  // Index 1 is English only because the tables were added in the order of kAllLanguages;
  // reordering that list would move this row to another language.
  d.LanguageData[1].stringLocals.emplace_back(StringKey::Confirm, "OK");
  return d;
}

class LocalizeTest : public gametest::SaveTest {
 protected:
  // Runs before each test body, so the small tables are in place before a first request can create
  // the localizer.
  LocalizeTest() { GameDatas::Use(Fixture()); }
  // Replaces the whole save record but does not tell the localizer, so one that already exists
  // keeps its language.
  void Load(LanguageType t) {
    SaveLoadData::Data = std::make_unique<SaveLoadData>();
    SaveLoadData::Data->CurrentLanguageType = t;
  }
};

TEST_F(LocalizeTest, AnswersInTheSavedLanguageWithItsFontAndSpacing) {
  const struct {
    LanguageType type;
    const char* text;
    const char* font;
    float spacing;
  } cases[] = {
      {LanguageType::Vietnamese, "exit-vi", "NotoSans", 1.f},
      {LanguageType::English, "exit-en", "NotoSans", 1.f},
      {LanguageType::Japanese, "exit-ja", "NotoSansJP", 1.25f},
      {LanguageType::Korean, "exit-ko", "NotoSansKR", 1.25f},
  };
  // Starts in English while the first case is Vietnamese, so even that case needs a real change to
  // pass.
  Load(LanguageType::English);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SaveLoadData::Data->CurrentLanguageType = c.type;
    Localize::Instance()->ChangeLanguage();
    EXPECT_EQ(Localize::GetString(StringKey::Popup_Exit_Title), c.text);
    EXPECT_EQ(Localize::GetFont(), c.font);
    EXPECT_EQ(Localize::CurrentLanguageData()->lineSpacing, c.spacing);
    EXPECT_EQ(Localize::CurrentLanguageData()->languageType, c.type);
  }
}

TEST_F(LocalizeTest, MissingKeyGivesTheFixedTextWithoutFallback) {
  Load(LanguageType::Japanese);
  // English does have this key, so the fixed text shows that a gap in the Japanese table is not
  // filled from English.
  EXPECT_EQ(Localize::GetString(StringKey::Confirm), "Text localize not available");
  EXPECT_EQ(Localize::GetString(StringKey::Quest_151_Tip), "Text localize not available");
  EXPECT_EQ(log.lines.size(), 1u);  // only the creation line
}

TEST_F(LocalizeTest, FirstRequestCreatesExactlyOneKeptAliveLocalizer) {
  Load(LanguageType::Korean);
  EXPECT_EQ(world.Find("Singleton - Localize"), nullptr);
  Localize::GetString(StringKey::Popup_Exit_Title);
  Localize::GetFont();
  Localize* first = Localize::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(world.FindAll<Localize>().size(), 1u);
  EXPECT_EQ(&first->entity(), world.Find("Singleton - Localize"));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Create singleton : Singleton - Localize"}));
  // Clearing the scene must leave the localizer alone; the same pointer afterwards shows it was
  // not made anew.
  world.ClearScene();
  EXPECT_EQ(Localize::Instance(), first);
  // A second localizer removes itself.
  auto& second = world.Create("other").Add<Localize>();
  // No frame runs after the second one is added, so it must mark itself for removal while being
  // added.
  EXPECT_TRUE(second.destroying());
  EXPECT_EQ(Localize::GetString(StringKey::Popup_Exit_Title), "exit-ko");
}

TEST_F(LocalizeTest, ChangeLanguageFollowsTheSaveRecordOnlyWhenTold) {
  Load(LanguageType::English);
  EXPECT_EQ(Localize::GetString(StringKey::Popup_Exit_Title), "exit-en");
  SaveLoadData::Data->CurrentLanguageType = LanguageType::Vietnamese;
  EXPECT_EQ(Localize::GetString(StringKey::Popup_Exit_Title), "exit-en");
  Localize::Instance()->ChangeLanguage();
  EXPECT_EQ(Localize::GetString(StringKey::Popup_Exit_Title), "exit-vi");
}

TEST_F(LocalizeTest, UnknownLanguageOrNoRecordFallsBackToEnglish) {
  Localize::GetString(StringKey::Popup_Exit_Title);  // before the save record is loaded
  EXPECT_EQ(Localize::CurrentLanguageData()->languageType, LanguageType::English);
  Load(LanguageType::English);
  // No table in the fixture has the value 9, so the lookup by language finds no match.
  SaveLoadData::Data->CurrentLanguageType = static_cast<LanguageType>(9);
  Localize::Instance()->ChangeLanguage();
  EXPECT_EQ(Localize::GetString(StringKey::Popup_Exit_Title), "exit-en");
}

TEST(GameDatasTable, BadRowsAreLoggedAndSkipped) {
  enginetest::LogCatcher log;
  // Eight entries go in and three rows come out. Level_X is dropped because its value is a number,
  // not a string, and of the two Popup_Exit_Yes entries the later one, "b", wins.
  auto rows = GameDatas::ParseTable(R"({
    "ui": {"Confirm": "OK", "Nope": "x", "Level_X": 3, "Popup_Exit_Yes": "a", "Popup_Exit_Yes": "b"},
    "quests": {"Quest_2_Tip": "tip", "Quest_152_Tip": "x", "Quest_02_Tip": "x"}
  })",
                                    "t.json");
  std::vector<std::string> names;
  for (auto& r : rows) names.push_back(r.name + "=" + r.content);
  EXPECT_EQ(names, (std::vector<std::string>{"Confirm=OK", "Popup_Exit_Yes=b", "Quest_2_Tip=tip"}));
  EXPECT_EQ(log.lines.size(), 5u);  // Nope, Level_X, the duplicate, Quest_152, Quest_02
  // Parsed after the line count is checked, so anything it may log cannot disturb that count.
  EXPECT_TRUE(GameDatas::ParseTable("{oops", "bad.json").empty());
}

}  // namespace
