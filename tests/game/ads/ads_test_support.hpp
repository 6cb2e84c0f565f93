/*
 * Lets a test stand in for the outside world of the ads controller. The fakes keep the callbacks
 * and values the controller hands them, and the test later fires the callbacks or reads the
 * values. Make wires the fakes and the clock into a controller, runs a frame so that it starts,
 * and then completes the network's start-up, which sets off the first loads. World time moves with
 * Frame and Seconds and wall-clock time with now, and neither moves the other.
 */
#pragma once
// A hand-driven ad network, recording analytics and attribution services, a settable wall clock
// and a world with stored settings in a fresh folder, for the ads controller's tests.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/headless_platform.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/core/event_bus.hpp"
#include "game/core/game_events.hpp"
#include "tests/support/event_recorder.hpp"

namespace adstest {

using Clock = std::chrono::system_clock;

class FakeNetwork : public game::AdNetwork {
 public:
  // Shared by the test and the ad object the controller owns, so a test can fire handlers and read
  // counts even after the controller has dropped its ad.
  struct Rewarded {
    game::RewardedAdHandlers h;
    std::string unit;
    bool loaded = false;
    int shows = 0;
  };
  struct AppOpen {
    game::AppOpenAdHandlers h;
    int shows = 0;
  };
  class RewardedObject : public game::RewardedAd {
   public:
    explicit RewardedObject(std::shared_ptr<Rewarded> s) : s_(std::move(s)) {}
    bool IsLoaded() const override { return s_->loaded; }
    void Show() override {
      ++s_->shows;
      // A shown video is used up. Show fires no handler itself; the test decides whether opening,
      // a reward, closing or a failure follows.
      s_->loaded = false;
    }
    game::AdResponseInfo ResponseInfo() const override { return {"FakeRewardedAdapter"}; }

   private:
    std::shared_ptr<Rewarded> s_;
  };
  class AppOpenObject : public game::AppOpenAd {
   public:
    explicit AppOpenObject(std::shared_ptr<AppOpen> s) : s_(std::move(s)) {}
    void Show(game::AppOpenAdHandlers h) override {
      // The handlers are known only from here on; before Show the record's handlers are empty.
      s_->h = std::move(h);
      ++s_->shows;
    }
    game::AdResponseInfo ResponseInfo() const override { return {"FakeAppOpenAdapter"}; }

   private:
    std::shared_ptr<AppOpen> s_;
  };

  // Start-up stays unfinished until someone calls the stored function.
  void Initialize(std::function<void()> done) override { init = std::move(done); }
  std::unique_ptr<game::RewardedAd> LoadRewardedAd(const std::string& unit,
                                                   game::RewardedAdHandlers h) override {
    auto s = std::make_shared<Rewarded>();
    s->h = std::move(h);
    s->unit = unit;
    rewarded.push_back(s);
    return std::make_unique<RewardedObject>(s);
  }
  void LoadAppOpenAd(const std::string& unit, AppOpenLoaded done) override {
    // The units stay as a history of requests, while the list of loads holds just those still
    // pending.
    appOpenUnits.push_back(unit);
    appOpenLoads.push_back(std::move(done));
  }
  std::string MediationNetwork() const override { return "fake"; }
  // Runs `fn` inside the next frame, where a network's own notifications arrive.
  void InFrame(std::function<void()> fn) { inFrame.push_back(std::move(fn)); }
  void Update() override {
    // The list is moved out before it runs, so a function that queues another one has it run in
    // the next frame and does not disturb this loop.
    auto due = std::move(inFrame);
    inFrame.clear();
    for (auto& fn : due) fn();
  }

  // The newest rewarded ad object and its notifications.
  Rewarded& last() { return *rewarded.back(); }
  void Loaded() {
    // Set before the notification, so that a handler asking IsLoaded already gets true.
    last().loaded = true;
    last().h.loaded();
  }
  void FailLoad(const std::string& message = "no fill") { last().h.failedToLoad(message); }
  // Completes the oldest pending app-open load.
  std::shared_ptr<AppOpen> FinishAppOpenLoad(bool ok = true) {
    // Taken off the list before it is called, because the controller may request another ad from
    // inside it and so change the list. The list must not be empty.
    auto done = std::move(appOpenLoads.front());
    appOpenLoads.erase(appOpenLoads.begin());
    if (!ok) {
      done(nullptr, "no fill");
      return nullptr;
    }
    auto s = std::make_shared<AppOpen>();
    done(std::make_unique<AppOpenObject>(s), "");
    appOpens.push_back(s);
    return s;
  }

  std::function<void()> init;
  std::vector<std::function<void()>> inFrame;
  std::vector<std::shared_ptr<Rewarded>> rewarded;
  std::vector<std::string> appOpenUnits;
  std::vector<AppOpenLoaded> appOpenLoads;
  std::vector<std::shared_ptr<AppOpen>> appOpens;
};

struct SentEvent {
  std::string service, name;
  nlohmann::ordered_json params;
};

class FakeAnalytics : public game::AnalyticsService {
 public:
  explicit FakeAnalytics(std::string s = "available") : status(std::move(s)) {}
  void CheckAndFixDependencies(std::function<void(const std::string&)> done) override {
    // Answers within the call, with no delay to simulate.
    done(status);
  }
  void LogEvent(const std::string& name, const game::AnalyticsParams& params) override {
    events.push_back({"analytics", name, game::ToJson(params)});
  }
  std::string status;
  std::vector<SentEvent> events;
};

class FakeAttribution : public game::AttributionService {
 public:
  void TrackEvent(const std::string& name, const game::AttributionValues& values) override {
    events.push_back({"attribution", name, game::ToJson(values)});
  }
  void TrackAdRevenue(const game::AdRevenueRecord& r) override { revenues.push_back(r); }
  std::vector<SentEvent> events;
  std::vector<game::AdRevenueRecord> revenues;
};

class Platform : public engine::HeadlessPlatform {
 public:
  bool foreground() const override { return inForeground; }
  bool inForeground = true;
};

// Every id is different, so a mix-up of format or of test and live units shows in a comparison.
inline game::AdUnits TestUnits(bool test = true) {
  game::AdUnits u;
  u.IsTestAds = test;
  u.RewardVideoIdTest = "rv-test";
  u.OpenAppIdTest = "open-test";
  u.BannerIdTest = "banner-test";
  u.InterstitialIdTest = "inter-test";
  u.RewardVideoIdAndroid = "rv-android";
  u.OpenAppIdAndroid = "open-android";
  u.BannerIdAndroid = "banner-android";
  u.InterstitialIdAndroid = "inter-android";
  return u;
}

// A world with stored settings in a fresh folder and every "ad" event and log line recorded.
class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture()
      : dir_(std::filesystem::temp_directory_path() /
             ("qq-ads-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        world({.platform = &platform}) {
    // Clears what an interrupted run with the same process id and test name may have left.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    prefs = std::make_unique<engine::Prefs>(engine::PrefsSettings{.dir = dir_});
    engine::Prefs::SetCurrent(prefs.get());
    sink_ =
        engine::Log::AddSink([this](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
  }
  ~AdsFixture() override {
    // The sink writes into this fixture's log, so it has to go before the members are destroyed.
    engine::Log::RemoveSink(sink_);
    engine::Prefs::SetCurrent(nullptr);
    std::filesystem::remove_all(dir_);
  }

  // A controller on the fakes; `ready` completes the network's start-up.
  game::AdsController& Make(bool ready = true, game::AdUnits units = TestUnits()) {
    auto& c =
        world.Create("AdsController")
            .Add<game::AdsController>(game::AdsControllerSettings{.network = network,
                                                                  .analytics = analytics,
                                                                  .attribution = attribution,
                                                                  .units = units,
                                                                  .now = [this] { return now; }});
    // The controller hands its start-up callback to the network during this frame, so init cannot
    // be called earlier.
    Frame();
    // The function is empty when the controller never initialised the network, as with a duplicate
    // that destroys itself.
    if (ready && network->init) network->init();
    return c;
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
  }
  // Rounds to the nearest frame: 0.2 s gives 12.5, cut to 12 frames.
  void Seconds(double s) { Frame(static_cast<int>(s * 60 + 0.5)); }
  // Matches whole lines, not parts of them.
  bool Logged(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  std::vector<std::string> NamesOf(const std::vector<SentEvent>& events) const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.name);
    return out;
  }
  // Reopens the stored settings as the next run of the game would see them.
  void Restart() {
    prefs->Save();
    prefs.reset();  // the folder is locked by its store until it closes
    prefs = std::make_unique<engine::Prefs>(engine::PrefsSettings{.dir = dir_});
    // Until this call the current pointer still names the closed store, so no frame may run in
    // between. Callers destroy their controller before they restart.
    engine::Prefs::SetCurrent(prefs.get());
  }

  std::filesystem::path dir_;
  // Declared before the world, which keeps a pointer to it, so it is built first and destroyed
  // last.
  Platform platform;
  engine::World world;
  std::unique_ptr<engine::Prefs> prefs;
  std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
  std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
  std::shared_ptr<FakeAttribution> attribution = std::make_shared<FakeAttribution>();
  // A fixed start, 20,000 days after the clock's epoch, makes runs independent of the real date.
  Clock::time_point now = Clock::time_point(std::chrono::hours(480000));
  std::vector<std::string> ads;  // "kind:what" of each "ad" event
  std::vector<std::string> log;
  // Declared after the journal it writes to, so it is destroyed first.
  gamesupport::EventRecorder recorder{[this](const std::string& e, const auto& f) {
    if (e == "ad")
      ads.push_back(f["kind"].template get<std::string>() + ":" +
                    f["what"].template get<std::string>());
  }};

 private:
  int sink_ = 0;
};

}  // namespace adstest
