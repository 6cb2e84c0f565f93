/*
 * Exercises loading, showing and failing of rewarded, interstitial and app-open ads by playing the
 * ad network's part by hand. A test makes a controller, completes or fails its requests through
 * the fake, asks for a show, fires the ad's handlers and runs frames, then compares callbacks, bus
 * events and requests. Reward and closing callbacks need later frames, while failures are reported
 * inside the call. Availability and the hold on app-open ads are static in the controller, so they
 * are read without an instance. The app-open tests add trips to the background and back.
 */
#include "game/ads/ads_controller.hpp"

#include <thread>

#include "ads_test_support.hpp"

namespace {
using adstest::AdsFixture;
using game::AdsController;
using game::EventID;
using Journal = std::vector<std::string>;

// Records the rewarded-video bus events.
class BusListener : public engine::Component {
 public:
  // Subscribes on creation, so a test adds the listener before the controller to hear its first
  // event.
  void OnCreate() override {
    game::EventDispatcher::AddListener(EventID::RewardVideo_Available,
                                       game::ActionCallback::Bind(this, &BusListener::Available));
    game::EventDispatcher::AddListener(EventID::RewardVideo_Unavailable,
                                       game::ActionCallback::Bind(this, &BusListener::Unavailable));
  }
  void Available() { heard.push_back("available"); }
  void Unavailable() { heard.push_back("unavailable"); }
  Journal heard;
};

class AdsControllerTest : public AdsFixture {
 protected:
  // Callbacks that write into `calls`.
  void Show(AdsController& c, bool withFailed = true) {
    // Each callback appends one word, so the journal gives both the order and the number of calls.
    // Without withFailed an empty callback is passed, which the controller must not invoke.
    c.ShowRewardVideo([this] { calls.push_back("rewarded"); },
                      [this] { calls.push_back("closed"); },
                      withFailed ? AdsController::Callback([this] { calls.push_back("failed"); })
                                 : AdsController::Callback());
  }
  Journal calls;
};

TEST_F(AdsControllerTest, StartUpChoosesUnitsAndLoadsBothFormatsOnceTheNetworkIsReady) {
  struct Case {
    bool test;
    const char *rewarded, *open;
  } cases[] = {{true, "rv-test", "open-test"}, {false, "rv-android", "open-android"}};
  for (const Case& k : cases) {
    // A fresh network for each case, so that request counts start from zero.
    network = std::make_shared<adstest::FakeNetwork>();
    // With ready false the start-up callback stays in the fake until the test calls init, which
    // leaves a gap to check that nothing was requested.
    auto& c = Make(false, adstest::TestUnits(k.test));
    EXPECT_EQ(c.RewardVideoID, k.rewarded);
    EXPECT_EQ(c.OpenAppID, k.open);
    EXPECT_TRUE(network->rewarded.empty()) << "nothing is requested before the network is ready";
    network->init();
    ASSERT_EQ(network->rewarded.size(), 1u);
    EXPECT_EQ(network->last().unit, k.rewarded);
    EXPECT_EQ(network->appOpenUnits, Journal{k.open});
    EXPECT_TRUE(c.isRequestingRewardedVideo());
    // The old controller has to go before the next Make, because a second one beside it would
    // destroy itself.
    world.Destroy(c.entity());
    Frame();
  }
  EXPECT_TRUE(Logged("Awake Ads Controller"));
}

TEST_F(AdsControllerTest, LoadAndFailurePostOnTheBusAndAFailureRetriesAfterThirtySeconds) {
  auto& bus = world.Create("listener").Add<BusListener>();
  auto& c = Make();
  network->FailLoad("timeout");
  EXPECT_FALSE(AdsController::IsRewardVideoAvailable);
  EXPECT_FALSE(c.isRequestingRewardedVideo());
  EXPECT_TRUE(Logged("OnRewardVideoFailedToLoad event received with message: timeout"));
  // The wait runs in frame time, as the settable clock does not move here. 1794 frames make 29.9
  // s, and 12 more bring it to 30.1 s, just past the retry.
  Seconds(29.9);
  EXPECT_EQ(network->rewarded.size(), 1u);
  Seconds(0.2);
  ASSERT_EQ(network->rewarded.size(), 2u) << "the retry requests a new video";
  network->Loaded();
  EXPECT_TRUE(AdsController::IsRewardVideoAvailable);
  EXPECT_EQ(bus.heard, (Journal{"unavailable", "available"}));
}

TEST_F(AdsControllerTest, ShowWithNothingLoaded) {
  auto& c = Make();
  // While the first load is under way: only the failure callback, no second request.
  Show(c);
  // No frame has run since the call, so the failure callback came from inside ShowRewardVideo.
  EXPECT_EQ(calls, Journal{"failed"});
  EXPECT_EQ(network->rewarded.size(), 1u);
  // During the retry wait: the wait is dropped and a request starts at once.
  network->FailLoad();
  Show(c);
  EXPECT_EQ(network->rewarded.size(), 2u);
  network->FailLoad();
  Seconds(29);
  Seconds(2);
  // The three are the start-up request, the one made by the second show and one retry 30 s after
  // the second failure. A leftover first wait would have ended in the same stretch.
  EXPECT_EQ(network->rewarded.size(), 3u) << "only the new failure's retry is left";
  // Without a failure callback nothing is called.
  Show(c, false);
  EXPECT_EQ(calls, (Journal{"failed", "failed"}));
}

TEST_F(AdsControllerTest, RewardAndClosingArriveOneFrameLaterAndAtMostOnce) {
  auto& c = Make();
  network->Loaded();
  Show(c);
  // Holds on to this ad's record, since closing requests another video and last() would then mean
  // that one.
  auto shown = network->rewarded.back();
  EXPECT_EQ(shown->shows, 1);
  network->InFrame([shown] {
    shown->h.opening();
    shown->h.earnedReward(1, "Hint");
  });
  Frame();
  EXPECT_TRUE(calls.empty()) << "not in the frame of the notification";
  EXPECT_TRUE(Logged("OnRewardVideoRewarded event received for 1 Hint"));
  // The first frame delivered the notification and queued the reward; this one runs the callback.
  Frame();
  EXPECT_EQ(calls, Journal{"rewarded"});
  network->InFrame([shown] {
    shown->h.earnedReward(1, "Hint");  // a repeated notification pays nothing more
    shown->h.closed();
  });
  Frame();
  EXPECT_EQ(network->rewarded.size(), 2u) << "closing requests the next video at once";
  EXPECT_EQ(calls, Journal{"rewarded"});
  Frame(3);
  EXPECT_EQ(calls, (Journal{"rewarded", "closed"}));
  // The journal lists the reward twice because each notification is recorded, even though the
  // callback ran once.
  EXPECT_EQ(ads, (Journal{"app_open:requested", "rewarded:requested", "rewarded:loaded",
                          "rewarded:shown", "rewarded:rewarded", "rewarded:rewarded",
                          "rewarded:closed", "rewarded:requested"}));
}

TEST_F(AdsControllerTest, ClosingEarlyGivesOnlyTheClosingAndTheNextShowDropsTheOldReward) {
  auto& c = Make();
  network->Loaded();
  Show(c);
  network->last().h.closed();
  Frame(2);
  EXPECT_EQ(calls, Journal{"closed"});
  // A second show with a fresh video: only its own callbacks can fire.
  network->Loaded();
  c.ShowRewardVideo([this] { calls.push_back("second rewarded"); });
  // Closing had requested a new video, so last() is the second ad here and its reward must reach
  // only the second show's callback.
  network->last().h.earnedReward(1, "Hint");
  Frame(2);
  EXPECT_EQ(calls, (Journal{"closed", "second rewarded"}));
}

TEST_F(AdsControllerTest, AVideoThatCannotBeShownReportsTheFailureAndLoadsAgain) {
  auto& bus = world.Create("listener").Add<BusListener>();
  auto& c = Make();
  network->Loaded();
  Show(c);
  network->rewarded.back()->h.failedToShow("renderer lost");
  // Reported without waiting for a frame, unlike the reward and the closing.
  EXPECT_EQ(calls, Journal{"failed"});
  EXPECT_FALSE(AdsController::IsRewardVideoAvailable);
  EXPECT_EQ(bus.heard, (Journal{"available", "unavailable"}));
  EXPECT_EQ(network->rewarded.size(), 2u);
  // Index 0 is the ad that failed; back() is already the replacement. A late reward from the old
  // ad must find no callback to run.
  network->rewarded[0]->h.earnedReward(1, "Hint");
  Frame(3);
  EXPECT_EQ(calls, Journal{"failed"}) << "the failed show's callbacks are gone";
}

TEST_F(AdsControllerTest, NotificationsFromAnotherThreadRunOnTheMainThread) {
  auto& c = Make();
  std::thread([this] {
    network->last().loaded = true;
    network->last().h.loaded();
  }).join();
  // After the join the notification has certainly been given, so false here means that it is
  // queued for the main thread.
  EXPECT_FALSE(AdsController::IsRewardVideoAvailable);
  Frame();
  EXPECT_TRUE(AdsController::IsRewardVideoAvailable);
  EXPECT_FALSE(c.isRequestingRewardedVideo());
}

TEST_F(AdsControllerTest, InterstitialIsPassedThroughAtOnce) {
  auto& c = Make();
  c.ShowInterstitialAd([this] { calls.push_back("closed"); });
  // The callback runs before ShowInterstitialAd returns, with no load and no frame in between.
  EXPECT_EQ(calls, Journal{"closed"});
  EXPECT_TRUE(Logged("ShowInterstitialAd"));
}

TEST_F(AdsControllerTest, ASecondControllerDestroysItselfAndTheFirstKeepsItsState) {
  EXPECT_EQ(AdsController::Find(), nullptr);
  // Find only looks, while Instance creates the controller when there is none.
  AdsController* first = AdsController::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->entity().name, "Singleton - AdsController");
  EXPECT_TRUE(Logged("Create singleton : Singleton - AdsController"));
  Frame();
  // This reference is of no use once the duplicate has destroyed itself, so the checks look at the
  // first controller and at the world.
  auto& second = Make();
  Frame();
  EXPECT_EQ(AdsController::Instance(), first);
  EXPECT_EQ(world.Find("AdsController"), nullptr);
  EXPECT_TRUE(first->entity().keptAlive());
  EXPECT_EQ(network->rewarded.size(), 0u) << "the duplicate started nothing";
  (void)second;
}

class AppOpenTest : public AdsControllerTest {
 protected:
  // Leaving and returning each run a frame, because the controller notices a change of state
  // during frames. Switching off and on between two frames would go unseen.
  void Leave() {
    platform.inForeground = false;
    Frame();
  }
  void Return() {
    platform.inForeground = true;
    Frame();
  }
};

TEST_F(AppOpenTest, ReturningToTheForegroundShowsTheLoadedAdUntilItIsFourHoursOld) {
  using std::chrono::minutes;
  struct Case {
    minutes age;
    int shows;
  } cases[] = {{minutes(0), 1}, {minutes(239), 1}, {minutes(240), 0}, {minutes(600), 0}};
  // The limit itself counts as expired: at 239 minutes the ad is shown, at 240 it is not. Age is
  // taken from the settable clock, so no frames are needed to pass the hours.
  for (const Case& k : cases) {
    network = std::make_shared<adstest::FakeNetwork>();
    auto& c = Make();
    auto ad = network->FinishAppOpenLoad();
    now += k.age;
    Leave();
    Return();
    EXPECT_EQ(ad->shows, k.shows) << k.age.count() << " minutes";
    EXPECT_TRUE(network->appOpenLoads.empty()) << "an expired ad is not reloaded";
    world.Destroy(c.entity());
    Frame();
  }
  EXPECT_TRUE(Logged("App State is Background"));
  EXPECT_TRUE(Logged("App State is Foreground"));
}

TEST_F(AppOpenTest, DismissalAndFailedPresentationLoadAgainAndAFailedLoadDoesNot) {
  auto& c = Make();
  auto ad = network->FinishAppOpenLoad();
  Leave();
  Return();
  // The fake receives the handlers in Show, so they can be fired only after a return has shown the
  // ad.
  ad->h.presented();
  EXPECT_TRUE(c.isShowingAd());
  ad->h.impression();
  Leave();
  Return();
  EXPECT_EQ(ad->shows, 1) << "no second ad over one already showing";
  ad->h.dismissed();
  EXPECT_FALSE(c.isShowingAd());
  // Guards FinishAppOpenLoad, which takes the front of this list and needs it not to be empty.
  ASSERT_EQ(network->appOpenLoads.size(), 1u);
  auto next = network->FinishAppOpenLoad();
  Leave();
  Return();
  next->h.failedToPresent("gone");
  EXPECT_FALSE(c.hasOpenAd());
  ASSERT_EQ(network->appOpenLoads.size(), 1u);
  network->FinishAppOpenLoad(false);
  // A failed load leaves no new request pending, while a dismissal or a failed presentation made
  // one at once.
  EXPECT_TRUE(network->appOpenLoads.empty());
  for (const char* line :
       {"Displayed app open ad", "Recorded ad impression", "Closed app open ad",
        "Failed to present the ad (reason: gone)", "Failed to load the ad. (reason: no fill)"})
    EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(AppOpenTest, TheGameSendingThePlayerOutHoldsBackOneAppOpenAd) {
  Make();
  auto ad = network->FinishAppOpenLoad();
  AdsController::MarkPausedBySystem();  // e.g. the rating popup opens the store page
  Leave();
  Return();
  EXPECT_EQ(ad->shows, 0);
  // The return uses up the mark, so it cannot hold back a later ad as well.
  EXPECT_FALSE(AdsController::IsPausedBySystem);
  Leave();
  Return();
  EXPECT_EQ(ad->shows, 1) << "only the one return is held back";
}

TEST_F(AppOpenTest, AFullScreenAdHoldsBackTheReturnOnlyWhenItSentTheGameAway) {
  auto& c = Make();
  auto ad = network->FinishAppOpenLoad();
  network->Loaded();
  // Shown inside the window: the next real return shows the app-open ad.
  Show(c);
  network->rewarded.back()->h.opening();
  EXPECT_TRUE(AdsController::IsPausedBySystem);
  // Closing while the game is still in the foreground lifts the hold that opening set.
  network->rewarded.back()->h.closed();
  Leave();
  Return();
  EXPECT_EQ(ad->shows, 1);
  // Presenting and dismissing makes the controller request the app-open ad that the second half
  // needs.
  ad->h.presented();
  ad->h.dismissed();
  // Shown by sending the game to the background: coming back from it shows nothing.
  auto second = network->FinishAppOpenLoad();
  network->Loaded();
  Show(c);
  network->rewarded.back()->h.opening();
  Leave();
  // Here the closing arrives in the background, so the hold must last until the return that
  // follows.
  network->rewarded.back()->h.closed();
  Return();
  EXPECT_EQ(second->shows, 0);
}

}  // namespace
