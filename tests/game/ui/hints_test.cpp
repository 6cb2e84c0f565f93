/*
 * Checks how hints are spent and earned, and what the hint popup shows for them. The tests set
 * HintCount in the saved record, act through the bar buttons or the controller, and then compare
 * the record with the counters on screen. The popup shows either the written tip of the current
 * quest or a demonstration registered for it, so PlayQuest has to come before the expected text is
 * taken from Tip. Skipping and the shop's free hint draw on the same count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/ui/text.hpp"
#include "game/core/play_order.hpp"
#include "game/localization/japanese_line_break.hpp"
#include "game/localization/language_type.hpp"
#include "game/localization/localize.hpp"
#include "tests/game/ui/shell_fixture.hpp"

namespace {

using game::HintPopup;
using game::LanguageType;
using game::SaveLoadData;

class HintsTest : public gametest::ShellFixture {
 protected:
  // The demonstrations are static, so those set by one test would otherwise still be there in the
  // next.
  ~HintsTest() override { HintPopup::dataAssets = {}; }
  // The controller plays levels, not quests, and the two are ordered differently, hence the
  // conversion. Popups are hidden afterwards so that the test starts from the bare level.
  void PlayQuest(int quest) {
    gc().PlayLevel(game::LevelOfQuest(quest));
    ui().HideAllPopup();
    driver_.Frames(1);
  }
  // Follows the quest being played and the language set at the time of the call.
  std::string Tip() {
    return game::Localize::GetString(game::QuestTipKey(game::GameController::QuestIndex()));
  }
  std::string BarCount() { return FindUi("HintText")->Get<engine::ui::Text>()->text; }
  // A one-bone demonstration with a looping animation of the popup's name.
  static engine::SkeletonData Demo() {
    engine::SkeletonData d;
    d.bones.push_back({.name = "hand", .sprite = engine::Sprite::Emoji("👆", 1)});
    // The hand turns from 0 to 20 within half a second, so a test needs to wait only briefly to
    // see it repeat.
    d.animations.push_back({.name = HintPopup::descriptionAnimation,
                            .timelines = {{.bone = "hand", .rotate = {{0, 0}, {0.5f, 20}}}}});
    return d;
  }
};

TEST_F(HintsTest, EachOpeningSpendsOneHintAndTheLastOneLeadsToTheShop) {
  Start();
  record().HintCount = 2;
  // Two hints pay for two openings, leaving 1 and then 0. The third tap, after the loop, finds
  // none and opens the shop without taking the count below zero.
  for (int left : {1, 0}) {
    // Cleared in each round, so the sounds found below belong to this opening alone.
    events.clear();
    TapUi("Hint");
    EXPECT_EQ(TopPopup(), "HintPopup");
    EXPECT_EQ(record().HintCount, left);
    EXPECT_EQ(BarCount(), std::to_string(left));
    auto* hint = static_cast<HintPopup*>(game::GamePopup::CurrentPopup());
    EXPECT_EQ(hint->hintText->text, std::to_string(left));
    EXPECT_EQ(hint->hintAnimator->currentState(), "-1 Hint Show");
    EXPECT_EQ(hint->descriptionText->text, Tip());
    std::vector<std::string> sounds;
    for (auto& e : Named("sound")) sounds.push_back(e.fields["name"]);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Hint_Click"), sounds.end());
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "Hint_Add"),
              sounds.end());  // spending is silent
    hint->DefaultClosePopup();
  }
  TapUi("Hint");
  EXPECT_EQ(TopPopup(), "StorePopup");
  EXPECT_EQ(record().HintCount, 0);
}

TEST_F(HintsTest, JapaneseTipsBreakBetweenUnitsOtherLanguagesStayAsWritten) {
  Start();
  const LanguageType cases[] = {LanguageType::Japanese, LanguageType::Korean,
                                LanguageType::Vietnamese};
  for (LanguageType language : cases) {
    SaveLoadData::ChangeLanguage(static_cast<int>(language));
    // Each opening costs a hint, so every language gets one of its own.
    record().HintCount = 1;
    gc().ShowHint();
    auto* hint = static_cast<HintPopup*>(game::GamePopup::CurrentPopup());
    // Only Japanese goes through Split and Join; the other tips must reach the label exactly as
    // stored.
    std::string want = language == LanguageType::Japanese
                           ? game::JapaneseLineBreak::Join(HintPopup::Split(Tip()))
                           : Tip();
    EXPECT_EQ(hint->descriptionText->text, want) << static_cast<int>(language);
    EXPECT_EQ(hint->descriptionText->font, game::Localize::GetFont());
    hint->DefaultClosePopup();
  }
  // The particle stays with its noun and the full stop with its verb, so a line never starts with
  // either of them.
  EXPECT_EQ(HintPopup::Split("りんごを食べてください。"),
            (std::vector<std::string>{"りんごを", "食べてください。"}));
}

TEST_F(HintsTest, DemonstrationQuestsShowTheirAnimationOnceItExists) {
  Start();
  record().HintCount = 5;
  HintPopup::LoadDemonstrations();  // the shipped ones, read once; quest 79's is taken back
  // Taking a demonstration away also returns true. The result tells whether the quest may have one
  // at all, which is why 80 is refused below.
  ASSERT_TRUE(HintPopup::SetDemonstration(79, std::nullopt));
  PlayQuest(79);
  gc().ShowHint();
  auto* hint = static_cast<HintPopup*>(game::GamePopup::CurrentPopup());
  EXPECT_FALSE(hint->showsDemonstration());  // none given yet: the tip
  EXPECT_EQ(hint->descriptionText->text, Tip());

  ASSERT_TRUE(HintPopup::SetDemonstration(79, Demo()));
  EXPECT_FALSE(HintPopup::SetDemonstration(80, Demo()));
  hint->DefaultClosePopup();
  // The choice between tip and demonstration is made on opening, so the popup is closed and shown
  // again. It is the same object, and hint stays valid.
  gc().ShowHint();
  EXPECT_TRUE(hint->showsDemonstration());
  EXPECT_FALSE(hint->descriptionText->entity().activeSelf());
  EXPECT_EQ(hint->descriptionSkeleton->animation(0), HintPopup::descriptionAnimation);
  // More than two turns of the half-second animation; one that played only once would be complete
  // by now.
  driver_.Wait(1.2);
  EXPECT_FALSE(hint->descriptionSkeleton->complete(0));  // it loops

  hint->DefaultClosePopup();
  PlayQuest(80);
  gc().ShowHint();
  EXPECT_FALSE(hint->showsDemonstration());
  EXPECT_TRUE(hint->descriptionText->entity().activeSelf());
  EXPECT_EQ(hint->descriptionText->text, Tip());
  // Three openings out of five hints; tips and demonstrations cost the same.
  EXPECT_EQ(record().HintCount, 2);
}

TEST_F(HintsTest, SkipCostsTwoHintsAndWithoutThemOpensTheShop) {
  Start();
  const struct {
    int hints;
    int hintsAfter;
    bool skipped;
  } cases[] = {{1, 1, false}, {2, 0, true}, {3, 1, true}};
  // A skip costs two: with 1 hint nothing is taken and the shop opens, 2 leaves 0, and 3 leaves 1.
  // Each round returns to quest 1 first, because a successful skip has moved on to the next level.
  for (auto& c : cases) {
    PlayQuest(1);
    record().HintCount = c.hints;
    int level = gc().currentLevelPlay();
    TapUi("Skip");
    TapUi("ButtonSkip");
    EXPECT_EQ(record().HintCount, c.hintsAfter) << c.hints;
    EXPECT_EQ(gc().currentLevelPlay(), c.skipped ? level + 1 : level) << c.hints;
    if (c.skipped) {
      EXPECT_FALSE(game::GamePopup::IsHavePopupOpen());
      // A lower bound is enough, since the third round skips a level that the second has already
      // passed.
      EXPECT_GE(record().CurrentLevelMax, level + 1);
    } else {
      EXPECT_EQ(TopPopup(), "StorePopup");
      TapUi("ButtonClose");
      EXPECT_EQ(TopPopup(), "SkipPopup");  // back from the shop
    }
  }
}

TEST_F(HintsTest, SkipShowsOnlyTheCurrentLanguagesDescription) {
  Start();
  // Opened once to get the pointer, which stays good because later openings reuse the popup.
  auto* skip = Open<game::SkipPopup>();
  for (LanguageType language : game::kAllLanguages) {
    skip->DefaultClosePopup();
    SaveLoadData::ChangeLanguage(static_cast<int>(language));
    Open<game::SkipPopup>();
    // The descriptions are indexed by the language's number, and exactly one may be active.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(skip->textDes[i]->activeSelf(), i == static_cast<int>(language));
    auto* text = skip->textDes[static_cast<int>(language)]->Get<engine::ui::Text>();
    EXPECT_NE(text->text.find(game::Localize::GetString(game::StringKey::Popup_Skip_Description_2)),
              std::string::npos);
  }
}

TEST_F(HintsTest, FreeHintRewardAddsOneAndShowsPlusOne) {
  Start();
  record().HintCount = 3;
  auto* shop = Open<game::StorePopup>();
  EXPECT_EQ(shop->hintText->text, "3");
  // Cleared after the shop has opened, so the single sound counted below comes from the reward.
  events.clear();
  shop->RewardFreeHint();
  EXPECT_EQ(record().HintCount, 4);
  EXPECT_EQ(shop->hintText->text, "4");
  EXPECT_EQ(shop->hintAddText->text, "+1");
  EXPECT_EQ(BarCount(), "4");
  ASSERT_EQ(Named("sound").size(), 1u);
  EXPECT_EQ(Named("sound")[0].fields["name"], "Hint_Add");
}

}  // namespace
