/*
 * Checks what follows a won level: hints earned by watching videos on the victory popup, and the
 * rating popup that comes before it at a milestone. The first fixture has only the UI and an ads
 * controller on a fake network, where the test itself decides when a video is loaded, rewarded or
 * closed. The second plays in the full game and reads the order of opened popups from the recorded
 * events.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/text.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/core/constants.hpp"
#include "game/save/save_load_data.hpp"
#include "tests/game/ads/ads_test_support.hpp"
#include "tests/game/core/game_fixture.hpp"
#include "tests/game/ui/ui_fixture.hpp"

namespace {
using game::GamePopup;
using game::SaveLoadData;
using Names = std::vector<std::string>;

// The victory popup over an ads controller on a hand-driven network.
class Victory : public gametest::UiTest {
 protected:
  Victory() {
    // The controller gets the fake network here and one frame to run before the network's init is
    // called by hand.
    world.Create("AdsController")
        .Add<game::AdsController>(
            game::AdsControllerSettings{.network = network,
                                        .analytics = std::make_shared<adstest::FakeAnalytics>(),
                                        .attribution = std::make_shared<adstest::FakeAttribution>(),
                                        .units = adstest::TestUnits()});
    driver.Frames(1);
    network->init();
  }
  // The player watches the video on screen to its end and closes it.
  void WatchToTheEnd() {
    // Takes the newest video, so one must have been loaded before. Being shown exactly once proves
    // that the tap reached it.
    auto shown = network->rewarded.back();
    ASSERT_EQ(shown->shows, 1) << "no video was shown";
    // The reward comes before the closing, and the frames after it let the popup take up the
    // result.
    shown->h.earnedReward(1, "Hint");
    shown->h.closed();
    driver.Frames(3);
  }
  // Created by its initialiser before the constructor's body runs, so the controller can be given
  // it there.
  std::shared_ptr<adstest::FakeNetwork> network = std::make_shared<adstest::FakeNetwork>();
};

TEST_F(Victory, EachVideoWatchedGivesOneHintAndThePopupStays) {
  auto* victory = Open<game::PanelVictory>(nullptr, 12);
  EXPECT_EQ(victory->descriptionText->text, "You cleared level 12. Genius!");
  for (int watched = 1; watched <= 2; ++watched) {
    // A new video is loaded for each round. The record starts with no hints, so the count must
    // equal the rounds watched: 1, then 2.
    network->Loaded();
    Tap("ButtonAds");
    WatchToTheEnd();
    EXPECT_EQ(SaveLoadData::Data->HintCount, watched);
    EXPECT_TRUE(victory->visible());
    EXPECT_NE(Find("RewardLabel"), nullptr) << "the gain is shown";
  }
  EXPECT_EQ(StackNames(), Names{"PanelVictory"});
}

TEST_F(Victory, NoVideoReadyOrOneClosedEarlyGivesNothing) {
  Open<game::PanelVictory>(nullptr, 3);
  Tap("ButtonAds");  // nothing loaded yet
  driver.Frames(3);
  network->Loaded();
  Tap("ButtonAds");
  // Closed with no earnedReward before it, which is how a video left early differs from one
  // watched to its end.
  network->rewarded.back()->h.closed();
  driver.Frames(3);
  EXPECT_EQ(SaveLoadData::Data->HintCount, 0);
  EXPECT_EQ(Find("RewardLabel"), nullptr);
}

// The rating popup at a milestone, in the running game.
class Milestone : public gametest::GameFixture {
 protected:
  void Win(int level) {
    gc().PlayLevel(level);
    driver_.Frames(1);
    // Clears what starting the level recorded, so OpenedPopups lists only the popups of this win.
    events.clear();
    gc().ShowVictory(0.5f);
    // Waits 0.6 seconds to get past the 0.5 second delay given to ShowVictory.
    driver_.Wait(0.6);
  }
};

TEST_F(Milestone, BackKeyOnTheRatingPopupLeadsToTheVictoryOfThatLevel) {
  Start();
  Win(10);
  ASSERT_EQ(OpenedPopups(), Names{"RatePopup"});
  driver_.KeyPress(engine::Key::Escape);
  EXPECT_EQ(OpenedPopups(), (Names{"RatePopup", "PanelVictory"}));
  auto* victory = dynamic_cast<game::PanelVictory*>(GamePopup::CurrentPopup());
  ASSERT_NE(victory, nullptr);
  EXPECT_EQ(victory->lastLevelPlay, 10);
  // The back key must not count as a rating, or the win at level 25 would skip the question.
  EXPECT_FALSE(SaveLoadData::Data->IsRated);
  // The next milestone asks again.
  Win(25);
  EXPECT_EQ(OpenedPopups(), Names{"RatePopup"});
}

TEST_F(Milestone, AfterRatingTheNextMilestoneGoesStraightToVictory) {
  std::vector<std::string> urls;
  platform_.observer = [&](const std::string& kind, const std::string& value) {
    if (kind == "url") urls.push_back(value);
  };
  Start();
  Win(10);
  driver_.Frames(20);
  // Set to false first, so that a true value below can come only from the click on the stars.
  game::AdsController::IsPausedBySystem = false;
  auto* rate = dynamic_cast<game::RatePopup*>(GamePopup::CurrentPopup());
  ASSERT_NE(rate, nullptr);
  rate->Click_5Star();
  EXPECT_TRUE(game::AdsController::IsPausedBySystem) << "leaving for the store is no app switch";
  EXPECT_EQ(urls, Names{game::Constants::APP_LINK});
  EXPECT_EQ(OpenedPopups(), (Names{"RatePopup", "PanelVictory"}));
  // Level 25 brought the rating popup in the test above. Here the record says rated, so victory
  // opens alone.
  Win(25);
  EXPECT_EQ(OpenedPopups(), Names{"PanelVictory"});
  game::AdsController::IsPausedBySystem = false;
  // The observer refers to the local `urls`, so it must be gone before the test returns.
  platform_.observer = nullptr;
}

}  // namespace
