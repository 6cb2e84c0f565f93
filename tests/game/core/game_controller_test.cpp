/*
 * Runs the whole game without a window and checks how the controller moves between levels by
 * start, direct play, skip, victory and replay, and what is saved and shown on the way. A typical
 * test calls Start, asks for a level, lets a frame pass so that its scene loads, then raises a
 * victory with a delay and waits slightly longer than that delay. Results are read from the
 * controller, the saved data and the recorded events, which are cleared just before the step being
 * measured.
 */
#include "game/core/game_controller.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/module.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/core/play_order.hpp"
#include "game/localization/localize.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "game_fixture.hpp"

namespace {
using game::GameController;
using game::SaveLoadData;

class GameControllerTest : public gametest::GameFixture {
 protected:
  // Clicks the active UI button whose object has `name`, as a tap on it would.
  void Click(const std::string& name) {
    // Only an enabled button in an active object counts, so a hidden one of the same name is
    // passed over. If none is found, the test is marked as failed but goes on.
    for (auto* b : world_.FindAll<engine::ui::Button>())
      if (b->entity().name == name && b->IsActiveAndEnabled()) return b->Click();
    ADD_FAILURE() << "no active button " << name;
  }
};

TEST_F(GameControllerTest, FreshStartPlaysLevelOneInItsScene) {
  Start();
  EXPECT_EQ(gc().currentLevelPlay(), 1);
  // The level number counts from 1 and the play order from 0, so level 1 plays the quest in entry
  // 0.
  EXPECT_EQ(GameController::QuestIndex(), game::PlayOrder()[0]);
  EXPECT_EQ(world_.scenes().current().name, "Quest 1");
  EXPECT_EQ(SaveLoadData::Data->CurrentLevelMax, 1);
  // The store holds the encoded record and the tag made over its JSON text and level 1.
  std::string stored = prefs_.GetString("arpegcjwfq");
  // Plain JSON would start with a brace, so another first character shows that the record was
  // encoded before it was stored.
  EXPECT_NE(stored.front(), '{');
  EXPECT_EQ(prefs_.GetString("kanabutamahash"), SaveLoadData::Tag(SaveLoadData::Data->ToJson(), 1));
}

TEST_F(GameControllerTest, PlayLevelClampsToTheMap) {
  Start();
  // Levels run from 1 to 140 and a request outside is moved to the nearer end. The scene index is
  // one above the level, so 57 loads scene 58, and 141 plays level 140 in scene 141.
  const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {141, 140}, {57, 57}};
  for (auto [asked, played] : cases) {
    gc().PlayLevel(asked);
    driver_.Frames(1);
    EXPECT_EQ(gc().currentLevelPlay(), played) << asked;
    EXPECT_EQ(world_.scenes().current().index, played + 1) << asked;
  }
}

TEST_F(GameControllerTest, RatingPopupAtMilestonesUntilRated) {
  std::vector<int> milestones;
  for (int level = 1; level <= 140; ++level)
    if (GameController::IsRatingLevel(level)) milestones.push_back(level);
  // Every 15th level from 10 on; the next would be 145, past the last level.
  EXPECT_EQ(milestones, (std::vector<int>{10, 25, 40, 55, 70, 85, 100, 115, 130}));
  Start();
  // Levels 11 and 24 sit just beside milestones, which shows that the level just solved decides
  // and not the one that comes next. Level 25 is a milestone, but an earlier rating turns it back
  // into the ordinary victory panel.
  struct Case {
    int level;
    bool rated;
    std::vector<std::string> popups;
  } cases[] = {
      {10, false, {"RatePopup"}},  {11, false, {"PanelVictory"}}, {24, false, {"PanelVictory"}},
      {130, false, {"RatePopup"}}, {25, true, {"PanelVictory"}},
  };
  for (auto& c : cases) {
    SaveLoadData::Data->IsRated = c.rated;
    gc().PlayLevel(c.level);
    driver_.Frames(1);
    events.clear();
    gc().ShowVictory(1.0f);
    // The win flag is set as soon as ShowVictory is called and cleared once the popup is up, by
    // which time the current level has already moved on by one.
    EXPECT_TRUE(GameController::IsWinGame());
    driver_.Wait(1.1);
    EXPECT_EQ(OpenedPopups(), c.popups) << c.level;
    EXPECT_EQ(gc().lastLevelPlay(), c.level);
    EXPECT_EQ(gc().currentLevelPlay(), c.level + 1);
    EXPECT_FALSE(GameController::IsWinGame());
  }
}

TEST_F(GameControllerTest, LastLevelVictoryAndSkipStayOnIt) {
  Start();
  gc().PlayLevel(140);
  driver_.Frames(1);
  events.clear();
  gc().ShowVictory(0.5f);
  driver_.Wait(0.6);
  EXPECT_EQ(OpenedPopups(), (std::vector<std::string>{"PanelVictory"}));
  EXPECT_EQ(gc().lastLevelPlay(), 140);
  EXPECT_EQ(gc().currentLevelPlay(), 140);
  events.clear();
  // There is no level after 140, so skipping opens a different popup and stays, where elsewhere it
  // would move on.
  gc().SkipCurrentLevel();
  driver_.Frames(1);
  EXPECT_EQ(OpenedPopups(), (std::vector<std::string>{"UpdatingPopup"}));
  EXPECT_EQ(gc().currentLevelPlay(), 140);
}

TEST_F(GameControllerTest, WrongAnswerVibratesOnlyWhenSwitchedOn) {
  Start();
  int vibrations = 0;
  platform_.observer = [&](const std::string& kind, const std::string&) {
    // The comparison adds 1 for a vibration and 0 for any other platform call.
    vibrations += kind == "vibrate";
  };
  gc().ShowTrueFalse(false, {1, 2, 0});
  SaveLoadData::Data->IsVibrateOn = false;
  gc().ShowTrueFalse(false, {1, 2, 0});
  // Switching vibration off silences only the motor: both wrong answers still leave a marker, so
  // there are two markers and one vibration.
  EXPECT_EQ(vibrations, 1);
  auto markers = Named("marker");
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].fields["right"], false);
  EXPECT_FLOAT_EQ(markers[0].fields["x"].get<float>(), 1.0f);
  // The observer holds a reference to a local counter, and the platform outlives this function, so
  // it must be detached before the counter goes away.
  platform_.observer = nullptr;
}

TEST_F(GameControllerTest, LanguageSwitchRetranslatesTitleAtOnce) {
  Start();
  events.clear();
  SaveLoadData::ChangeLanguage(static_cast<int>(game::LanguageType::Korean));
  auto texts = Named("text");
  // Exactly one text event means that the title was rebuilt once, within the call itself, since no
  // frame runs between the switch and this check.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].fields["language"], "ko");
  EXPECT_EQ(texts[0].fields["title"], game::Localize::GetString(game::StringKey::Level_X) + " 1");
  EXPECT_EQ(game::Localize::GetFont(), "NotoSansKR");
  EXPECT_EQ(gc().levelText->font(), "NotoSansKR");
}

// Between the solving move and the victory popup the level is solved but still on screen: what
// the player presses there must neither spend hints nor move the progress past what was solved.
TEST_F(GameControllerTest, VictoryWaitKeepsTheSolvedLevel) {
  Start();
  struct Case {
    const char* what;
    std::function<void()> during;
  } cases[] = {
      {"Skip", [&] { Click("Skip"); }},
      {"Hint", [&] { Click("Hint"); }},
      {"Replay", [&] { Click("Replay"); }},
      {"Maps", [&] { Click("Maps"); }},
      {"a map tile", [&] { Click("Quest 25"); }},
      {"a level started by code", [&] { gc().PlayLevel(3); }},
  };
  for (auto& c : cases) {
    // Progress and hints are set again for each case, because the case before has raised progress
    // to 25. Starting from 24 and 2, a skip that got through would show as progress beyond 25, and
    // a hint that got through as a smaller count.
    SaveLoadData::Data->CurrentLevelMax = 24;
    SaveLoadData::Data->HintCount = 2;
    gc().PlayLevel(24);
    driver_.Frames(1);
    // The map is open only for the tile case (it cannot be opened during the wait).
    if (std::string(c.what) == "a map tile")
      game::UiManager::Instance()->ShowPopup<game::PanelSelectMap>({}, nullptr, true, true);
    driver_.Frames(1);
    events.clear();
    gc().ShowVictory(1.0f);
    // The action falls 0.3 seconds into a delay of 1 second, while the victory is still pending.
    // The second wait then carries the clock to 1.3 seconds, past the popup.
    driver_.Wait(0.3);
    EXPECT_TRUE(GameController::IsVictoryPending()) << c.what;
    c.during();
    gc().ShowVictory(1.0f);  // a second call for the same win changes nothing
    driver_.Wait(1.0);
    EXPECT_FALSE(GameController::IsVictoryPending()) << c.what;
    EXPECT_EQ(OpenedPopups().back(), "PanelVictory") << c.what;
    EXPECT_EQ(gc().lastLevelPlay(), 24) << c.what;
    EXPECT_EQ(gc().currentLevelPlay(), 25) << c.what;
    EXPECT_EQ(SaveLoadData::Data->CurrentLevelMax, 25) << c.what;
    EXPECT_EQ(SaveLoadData::Data->HintCount, 2) << c.what;
    // One event shows that the repeated ShowVictory call did not count the win twice.
    EXPECT_EQ(Named("victory").size(), 1u) << c.what;
    for (const char* never : {"SkipPopup", "HintPopup", "ResetGamePopup", "StorePopup"})
      for (auto& opened : OpenedPopups()) EXPECT_NE(opened, never) << c.what;
    // Closes the victory panel, so that the next case starts with no popup left over from this
    // one.
    game::UiManager::Instance()->HideAllPopup();
  }
}

// The title in the UI band as each scene is replaced: what the last frame of the old scene, and
// the transition from it, show.
struct BandAtUnload : engine::Module {
  explicit BandAtUnload(engine::World&) {}
  // Called while the old scene is still in place, so the text noted here is the last one shown
  // with it.
  void SceneUnloading(engine::World&) override { titles.push_back(BandTitle()); }
  static std::string BandTitle() { return game::UiManager::Instance()->levelText->text; }
  std::vector<std::string> titles;
};

TEST_F(GameControllerTest, TheBandNamesTheLevelOnScreen) {
  Start();
  const struct {
    const char* what;
    std::function<void()> leave;
  } cases[] = {
      {"victory", [&] { gc().ShowVictory(1.0f), driver_.Wait(1.1); }},
      {"skip", [&] { gc().SkipCurrentLevel(), driver_.Frames(1); }},
      {"map", [&] { gc().PlayLevel(gc().currentLevelPlay() + 1), driver_.Frames(1); }},
  };
  for (auto& c : cases) {
    // Read before leaving, since this is the title that the old scene must keep until it is
    // unloaded. A title changed as soon as the level number moves would fail the comparison below.
    const std::string before = BandAtUnload::BandTitle();
    auto& watch = world_.Get<BandAtUnload>();
    // The world hands back the same module in each case, so titles noted in the case before have
    // to be dropped for the count of one to hold.
    watch.titles.clear();
    c.leave();
    // Each way of leaving must replace the scene exactly once; a second load would add another
    // title.
    ASSERT_EQ(watch.titles.size(), 1u) << c.what;
    EXPECT_EQ(watch.titles[0], before) << c.what << ": the old scene shows its own title";
    EXPECT_EQ(BandAtUnload::BandTitle(), game::Localize::GetString(game::StringKey::Level_X) + " " +
                                             std::to_string(gc().currentLevelPlay()))
        << c.what;
    game::UiManager::Instance()->HideAllPopup();
  }
}

TEST_F(GameControllerTest, ReplayDoesNotRaiseProgress) {
  Start();
  gc().PlayLevel(1);
  driver_.Frames(1);
  gc().ShowVictory(0.1f);
  driver_.Wait(0.2);
  // The first win on level 1 raises the highest level from 1 to 2. Winning it again must leave 2
  // in place, since progress follows the highest level reached and not the number of wins.
  EXPECT_EQ(SaveLoadData::Data->CurrentLevelMax, 2);
  gc().PlayLevel(1);
  driver_.Frames(1);
  gc().ShowVictory(0.1f);
  driver_.Wait(0.2);
  EXPECT_EQ(SaveLoadData::Data->CurrentLevelMax, 2);
}

}  // namespace
