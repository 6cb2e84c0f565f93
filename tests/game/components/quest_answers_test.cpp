/*
 * Checks how a typed answer is judged, first at the lower-casing step alone, then through the real
 * answer box and its submit button. The box tests add the component to an entity, run one frame so
 * that the box is open, then set the text and submit. The recorder collects the markers and
 * victories that each submission causes.
 */
#include "game/components/quest_answers.hpp"

#include <gtest/gtest.h>

#include "component_fixture.hpp"
#include "engine/ui/input_field.hpp"
#include "game/core/game_events.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/support/event_recorder.hpp"

namespace {
using componenttest::Level;
using game::QuestInputAnswer;

using MarkerLog = gamesupport::EventRecorder;

TEST(QuestInputAnswer, LowerCasesByTheLanguageRules) {
  struct Case {
    const char* text;
    const char* language;
    const char* lower;
  };
  // The Turkish row shows why the language is passed: the dotted capital İ must become a plain i,
  // where the general rule would leave a combining dot behind it.
  const Case cases[] = {
      {"APPLE", "en", "apple"},   {"ĐÁP ÁN", "vi", "đáp án"},
      {"ＡＢＣ", "ja", "ａｂｃ"},  // full-width letters have lower cases too
      {"サカナ", "ja", "サカナ"}, {"İSTANBUL", "tr", "istanbul"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuestInputAnswer::LowerCase(c.text, c.language), c.lower);
}

TEST(QuestInputAnswer, OnlyTheExactAnswerTypedInTheBoxWins) {
  Level f;
  MarkerLog log;
  f.world.Create("QuestInputAnswer").Add<QuestInputAnswer>("ice");
  f.driver.Frames(1);
  game::UiManager* ui = game::UiManager::Instance();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->inputFieldAnswer()->entity().ActiveInTree());  // opened when the quest starts
  auto submit = [&](const char* text) {
    ui->inputFieldAnswer()->SetText(text);
    ui->Click_ButtonSubmit();
  };
  // Spaces and line breaks count as part of the answer, so "ICE\n" loses although its letters
  // match. The last entry loses only through its wide trailing space, as full-width letters alone
  // are accepted.
  for (const char* wrong : {" ice", "ice ", "ic", "water", "ICE\n", "ｉｃｅ\u3000"}) submit(wrong);
  EXPECT_EQ(log.markers, (std::vector<std::string>(6, "wrong")));
  EXPECT_EQ(log.victories, 0);
  submit("IcE");
  EXPECT_EQ(log.markers.back(), "right");
  EXPECT_EQ(log.victories, 1);
}

// An input method for Japanese or Korean may type full-width digits and letters.
TEST(QuestInputAnswer, AnswersInEitherWidthWin) {
  // Letters and digits may mix widths within one answer. In the last row the typed e is followed
  // by a separate combining accent, which must equal the single é of the answer.
  const struct {
    const char* answer;
    const char* typed;
  } cases[] = {{"12", "１２"}, {"12", "1２"}, {"ice", "ＩｃＥ"}, {"café", "cafe\u0301"}};
  for (const auto& c : cases) {
    Level f;
    MarkerLog log;
    f.world.Create("QuestInputAnswer").Add<QuestInputAnswer>(c.answer);
    f.driver.Frames(1);
    game::UiManager* ui = game::UiManager::Instance();
    ui->inputFieldAnswer()->SetText(c.typed);
    ui->Click_ButtonSubmit();
    EXPECT_EQ(log.victories, 1) << c.typed;
  }
}

}  // namespace
