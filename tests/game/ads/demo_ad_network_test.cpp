/*
 * Runs the demo ad network, which loads on a timer and draws its ads in the world, through whole
 * ad lives from request to closing. The first fixture owns a bare world, pumps the network itself
 * and journals each notification, so order and count can be compared. The second starts the whole
 * game, where the controller makes the requests, and checks the ad's texts and the place of its
 * close button.
 */
#include "game/ads/demo_ad_network.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/platform/desktop_gestures.hpp"
#include "engine/platform/desktop_overlay.hpp"
#include "engine/platform/driver.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/localization/localize.hpp"
#include "tests/game/ui/shell_fixture.hpp"

namespace {
using game::DemoAdNetwork;
using Journal = std::vector<std::string>;

class DemoAdNetworkTest : public ::testing::Test {
 protected:
  DemoAdNetworkTest() : world({.platform = &platform}), driver(world, platform) {}

  // Frames that also pump the network, as the ads controller does.
  void Seconds(double s) {
    // One pump follows each frame, instead of a batch at the end, so the network and the world
    // move on in step.
    int n = driver.FramesFor(s);
    for (int i = 0; i < n; ++i) {
      driver.Frames(1);
      network.Pump();
    }
  }
  game::RewardedAdHandlers Recording() {
    game::RewardedAdHandlers h;
    h.loaded = [this] { journal.push_back("loaded"); };
    h.failedToLoad = [this](const std::string& m) { journal.push_back("load failed: " + m); };
    h.opening = [this] { journal.push_back("opening"); };
    h.failedToShow = [this](const std::string& m) { journal.push_back("show failed: " + m); };
    // The amount is dropped; the journal keeps just the type.
    h.earnedReward = [this](double, const std::string& type) {
      journal.push_back("reward " + type);
    };
    h.closed = [this] { journal.push_back("closed"); };
    h.paid = [this](const game::AdValue& v) {
      journal.push_back("paid " + std::to_string(v.micros));
    };
    return h;
  }
  std::string Countdown() {
    engine::Entity* e = world.Find("DemoAdCountdown");
    // Gives empty text when no ad is on screen, so a comparison fails instead of reading through a
    // null pointer.
    return e ? e->Get<engine::ui::Text>()->text : "";
  }

  engine::HeadlessPlatform platform;
  engine::World world;
  engine::Driver driver;
  // The waits in the tests are chosen around these times: 1 s to load and 3 s to the reward.
  DemoAdNetwork network{world, {.loadSeconds = 1.0, .rewardSeconds = 3.0}};
  Journal journal;
};

TEST_F(DemoAdNetworkTest, RewardedVideoLoadsShowsCountsDownPaysAndClosesWithItsButton) {
  auto ad = network.LoadRewardedAd("unit", Recording());
  Seconds(0.5);
  EXPECT_FALSE(ad->IsLoaded());
  // 0.5 + 0.6 = 1.1 s, just past the load time.
  Seconds(0.6);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_TRUE(network.showing());
  EXPECT_FALSE(ad->IsLoaded()) << "a shown video is used up";
  EXPECT_EQ(world.clock.scale, 0) << "the game waits under the ad";
  Seconds(0.1);
  // With 2.9 s left the text still says 3, so the seconds are rounded up. The countdown runs
  // although the world's clock stands still.
  EXPECT_EQ(Countdown(), "Reward in 3 s");
  Seconds(3);
  EXPECT_EQ(Countdown(), "Reward earned - you can close the ad");
  // Taps where the button is, so the input path is tested along with the closing.
  driver.Tap(world.Find(DemoAdNetwork::kCloseName)->transform().position().xy());
  EXPECT_FALSE(network.showing());
  EXPECT_EQ(world.clock.scale, 1);
  // The impression is paid on opening, before any reward, and so it is also paid when the player
  // closes early.
  EXPECT_EQ(journal, (Journal{"loaded", "opening", "paid 1850", "reward Hint", "closed"}));
}

TEST_F(DemoAdNetworkTest, ClosingBeforeTheCountdownEndsPaysNoReward) {
  auto ad = network.LoadRewardedAd("unit", Recording());
  Seconds(1.1);
  ad->Show();
  Seconds(1);
  network.Close();
  // Long enough to pass the 3 s mark, had the countdown gone on after closing.
  Seconds(5);
  EXPECT_EQ(journal, (Journal{"loaded", "opening", "paid 1850", "closed"}));
}

TEST_F(DemoAdNetworkTest, FailingLoadsAndUnusableShows) {
  network.SetFail(true);
  auto failed = network.LoadRewardedAd("unit", Recording());
  // Switched off before the first load ends, yet that load still fails: the setting counts at the
  // time of the request.
  network.SetFail(false);
  auto noUnit = network.LoadRewardedAd("", Recording());
  Seconds(1.1);
  failed->Show();
  EXPECT_EQ(journal, (Journal{std::string("load failed: ") + DemoAdNetwork::kNoFill,
                              "load failed: No ad unit id is configured",
                              "show failed: The ad is not loaded"}));
  EXPECT_FALSE(network.showing());
}

TEST_F(DemoAdNetworkTest, AppOpenAdShowsOnceAndIsDismissedByItsButton) {
  std::unique_ptr<game::AppOpenAd> ad;
  network.LoadAppOpenAd(
      "unit", [&](std::unique_ptr<game::AppOpenAd> a, const std::string&) { ad = std::move(a); });
  Seconds(1.1);
  // A failed load would pass a null ad, which must not be shown.
  ASSERT_TRUE(ad);
  game::AppOpenAdHandlers h;
  h.presented = [this] { journal.push_back("presented"); };
  h.dismissed = [this] { journal.push_back("dismissed"); };
  h.failedToPresent = [this](const std::string& m) { journal.push_back("failed: " + m); };
  ad->Show(h);
  ASSERT_TRUE(network.showing());
  Seconds(0.1);
  driver.Tap(world.Find(DemoAdNetwork::kCloseName)->transform().position().xy());
  // The same object again: it reports a failure and does not open a second time.
  ad->Show(h);
  EXPECT_EQ(journal, (Journal{"presented", "dismissed", "failed: The ad was already shown"}));
}

// The demo ad in the whole game: it speaks the player's language, and on the desktop the phone
// button never lies over its close button.
class DemoAdInTheGame : public gametest::ShellFixture {
 protected:
  DemoAdInTheGame() : ShellFixture("ko") {}
  void ShowRewarded() {
    driver_.Wait(1.5);  // the demo network has loaded a video
    game::AdsController::Instance()->ShowRewardVideo();
    driver_.Frames(2);
  }
  std::string TextOf(const char* name) {
    engine::Entity* e = world_.Find(name);
    return e ? e->Get<engine::ui::Text>()->text : "";
  }
};

TEST_F(DemoAdInTheGame, SpeaksThePlayersLanguage) {
  Start();
  ShowRewarded();
  ASSERT_TRUE(world_.Find(DemoAdNetwork::kCloseName));
  EXPECT_EQ(TextOf("DemoAdTitle"), game::Localize::GetString(game::StringKey::Ad_Video_Title));
  // The literal guards the check above, which would also hold if the lookup gave the same wrong
  // text on both sides.
  EXPECT_EQ(TextOf("DemoAdTitle"), "샘플 동영상 광고");
  // Only the words after the number are compared, as the seconds depend on the moment.
  EXPECT_NE(TextOf("DemoAdCountdown").find("초 후 보상"), std::string::npos);
  EXPECT_EQ(TextOf("DemoAdBadge"), "광고");
  driver_.Wait(6);  // the countdown has run out
  EXPECT_EQ(TextOf("DemoAdCountdown"),
            game::Localize::GetString(game::StringKey::Ad_Reward_Earned));
}

TEST_F(DemoAdInTheGame, ThePhoneButtonNeverCoversTheCloseButton) {
  Start();
  ShowRewarded();
  // Tall, square and wide shapes, because the game's view and the phone button are placed
  // differently as the window's proportions change.
  const struct {
    int w, h;
  } windows[] = {{450, 800}, {720, 1280}, {360, 800}, {800, 800}, {1600, 900}, {1200, 1600}};
  for (auto [w, h] : windows) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::ViewMapping view = engine::ViewMapping::For(w, h, w, h);
    // The game is given the size of its view within the window, and the frame below lets the
    // layout follow before the button is measured.
    platform_.raw().screenWidth = view.view.w;
    platform_.raw().screenHeight = view.view.h;
    driver_.Frames(1);
    engine::Entity* close = world_.Find(DemoAdNetwork::kCloseName);
    ASSERT_NE(close, nullptr);
    auto* canvas = close->GetInParent<engine::ui::Canvas>();
    engine::ui::Box box = close->Get<engine::ui::Rect>()->WorldBox();
    // The world's y axis points up and the screen's down, so the box's top left corner is min x
    // with max y, and b is the bottom right.
    engine::Vec2 a = canvas->camera()->WorldToScreen({box.min.x, box.max.y, 0});
    engine::Vec2 b = canvas->camera()->WorldToScreen({box.max.x, box.min.y, 0});
    engine::PixelRect button = engine::LayoutOverlay(w, h).phoneButton;
    // The button is laid out in window pixels and the corners in view pixels, so the view's offset
    // is added: with an offset of 100, a corner at 10 lies at 110. Being clear on one side is
    // enough, and touching edges count as apart.
    bool apart = a.x + view.view.x >= button.x + button.w || b.x + view.view.x <= button.x ||
                 a.y + view.view.y >= button.y + button.h || b.y + view.view.y <= button.y;
    EXPECT_TRUE(apart) << "close " << a.x << "," << a.y << " .. " << b.x << "," << b.y;
  }
}

}  // namespace
