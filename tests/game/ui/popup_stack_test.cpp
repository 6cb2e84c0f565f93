/*
 * Checks the popup stack: which popup is on top, which are visible, and when close callbacks run.
 * Opening puts a popup on top and normally hides the one below; closing the top one gives that one
 * back. Popups are made once and reused, so pointers from Open stay valid until the entity is
 * destroyed. StackNames lists the stack from the top down, and popupEvents records each showing
 * and hiding in order. The second fixture measures the titles against their headers in every
 * language.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "game/core/constants.hpp"
#include "game/localization/language_type.hpp"
#include "game/save/save_load_data.hpp"
#include "tests/game/ui/shell_fixture.hpp"
#include "tests/game/ui/ui_fixture.hpp"

namespace {
using game::GamePopup;
using Events = std::vector<std::pair<std::string, bool>>;
using Names = std::vector<std::string>;

class PopupStack : public gametest::UiTest {};

TEST_F(PopupStack, LanguageOverSettingsHidesItAndGivesItBackOnClose) {
  int settingsClosed = 0, languageClosed = 0;
  auto* settings = Open<game::SettingPopup>([&] { ++settingsClosed; });
  auto* language = Open<game::LanguagePopup>([&] { ++languageClosed; });
  // Hidden but still on the stack, so its close callback must not run; the count of 0 further down
  // confirms that.
  EXPECT_FALSE(settings->visible());
  EXPECT_TRUE(language->visible());
  EXPECT_EQ(StackNames(), (Names{"LanguagePopup", "SettingPopup"}));

  Tap("ButtonClose");
  EXPECT_FALSE(language->visible());
  EXPECT_TRUE(settings->visible());
  EXPECT_EQ(GamePopup::CurrentPopup(), settings);
  EXPECT_EQ(languageClosed, 1);
  EXPECT_EQ(settingsClosed, 0);
  // The old popup is hidden before the new one is shown, and on closing the same order runs
  // backwards. A listener thus never sees both as shown.
  EXPECT_EQ(popupEvents, (Events{{"SettingPopup", true},
                                 {"SettingPopup", false},
                                 {"LanguagePopup", true},
                                 {"LanguagePopup", false},
                                 {"SettingPopup", true}}));
}

TEST_F(PopupStack, PopupsAreMadeOnceUnderTheParentAndReused) {
  auto* first = Open<game::HintPopup>();
  Tap("ButtonClose");
  auto* again = Open<game::HintPopup>();
  EXPECT_EQ(first, again);
  // Still one child after two openings, so the second made no new object.
  EXPECT_EQ(ui().GamePopupParent()->childCount(), 1);
  EXPECT_EQ(first->transform().parent(), ui().GamePopupParent());
  EXPECT_EQ(first->entity().name, "HintPopup");
}

// The same key does two things: with an empty stack it opens the quit question, and with that
// question on top it closes it.
TEST_F(PopupStack, BackKeyOpensQuitThenClosesIt) {
  Escape();
  ASSERT_TRUE(GamePopup::IsHavePopupOpen());
  EXPECT_EQ(StackNames(), (Names{"QuitGamePopup"}));
  Escape();
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  EXPECT_EQ(popupEvents, (Events{{"QuitGamePopup", true}, {"QuitGamePopup", false}}));
}

TEST_F(PopupStack, BackKeyCannotSkipVictoryOnlyNextCloses) {
  auto* victory = Open<game::PanelVictory>(nullptr, 7);
  EXPECT_EQ(victory->levelLabel->text, "Level 7");
  EXPECT_EQ(victory->descriptionText->text, "You cleared level 7. Genius!");
  // There is no close button either, which leaves ButtonNext as the way out.
  EXPECT_EQ(Find("ButtonClose", &victory->entity()), nullptr);
  Escape();
  EXPECT_TRUE(victory->visible());
  EXPECT_EQ(GamePopup::CurrentPopup(), victory);
  Tap("ButtonNext");
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
}

TEST_F(PopupStack, VictoryAfterTheLastLevelLeadsToTheNoticeThenTheMap) {
  // 140 is the last level, so Next has no level to go to and shows the notice instead.
  Open<game::PanelVictory>(nullptr, 140);
  Tap("ButtonNext");
  EXPECT_EQ(StackNames(), (Names{"UpdatingPopup"}));
  Tap("ButtonOK");
  EXPECT_EQ(StackNames(), (Names{"PanelSelectMap"}));
}

TEST_F(PopupStack, ClearAllHidesThreeAndRunsNoCallback) {
  int closed = 0;
  auto* hint = Open<game::HintPopup>([&] { ++closed; });
  auto* skip = Open<game::SkipPopup>([&] { ++closed; });
  auto* store = ui().ShowPopup<game::StorePopup>(
      {}, [&] { ++closed; }, false, true);
  ASSERT_EQ(GamePopup::Stack().size(), 3u);
  // The stack mixes hidden and visible popups, and clearing has to deal with both. Clearing is not
  // closing, so none of the three callbacks runs.
  GamePopup::ClearAllPopup();
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  for (GamePopup* p : {static_cast<GamePopup*>(hint), static_cast<GamePopup*>(skip),
                       static_cast<GamePopup*>(store)})
    EXPECT_FALSE(p->visible()) << p->typeName();
  EXPECT_EQ(closed, 0);
}

TEST_F(PopupStack, ClosingAPopupBelowTheTopClosesTheTopWithoutCallback) {
  int settingsClosed = 0, languageClosed = 0;
  auto* settings = Open<game::SettingPopup>([&] { ++settingsClosed; });
  auto* language = Open<game::LanguagePopup>([&] { ++languageClosed; });
  // The call is made on the hidden popup, yet the one that goes is the top, and settings becomes
  // visible again instead of closing. Neither callback runs, so the sum of both counts is 0.
  settings->DefaultClosePopup();
  EXPECT_FALSE(language->visible());
  EXPECT_TRUE(settings->visible());
  EXPECT_EQ(StackNames(), (Names{"SettingPopup"}));
  EXPECT_EQ(settingsClosed + languageClosed, 0);
}

TEST_F(PopupStack, ShowingWithoutHidingKeepsTheLastOneAndDrawsAboveIt) {
  auto* hint = Open<game::HintPopup>();
  auto* skip = Open<game::SkipPopup>();
  // The hint popup is already on the stack and is pushed a second time, so its name appears twice
  // for a single object. Being reused, it has to move behind the skip popup in sibling order,
  // because later siblings are drawn on top.
  ui().ShowPopup<game::HintPopup>({}, nullptr, false, true);
  EXPECT_TRUE(hint->visible());
  EXPECT_TRUE(skip->visible());
  EXPECT_EQ(hint->transform().SiblingIndex(), 1);  // moved above the skip popup
  EXPECT_EQ(StackNames(), (Names{"HintPopup", "SkipPopup", "HintPopup"}));
}

TEST_F(PopupStack, RatingRemembersAndOpensTheStoreThenRunsItsCallback) {
  std::vector<std::string> urls;
  platform.observer = [&](const std::string& kind, const std::string& value) {
    if (kind == "url") urls.push_back(value);
  };
  int victories = 0;
  // The callback belongs to the closing, not to the rating: it runs after Rate and after Later,
  // giving 1 and then 2, while the store link is opened only by Rate.
  Open<game::RatePopup>([&] { ++victories; });
  Tap("ButtonRate");
  EXPECT_TRUE(game::SaveLoadData::Data->IsRated);
  EXPECT_EQ(urls, std::vector<std::string>{game::Constants::APP_LINK});
  EXPECT_EQ(victories, 1);
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());

  Open<game::RatePopup>([&] { ++victories; });
  Tap("ButtonLater");
  EXPECT_EQ(victories, 2);
  EXPECT_EQ(urls.size(), 1u);
}

TEST_F(PopupStack, QuitYesQuitsNoStays) {
  Open<game::QuitGamePopup>();
  // No comes first, because a quit once requested would hide whether No had requested one as well.
  Tap("ButtonNo");
  EXPECT_FALSE(platform.quitRequested());
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  Open<game::QuitGamePopup>();
  Tap("ButtonYes");
  EXPECT_TRUE(platform.quitRequested());
}

TEST_F(PopupStack, DestroyedPopupIsDroppedAndTheBackKeyStillWorks) {
  auto* hint = Open<game::HintPopup>();
  world.Destroy(hint->entity());
  // One frame passes after the destruction before the stack is examined.
  driver.Frames(1);
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  EXPECT_EQ(GamePopup::CurrentPopup(), nullptr);
  // With the destroyed popup dropped, the stack counts as empty and the key opens the quit
  // question. A dead entry left on top would have received the key instead.
  Escape();
  EXPECT_EQ(StackNames(), (Names{"QuitGamePopup"}));
  Open<game::HintPopup>();  // made again from its template
  EXPECT_EQ(StackNames(), (Names{"HintPopup", "QuitGamePopup"}));
}

TEST_F(PopupStack, OpeningAnimatesOnTheUnscaledClockAndTheBackdropTakesTouches) {
  int submits = 0;
  ui().ShowInputAnswer([&](const std::string&) { ++submits; });
  // With the game clock at a standstill, only an animation on the unscaled clock can move. After
  // one frame the panel and backdrop are still short of their final values; twenty frames later
  // both have reached them.
  world.clock.scale = 0;  // a stopped game clock
  auto* hint = ui().ShowPopup<game::HintPopup>({}, nullptr, true, true);
  driver.Frames(1);
  engine::Entity* panel = hint->panel.Get();
  EXPECT_LT(panel->transform().localScale.x, 1.0f);
  EXPECT_LT(hint->entity().Get<engine::ui::Image>()->color.a, game::theme::kBackdrop.a);
  driver.Frames(20);
  EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(hint->entity().Get<engine::ui::Image>()->color.a, game::theme::kBackdrop.a);
  // Running again before the tap, so that a missing submit is due to the backdrop and not to the
  // stopped clock.
  world.clock.scale = 1;
  Tap("ButtonSubmit");  // under the backdrop
  EXPECT_EQ(submits, 0);
}

TEST_F(PopupStack, SubmitPassesTheTextUnchangedEveryTime) {
  std::vector<std::string> answers;
  ui().ShowInputAnswer([&](const std::string& text) { answers.push_back(text); });
  ui().inputFieldAnswer()->SetText("  Apple ");
  Tap("ButtonSubmit");
  // Submitting neither clears nor trims the field, so the second tap sends the same text, spaces
  // included.
  Tap("ButtonSubmit");
  ui().inputFieldAnswer()->SetText("pear");
  Tap("ButtonSubmit");
  EXPECT_EQ(answers, (std::vector<std::string>{"  Apple ", "  Apple ", "pear"}));

  // Hiding everything also takes away the answer field, empties it and lets go of its receiver.
  ui().HideAllPopup();
  EXPECT_EQ(Find("InputAnswer"), nullptr);
  EXPECT_EQ(ui().inputFieldAnswer()->text(), "");
  // Called directly, since the hidden button can no longer be tapped.
  ui().Click_ButtonSubmit();  // the receiver of a finished level is not called any more
  EXPECT_EQ(answers.size(), 3u);
}

}  // namespace

namespace {

// Every popup's title stays inside its header, clear of the close button, in every language.
class PopupTitles : public gametest::ShellFixture {
 protected:
  // Opens one popup, measures its title and puts everything away again. A popup without a title,
  // or with an empty one, has nothing to measure and passes.
  template <class T>
  void ExpectTitleFits(const char* type) {
    game::SimplePopup* popup = Open<T>();
    // A failed ASSERT leaves only this helper, so the remaining popups are still checked.
    ASSERT_NE(popup, nullptr) << type;
    if (engine::ui::Text* title = popup->title.Get(); title && !title->text.empty()) {
      engine::Vec2 box = title->entity().Get<engine::ui::Rect>()->size();
      // The size of the laid-out text, with half a pixel allowed for rounding. Height is checked
      // too, as a title that wraps may fit in width and still be too tall.
      engine::Vec2 used = title->Layout(1).size();
      EXPECT_LE(used.x, box.x + 0.5f) << type << ": " << title->text;
      EXPECT_LE(used.y, box.y + 0.5f) << type << ": " << title->text;
    }
    ui().HideAllPopup();
    // Gives the hidden popup time to settle before the next one opens.
    driver_.Frames(20);
  }
};

TEST_F(PopupTitles, FitTheirHeaderInEveryLanguage) {
  Start();
  for (game::LanguageType language : game::kAllLanguages) {
    SCOPED_TRACE(game::LanguageCode(language));
    // The popups are reused from one language to the next, so from the second round on this also
    // measures titles rewritten on existing objects.
    game::SaveLoadData::ChangeLanguage(static_cast<int>(language));
    driver_.Frames(1);
    ExpectTitleFits<game::SkipPopup>("SkipPopup");
    ExpectTitleFits<game::StorePopup>("StorePopup");
    ExpectTitleFits<game::QuitGamePopup>("QuitGamePopup");
    ExpectTitleFits<game::DailyBonusPopup>("DailyBonusPopup");
    ExpectTitleFits<game::SettingPopup>("SettingPopup");
    ExpectTitleFits<game::LanguagePopup>("LanguagePopup");
    ExpectTitleFits<game::ResetGamePopup>("ResetGamePopup");
    ExpectTitleFits<game::UpdatingPopup>("UpdatingPopup");
    ExpectTitleFits<game::RatePopup>("RatePopup");
  }
}

}  // namespace
