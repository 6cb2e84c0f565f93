#pragma once
// The single owner of the ad network and of the analytics and attribution services. It keeps one
// rewarded video loaded, shows it on request and hands the reward and the closing back on the
// main thread one frame later (each callback at most once), shows an app-open ad when the game
// comes back to the foreground, and reports play-time milestones, counters and paid impressions.
//
// The controller lives for the whole process on a kept-alive entity; a second one destroys
// itself when created. Wall-clock dates (the app-open ad's age, play time) come from `now`.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "game/ads/ad_network.hpp"
#include "game/ads/ad_units.hpp"
#include "game/ads/analytics_service.hpp"

namespace engine {
class World;
class Entity;
class Prefs;
}  // namespace engine

namespace game {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

struct AdsControllerSettings {
  // Each null member gets the desktop default: the demo network, the local event logs, the
  // units of assets/ads.json and the platform's wall clock.
  std::shared_ptr<AdNetwork> network;
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<AttributionService> attribution;
  std::optional<AdUnits> units;
  WallClock now;
};

class AdsController : public engine::Component {
 public:
  using Callback = std::function<void()>;
  static constexpr double kRetrySeconds = 30;
  static constexpr double kAppOpenHours = 4;
  static constexpr int kPlayTimeCap = 86400;

  explicit AdsController(AdsControllerSettings s = {});
  ~AdsController() override;

  // The live controller; creates "Singleton - AdsController" when there is none.
  static AdsController* Instance();
  // The live controller or null, creating nothing.
  static AdsController* Find();

  // Ad units.
  AdUnits units;
  std::string BannerID, InterstitialId, RewardVideoID, OpenAppID;

  // Rewarded video.
  static bool IsRewardVideoAvailable;
  void ShowRewardVideo(Callback onRewardVideoRewardedCallback = {},
                       Callback onRewardVideoClosedCallback = {},
                       Callback onRewardVideoFailedCallback = {});
  // No interstitial is shown: logs and calls back at once.
  void ShowInterstitialAd(Callback interstitialClosedCallback = {});
  bool isRequestingRewardedVideo() const { return isRequestingRewardedVideo_; }

  // App-open ad.
  void LoadOpenAd();
  void ShowAdIfAvailable();
  bool isShowingAd() const { return isShowingAd_; }
  bool hasOpenAd() const { return bool(ad_); }

  // Set while the game itself has sent the player out of the app (a store page, sharing, the
  // policy page) or a full-screen ad is open: the next return to the foreground shows no
  // app-open ad. Popups call MarkPausedBySystem() just before opening a link.
  static bool IsPausedBySystem;
  static void MarkPausedBySystem() { IsPausedBySystem = true; }

  // Analytics (all on the main thread). Analytics events are sent only once the service is
  // ready; attribution events always.
  bool analyticsInitDone() const { return analyticsInitDone_; }
  int timeGamePlay() const { return timeGamePlay_; }
  void LogEventComplete(int level);
  void LogEventReplay(int level, int hint);
  void LogEventOpenFromNotification(const std::string& chanel);
  void LogShow_LevelUp_2() { LogLevelUp(2); }
  void LogShow_LevelUp_4() { LogLevelUp(4); }
  void LogShow_LevelUp_5() { LogLevelUp(5); }
  void LogShow_LevelUp_6() { LogLevelUp(6); }
  void LogShow_LevelUp_8() { LogLevelUp(8); }
  void LogShow_LevelUp_9() { LogLevelUp(9); }
  void LogShow_LevelUp_10() { LogLevelUp(10); }
  void LogShow_LevelUp_12() { LogLevelUp(12); }
  void LogShow_LevelUp_20() { LogLevelUp(20); }
  void LogShow_10Ads_Rewarded();
  void LogOpenApp();
  void Log_D0_Time_Minutes(int seconds);
  // A paid impression of the unit labelled `adUnit` ("OpenApp" or "Rewarded").
  void HandlePaidEvent(const AdValue& value, const AdResponseInfo& info, const std::string& adUnit);

  AdNetwork& network() { return *network_; }
  // The application went to the background (true) or came back (false).
  void OnApplicationPause(bool paused);

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ChooseUnits();
  void StartServices();
  void OnAnalyticsStatus(const std::string& status);
  void OnNetworkReady();
  engine::Routine DeliverNextFrame(Callback AdsController::*slot);
  void RequestRewardVideo();
  RewardedAdHandlers RewardedHandlers();
  void OnRewardVideoLoaded();
  void OnRewardVideoOpened();
  void OnRewardVideoPaid(const AdValue& value);
  void OnRewardVideoFailedToLoad(const std::string& message);
  void OnRewardVideoFailedToShow(const std::string& message);
  void OnRewardVideoRewarded(double amount, const std::string& type);
  void OnRewardVideoClosed();
  void OnOpenAdLoaded(std::shared_ptr<AppOpenAd> ad, const std::string& error);
  void OnOpenAdPresented();
  void OnOpenAdDismissed();
  void OnOpenAdFailedToPresent(const std::string& message);
  void OnOpenAdImpression();
  void OnOpenAdPaid(const AdValue& value);
  void OnAppStateChanged(bool foreground);
  void FullScreenAdOpened();
  void FullScreenAdClosed();
  bool OpenAdExpired() const;
  void WatchForeground();
  std::chrono::system_clock::time_point Now() const;
  void StartPlayTime();
  void UpdatePlayTime();
  void StorePlayTime();
  void LogLevelUp(int level);
  void ReportMilestoneOnce(const std::string& name);
  void SendAnalytics(const std::string& name, const AnalyticsParams& params);
  void SendAttribution(const std::string& name, const AttributionValues& values);
  // Runs `fn` on the main thread while this controller is alive.
  template <class... A>
  std::function<void(A...)> OnMain(void (AdsController::*fn)(A...));

  std::shared_ptr<AdNetwork> network_;
  std::shared_ptr<AnalyticsService> analytics_;
  std::shared_ptr<AttributionService> attribution_;
  WallClock now_;
  bool unitsGiven_ = false;
  bool duplicate_ = false;

  std::unique_ptr<RewardedAd> rewardVideo_;
  bool isRequestingRewardedVideo_ = false;
  bool rewardedOnScreen_ = false;
  Callback onRewardVideoRewarded_, onRewardVideoClosed_, onRewardVideoFailed_;

  std::shared_ptr<AppOpenAd> ad_;
  std::chrono::system_clock::time_point loadTime_;
  bool isShowingAd_ = false;
  bool subscribed_ = false;
  bool foreground_ = true;
  bool holdBackOpenAd_ = false;  // the current stay in the background was the game's doing
  bool fullScreenAdOpen_ = false;
  bool backgroundDuringFullScreen_ = false;

  bool analyticsInitDone_ = false;
  std::chrono::system_clock::time_point currentDate_;
  int timeGamePlay_ = 0;
  // The stored play time as last read, and the store and its version it was read from.
  int playTimeStored_ = 0;
  const engine::Prefs* playTimeStore_ = nullptr;
  uint64_t playTimeStoreVersion_ = 0;
  int milestonesCheckedAt_ = -1;  // play time (s) of the last look at the play-time milestones
};

// Creates the controller on the begin scene's kept-alive entity "AdsController".
engine::Entity& BuildAdsController(engine::World& world);

}  // namespace game
