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
  for (const char* wrong : {" ice", "ice ", "ic", "water", "ICE\n"}) submit(wrong);
  EXPECT_EQ(log.markers, (std::vector<std::string>(5, "wrong")));
  EXPECT_EQ(log.victories, 0);
  submit("IcE");
  EXPECT_EQ(log.markers.back(), "right");
  EXPECT_EQ(log.victories, 1);
}

}  // namespace
