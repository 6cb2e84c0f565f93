/*
 * Checks which events and stored counters come out of play time, level and reward calls, app
 * openings and paid impressions. The fixture tests build a controller on recording fakes, move a
 * settable clock or call the controller, then compare the events each service received with the
 * integers kept in the settings. Since flags and counters live in those settings, a later run must
 * see what an earlier one stored. The last two tests leave the controller out and read back the
 * files that the local services and their rotating log write in a temporary folder.
 */
#include <fstream>
#include <limits>

#include "ads_test_support.hpp"
#include "game/ads/ads_controller.hpp"

namespace {
using adstest::AdsFixture;
using adstest::SentEvent;
using game::AdsController;
using Names = std::vector<std::string>;
using json = nlohmann::ordered_json;

class AdsAnalyticsTest : public AdsFixture {
 protected:
  int Stored(const char* key) { return prefs->GetInt(key, 0); }
  // Moves the wall clock first and then runs a single frame, so the controller meets the whole
  // jump at once, however long it is.
  void Play(int seconds) {
    now += std::chrono::seconds(seconds);
    Frame();
  }
  Names AnalyticsNames() { return NamesOf(analytics->events); }
};

TEST_F(AdsAnalyticsTest, PlayTimeCrossingTwoMilestonesInOneFrameReportsBothInOrderOnce) {
  Make();
  // One second short of the first milestone at 480 s.
  Play(479);
  EXPECT_TRUE(AnalyticsNames().empty());
  Play(130);  // 609 s: past 480 and 600 at once
  Play(10);
  EXPECT_EQ(AnalyticsNames(), (Names{"D0_8_Minutes", "D0_10_Minutes"}));
  EXPECT_EQ(NamesOf(attribution->events), (Names{"D0_8_Minutes", "D0_10_Minutes"}));
  EXPECT_EQ(analytics->events[0].params, (json{{"D0_8_Minutes", "D0_8_Minutes"}}));
  EXPECT_EQ(Stored("D0_8_Minutes"), 1);
  EXPECT_EQ(Stored("D0_10_Minutes"), 1);
  EXPECT_EQ(Stored("D0_15_Minutes"), 0);
  // 619 + 2000 = 2619 s, nearly 44 minutes, so the 15 and 30 minute marks fall in one frame and
  // the two earlier ones are not repeated.
  Play(2000);
  EXPECT_EQ(AnalyticsNames(),
            (Names{"D0_8_Minutes", "D0_10_Minutes", "D0_15_Minutes", "D0_30_Minutes"}));
}

TEST_F(AdsAnalyticsTest, PlayTimeIsKeptAcrossRunsAndMilestonesAreSentOnceInTheInstallation) {
  auto& first = Make();
  Play(500);
  world.Destroy(first.entity());
  Frame();
  EXPECT_EQ(Stored("D0_Time_Minutes"), 500) << "quitting keeps the play time";
  Restart();
  auto& second = Make();
  analytics->events.clear();  // the second opening's own event
  // 500 + 150 = 650 s passes 600. The 480 s mark was passed in the first run, and its stored flag
  // keeps it from being sent again.
  Play(150);
  EXPECT_EQ(second.timeGamePlay(), 650);
  EXPECT_EQ(AnalyticsNames(), Names{"D0_10_Minutes"});
}

TEST_F(AdsAnalyticsTest, PlayTimeFollowsTheStoredCountWhenSomethingElseChangesIt) {
  auto& c = Make();
  Play(100);
  EXPECT_EQ(c.timeGamePlay(), 100);
  prefs->SetInt("D0_Time_Minutes", 1000);
  Play(10);
  // The new stored value becomes the base and this run's own seconds stay on top: 1000 + 100 + 10
  // = 1110. After the deletion the base is 0, giving 0 + 100 + 10 + 10 = 120.
  EXPECT_EQ(c.timeGamePlay(), 1110);
  prefs->DeleteAll();
  Play(10);
  EXPECT_EQ(c.timeGamePlay(), 120);
}

TEST_F(AdsAnalyticsTest, TimeInTheBackgroundIsNotPlayTimeAndTheCountStopsAfterADay) {
  platform.inForeground = true;
  auto& c = Make();
  Play(100);
  platform.inForeground = false;
  Frame();
  EXPECT_EQ(Stored("D0_Time_Minutes"), 100) << "stored when the game goes to the background";
  Play(5000);  // minimised: frames run, time passes, nothing counts
  platform.inForeground = true;
  // The return needs a frame of its own before time is added, so that the 5000 s spent away are
  // not counted with the next 20.
  Frame();
  Play(20);
  EXPECT_EQ(c.timeGamePlay(), 120);
  Play(90000);
  int capped = c.timeGamePlay();
  // The step that crosses the cap is added whole, so the count ends above the cap and then stays
  // there.
  EXPECT_GT(capped, AdsController::kPlayTimeCap);
  Play(1000);
  EXPECT_EQ(c.timeGamePlay(), capped);
  now -= std::chrono::hours(48);  // a clock set back never lowers the count
  Frame();
  EXPECT_EQ(c.timeGamePlay(), capped);
}

TEST_F(AdsAnalyticsTest, WithAnalyticsNeverReadyOnlyAttributionIsSentAndNoFlagIsStored) {
  // Must be set before Make, because the fake answers the dependency check with the status it
  // holds at that moment.
  analytics->status = "unavailable-missing-services";
  auto& c = Make();
  Play(2000);
  c.LogEventComplete(7);
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_EQ(Stored("D0_8_Minutes"), 0);
  // 2000 s passed several milestones, yet attribution hears only of the level: milestones wait for
  // analytics, and with no flag stored they remain unsent.
  EXPECT_EQ(NamesOf(attribution->events), Names{"Level_Complete"});
  EXPECT_FALSE(c.analyticsInitDone());
  EXPECT_TRUE(Logged("Could not resolve all analytics dependencies: unavailable-missing-services"));
}

TEST_F(AdsAnalyticsTest, NamedEventsCarryTheirParameters) {
  auto& c = Make();
  c.LogEventComplete(12);
  c.LogEventReplay(5, 3);
  c.LogShow_LevelUp_12();
  c.LogEventOpenFromNotification("daily");
  struct Case {
    size_t index;
    const char* name;
    json analytics;
  } cases[] = {
      {0, "Level_Complete", {{"level", 12}}},
      {1, "Replay_Level", {{"level", 5}, {"hint", 3}}},
      {2, "Level_Up_12", {{"Level_Up_12", 12}}},
  };
  // An assertion that ends the test, since the checks below index up to event 3.
  ASSERT_EQ(analytics->events.size(), 4u);
  for (const Case& k : cases) {
    EXPECT_EQ(analytics->events[k.index].name, k.name);
    EXPECT_EQ(analytics->events[k.index].params, k.analytics) << k.name;
  }
  EXPECT_EQ(analytics->events[3].params["chanel"], "daily");
  EXPECT_EQ(analytics->events[3].params["time"].get<std::string>().size(), 19u);
  // Attribution gets text where analytics gets numbers, \"12\" against 12, and the replay event
  // leaves out the hint.
  EXPECT_EQ(attribution->events[0].params, (json{{"level", "12"}}));
  EXPECT_EQ(attribution->events[1].params, (json{{"level", "5"}}));
  EXPECT_EQ(attribution->events[2].params, (json{{"Level_Up_12", "Level_Up_12"}}));
  EXPECT_EQ(attribution->events.size(), 3u) << "no attribution event for notifications";
}

TEST_F(AdsAnalyticsTest, RewardedCountIsStoredAndReportedAtThreeAndFive) {
  auto& c = Make();
  for (int i = 0; i < 5; ++i) c.LogShow_10Ads_Rewarded();
  EXPECT_EQ(Stored("Ads_Rewarded"), 5);
  EXPECT_EQ(AnalyticsNames(), (Names{"Rewarded_3", "Rewarded_5"}));
  EXPECT_EQ(analytics->events[1].params, (json{{"Rewarded_5", 5}}));
  // The attribution names end in a doubled digit while their parameter key keeps the single one,
  // so the two services' names must not be merged.
  EXPECT_EQ(NamesOf(attribution->events), (Names{"Rewarded_33", "Rewarded_55"}));
  EXPECT_EQ(attribution->events[0].params, (json{{"Rewarded_3", "3"}}));
  // An earned reward counts too.
  network->Loaded();
  c.ShowRewardVideo();
  // The count is written while the notification is handled. No frame is needed, unlike for the
  // player's reward callback.
  network->last().h.earnedReward(1, "Hint");
  EXPECT_EQ(Stored("Ads_Rewarded"), 6);
}

TEST_F(AdsAnalyticsTest, EveryRunCountsAsAnOpeningAndTheSecondAndThirdAreReported) {
  Names seen;
  for (int run = 1; run <= 4; ++run) {
    analytics->events.clear();
    auto& c = Make();
    EXPECT_EQ(Stored("Play_App_Times"), run);
    // A dash marks a run that sent nothing, which keeps one entry per run and lets the position in
    // the list give the run number.
    seen.push_back(analytics->events.empty() ? "-" : analytics->events[0].name);
    world.Destroy(c.entity());
    Frame();
    Restart();
  }
  EXPECT_EQ(seen, (Names{"-", "Play_2_Times", "Play_3_Times", "-"}));
}

TEST_F(AdsAnalyticsTest, StoredCountersStopAtTheTopOfTheirRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  prefs->SetInt("Ads_Rewarded", kMax);
  // Set before Make, which counts the opening. One more than this maximum would overflow a signed
  // int, so the counter has to stay where it is.
  prefs->SetInt("Play_App_Times", kMax);
  prefs->SetString("D0_Time_Minutes", "not a number");
  auto& c = Make();
  c.LogShow_10Ads_Rewarded();
  EXPECT_EQ(Stored("Ads_Rewarded"), kMax);
  EXPECT_EQ(Stored("Play_App_Times"), kMax);
  Play(500);  // a stored play time that is not a number counts from zero
  EXPECT_EQ(AnalyticsNames(), (Names{"D0_8_Minutes"}));
}

TEST_F(AdsAnalyticsTest, APaidImpressionUnderOneUnitKeepsItsExactValue) {
  auto& c = Make();
  network->Loaded();
  c.ShowRewardVideo();
  network->last().h.paid(
      {.micros = 1850, .precision = game::AdPrecision::Estimated, .currency = "EUR"});
  ASSERT_EQ(AnalyticsNames(), Names{"paid_ad_impression"});
  // Comparing the dumped text makes the order of the keys count as well as their values.
  EXPECT_EQ(analytics->events[0].params.dump(), json({{"valuemicros", 1850},
                                                      {"precision", "Estimated"},
                                                      {"adunitid", "Rewarded"},
                                                      {"network", "FakeRewardedAdapter"}})
                                                    .dump())
      << "parameters in their order";
  ASSERT_EQ(attribution->revenues.size(), 1u);
  const game::AdRevenueRecord& r = attribution->revenues[0];
  // 1850 micros / 1,000,000 = 0.00185. Whole-number division or rounding to cents would turn it
  // into 0.
  EXPECT_DOUBLE_EQ(r.revenue, 0.00185);
  EXPECT_EQ(r.currency, "EUR");
  EXPECT_EQ(r.monetizationNetwork, "FakeRewardedAdapter");
  EXPECT_EQ(r.mediationNetwork, "fake");
  EXPECT_TRUE(r.additional.empty());
}

TEST(LocalServices, EventsAreAppendedAsJsonLinesInTheDataFolder) {
  // The process id keeps test processes running side by side out of each other's folder.
  auto dir =
      std::filesystem::temp_directory_path() / ("qq-ads-local-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::Prefs prefs({.dir = dir});
  engine::Prefs::SetCurrent(&prefs);
  {
    // The services get no path of their own; their files are expected in the folder of the current
    // settings. The block ends their life before the files are read and the settings are
    // withdrawn.
    game::LocalAnalyticsService analytics;
    game::LocalAttributionService attribution;
    analytics.LogEvent("Level_Complete", {{"level", int64_t{3}}});
    analytics.LogEvent("Open_From_Notification", {{"chanel", "daily"}});
    attribution.TrackAdRevenue({.monetizationNetwork = "A", .revenue = 0.5, .currency = "USD"});
  }
  engine::Prefs::SetCurrent(nullptr);
  std::ifstream a(dir / "analytics.jsonl"), b(dir / "attribution.jsonl");
  std::vector<json> lines;
  for (std::string l; std::getline(a, l);) lines.push_back(json::parse(l));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "Level_Complete");
  EXPECT_EQ(lines[0]["params"]["level"], 3);
  EXPECT_EQ(lines[1]["params"]["chanel"], "daily");
  std::string revenue;
  std::getline(b, revenue);
  EXPECT_EQ(json::parse(revenue)["record"]["revenue"], 0.5);
  std::filesystem::remove_all(dir);
}

// The local logs never grow without bound next to the save: at the limit the file becomes .1
// and a new one starts; every line is whole, and the newest lines are always kept.
TEST(LocalServices, EventLogsAreRotatedAtTheirSize) {
  auto dir =
      std::filesystem::temp_directory_path() / ("qq-ads-rotate-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  auto file = dir / "analytics.jsonl";
  {
    game::JsonLinesFile log(file, 1000);
    // The padding makes a line at least 56 bytes, so 100 lines come to 5600 bytes or more and pass
    // the 1000-byte limit several times.
    for (int i = 0; i < 100; ++i) log.Append({{"n", i}, {"pad", std::string(40, 'x')}});
  }
  auto older = file;
  older += ".1";
  EXPECT_LE(std::filesystem::file_size(file), 1000u);
  EXPECT_LE(std::filesystem::file_size(older), 1000u);
  std::vector<int> kept;
  // The rotated file is read first because it holds the earlier lines. The numbers must then rise
  // by one across the border between the files, though the oldest may be gone.
  for (const auto& f : {older, file}) {
    std::ifstream in(f);
    for (std::string l; std::getline(in, l);) kept.push_back(json::parse(l)["n"].get<int>());
  }
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back(), 99);
  for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1);
  // A new run appends to what is there and rotates at the same size.
  {
    game::JsonLinesFile log(file, 1000);
    // The limit has to take in the bytes already in the file, not just those written by this
    // object.
    log.Append({{"n", 100}, {"pad", std::string(40, 'x')}});
  }
  EXPECT_LE(std::filesystem::file_size(file), 1000u);
  std::filesystem::remove_all(dir);
}

}  // namespace
