/*
 * Drives the ads from creation to shutdown. OnCreate() fills in missing services, picks the unit
 * ids and starts the network, whose readiness triggers the first app-open and rewarded loads.
 * Network callbacks pass through OnMain(), so the handlers run on the main thread and share their
 * flags without locks. Each frame pumps the network, then compares the foreground state with the
 * last one seen; a return to the foreground may show the app-open ad, unless the game or another
 * ad caused the absence.
 */
#include "game/ads/ads_controller.hpp"

#include <sstream>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "game/ads/demo_ad_network.hpp"
#include "game/core/event_bus.hpp"
#include "game/core/game_events.hpp"

namespace game {

// Static, so it can be read without a controller; OnCreate() resets both flags when an instance
// takes over.
bool AdsController::IsRewardVideoAvailable = false;
bool AdsController::IsPausedBySystem = false;

namespace {

constexpr const char* kSingletonName = "Singleton - AdsController";
// Must be the same name in Callable() and CallAfter(), which links the delayed retry to
// RequestRewardVideo().
constexpr const char* kRetryCall = "RequestRewardVideo";
engine::Ref<AdsController> s_instance;

void EmitAd(const char* kind, const char* what) {
  GameEvents::Emit("ad", {{"kind", kind}, {"what", what}});
}

// Stream formatting drops trailing zeros: 1.0 is logged as "1", where std::to_string would give
// "1.000000".
std::string Number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

// Wraps a handler for the network to call from any thread. The network is held weakly, so a
// callback it stores does not keep it alive. Arguments are captured by copy, because a message
// passed by reference may be gone when Pump() runs the work. The controller is looked up at that
// last moment, as it may have been destroyed in between.
template <class... A>
std::function<void(A...)> AdsController::OnMain(void (AdsController::*fn)(A...)) {
  engine::Ref<AdsController> self(this);
  std::weak_ptr<AdNetwork> weakNetwork = network_;
  return [self, weakNetwork, fn](A... args) {
    if (auto network = weakNetwork.lock())
      network->RunOnMainThread([self, fn, args...] {
        if (AdsController* c = self.Get()) (c->*fn)(args...);
      });
  };
}

AdsController::AdsController(AdsControllerSettings s)
    : network_(std::move(s.network)),
      analytics_(std::move(s.analytics)),
      attribution_(std::move(s.attribution)),
      now_(std::move(s.now)) {
  if (s.units) units = *s.units;
  // Remembered so that OnCreate() does not overwrite the given units with those from the file.
  unitsGiven_ = s.units.has_value();
}

AdsController::~AdsController() = default;

AdsController* AdsController::Find() { return s_instance.Get(); }

AdsController* AdsController::Instance() {
  if (AdsController* c = s_instance.Get()) return c;
  engine::World* world = engine::World::Current();
  if (!world) {
    engine::Log::Error("AdsController: no world to create the controller in");
    return nullptr;
  }
  engine::Entity& e = world->Create(kSingletonName);
  auto& controller = e.Add<AdsController>();
  engine::Log::Info(std::string("Create singleton : ") + kSingletonName);
  // During a scene build OnCreate is deferred; the controller is the instance at once all the same.
  if (!s_instance) s_instance = &controller;
  return s_instance.Get();
}

void AdsController::OnCreate() {
  // Being the registered instance already is fine: Instance() may have set it before a deferred
  // OnCreate(). For a real duplicate, duplicate_ makes OnDestroy() return early; otherwise it
  // would overwrite the stored play time with 0.
  if (s_instance && s_instance.Get() != this) {
    duplicate_ = true;
    world().Destroy(entity());
    return;
  }
  if (!network_) network_ = std::make_shared<DemoAdNetwork>(world());
  if (!analytics_) analytics_ = std::make_shared<LocalAnalyticsService>();
  if (!attribution_) attribution_ = std::make_shared<LocalAttributionService>();
  if (!unitsGiven_) units = LoadAdUnits(DefaultAdUnitsFile());
  ChooseUnits();
  entity().KeepAlive();
  s_instance = this;
  IsRewardVideoAvailable = false;
  IsPausedBySystem = false;
  engine::Platform* platform = world().platform();
  // Starts from the real state, so the first WatchForeground() does not see a change that never
  // happened.
  foreground_ = platform ? platform->foreground() : true;
  Callable(kRetryCall, [this] { RequestRewardVideo(); });
  engine::Log::Info("Awake Ads Controller");
  // Must come before StartServices(): a status reported at once on the main thread runs
  // LogOpenApp(), which reads the open count stored here.
  StartPlayTime();
  StartServices();
}

// Copies the ids once, at creation, so later changes to units have no effect on loads. With the
// test switch off, the Android ids are used.
void AdsController::ChooseUnits() {
  const bool test = units.IsTestAds;
  BannerID = test ? units.BannerIdTest : units.BannerIdAndroid;
  InterstitialId = test ? units.InterstitialIdTest : units.InterstitialIdAndroid;
  RewardVideoID = test ? units.RewardVideoIdTest : units.RewardVideoIdAndroid;
  OpenAppID = test ? units.OpenAppIdTest : units.OpenAppIdAndroid;
}

void AdsController::StartServices() {
  analytics_->CheckAndFixDependencies(OnMain(&AdsController::OnAnalyticsStatus));
  network_->Initialize(OnMain(&AdsController::OnNetworkReady));
}

void AdsController::OnNetworkReady() {
  LoadOpenAd();
  // Until this is set, foreground changes move the play-time clock but do not reach the app-open
  // logic.
  subscribed_ = true;
  RequestRewardVideo();
}

void AdsController::OnUpdate() {
  // Pumped first, so an ad opening queued by another thread sets its flags before
  // WatchForeground() judges a move to the background in the same frame.
  network_->Pump();
  WatchForeground();
  if (foreground_) UpdatePlayTime();
}

void AdsController::OnDestroy() {
  if (duplicate_) return;
  StorePlayTime();
  // Clears the registration just when it is this controller's own.
  if (s_instance == engine::Ref<AdsController>(this)) s_instance.Reset();
}

// --- rewarded video ---

void AdsController::RequestRewardVideo() {
  // Set before loading, because a network that answers at once on the main thread clears it inside
  // the call; set afterwards, it would stay true and block later requests.
  isRequestingRewardedVideo_ = true;
  rewardVideo_ = network_->LoadRewardedAd(RewardVideoID, RewardedHandlers());
  EmitAd("rewarded", "requested");
}

RewardedAdHandlers AdsController::RewardedHandlers() {
  RewardedAdHandlers h;
  h.loaded = OnMain(&AdsController::OnRewardVideoLoaded);
  h.failedToLoad = OnMain(&AdsController::OnRewardVideoFailedToLoad);
  h.opening = OnMain(&AdsController::OnRewardVideoOpened);
  h.failedToShow = OnMain(&AdsController::OnRewardVideoFailedToShow);
  h.earnedReward = OnMain(&AdsController::OnRewardVideoRewarded);
  h.closed = OnMain(&AdsController::OnRewardVideoClosed);
  h.paid = OnMain(&AdsController::OnRewardVideoPaid);
  return h;
}

void AdsController::OnRewardVideoLoaded() {
  engine::Log::Info("OnRewardVideoLoaded event received");
  isRequestingRewardedVideo_ = false;
  IsRewardVideoAvailable = true;
  EventDispatcher::PostEvent(EventID::RewardVideo_Available);
  EmitAd("rewarded", "loaded");
}

void AdsController::OnRewardVideoFailedToLoad(const std::string& message) {
  engine::Log::Warning("OnRewardVideoFailedToLoad event received with message: " + message);
  isRequestingRewardedVideo_ = false;
  IsRewardVideoAvailable = false;
  EventDispatcher::PostEvent(EventID::RewardVideo_Unavailable);
  // Tries again in 30 seconds; a request made sooner calls CancelAll() first to drop this one.
  CallAfter(kRetryCall, kRetrySeconds);
  EmitAd("rewarded", "failed");
}

void AdsController::OnRewardVideoOpened() {
  engine::Log::Info("OnRewardVideoOpened event received");
  // Keeps ShowRewardVideo() from requesting a new video now, which would replace the ad object
  // still on screen.
  rewardedOnScreen_ = true;
  FullScreenAdOpened();
  EmitAd("rewarded", "shown");
}

// The video could not be shown: the caller hears of it, the stale callbacks go, and a fresh
// video is requested so the next request can succeed.
void AdsController::OnRewardVideoFailedToShow(const std::string& message) {
  engine::Log::Warning("OnRewardVideoFailedToShow event received");
  engine::Log::Warning("The rewarded video was not shown: " + message);
  // Moved out first and called last, so the callback can start another ShowRewardVideo() without
  // its new callbacks being wiped here.
  Callback failed = std::exchange(onRewardVideoFailed_, {});
  onRewardVideoRewarded_ = {};
  onRewardVideoClosed_ = {};
  IsRewardVideoAvailable = false;
  EventDispatcher::PostEvent(EventID::RewardVideo_Unavailable);
  EmitAd("rewarded", "show_failed");
  if (!isRequestingRewardedVideo_) {
    CancelAll();
    RequestRewardVideo();
  }
  if (failed) failed();
}

void AdsController::OnRewardVideoRewarded(double amount, const std::string& type) {
  engine::Log::Info("OnRewardVideoRewarded event received for " + Number(amount) + " " + type);
  EmitAd("rewarded", "rewarded");
  LogShow_10Ads_Rewarded();
  // The reward waits a frame, but the count is updated already, so the callback sees the new
  // total.
  StartRoutine(DeliverNextFrame(&AdsController::onRewardVideoRewarded_));
}

void AdsController::OnRewardVideoClosed() {
  engine::Log::Info("OnRewardVideoClosed event received");
  EmitAd("rewarded", "closed");
  // A video that has closed can no longer fail to show, so this callback is dropped uncalled.
  onRewardVideoFailed_ = {};
  rewardedOnScreen_ = false;
  StartRoutine(DeliverNextFrame(&AdsController::onRewardVideoClosed_));
  FullScreenAdClosed();
  RequestRewardVideo();
}

void AdsController::OnRewardVideoPaid(const AdValue& value) {
  AdResponseInfo info = rewardVideo_ ? rewardVideo_->ResponseInfo() : AdResponseInfo{};
  HandlePaidEvent(value, info, "Rewarded");
}

// Takes the slot rather than the callback, so it is read on delivery. The slot is emptied before
// the call: a second delivery finds nothing, and the callback may fill it again by showing another
// video.
engine::Routine AdsController::DeliverNextFrame(Callback AdsController::*slot) {
  co_await engine::NextFrame();
  Callback callback = std::exchange(this->*slot, {});
  if (callback) callback();
}

void AdsController::ShowRewardVideo(Callback rewarded, Callback closed, Callback failed) {
  // The flag alone is not enough: closing a video leaves it true while the next one loads, so the
  // ad object is asked as well.
  if (IsRewardVideoAvailable && rewardVideo_ && rewardVideo_->IsLoaded()) {
    // Stored before showing: a network may report the opening from inside Show().
    onRewardVideoRewarded_ = std::move(rewarded);
    onRewardVideoClosed_ = std::move(closed);
    onRewardVideoFailed_ = std::move(failed);
    rewardVideo_->Show();
    return;
  }
  EmitAd("rewarded", "unavailable");
  // Requests a video unless one is loading or on screen. A waiting retry is cancelled first, or it
  // would later replace the video requested here. Of the three callbacks, just the failure one is
  // called.
  if (!isRequestingRewardedVideo_ && !rewardedOnScreen_) {
    CancelAll();
    RequestRewardVideo();
  }
  if (failed) failed();
}

void AdsController::ShowInterstitialAd(Callback interstitialClosedCallback) {
  engine::Log::Info("ShowInterstitialAd");
  if (interstitialClosedCallback) interstitialClosedCallback();
}

// --- app-open ad ---

void AdsController::LoadOpenAd() {
  engine::Ref<AdsController> self(this);
  std::weak_ptr<AdNetwork> weakNetwork = network_;
  EmitAd("app_open", "requested");
  network_->LoadAppOpenAd(
      OpenAppID, [self, weakNetwork](std::unique_ptr<AppOpenAd> ad, const std::string& error) {
        // std::function needs a copyable closure and a unique_ptr cannot be copied, so ownership
        // becomes shared before the ad is captured for the main thread. This is also why OnMain()
        // is not used here.
        std::shared_ptr<AppOpenAd> loaded(std::move(ad));
        if (auto network = weakNetwork.lock())
          network->RunOnMainThread([self, loaded, error] {
            if (AdsController* c = self.Get()) c->OnOpenAdLoaded(loaded, error);
          });
      });
}

void AdsController::OnOpenAdLoaded(std::shared_ptr<AppOpenAd> ad, const std::string& error) {
  // A failed load leaves ad_ as it was and, unlike the rewarded video, schedules no retry.
  if (!ad) {
    engine::Log::Warning("Failed to load the ad. (reason: " + error + ")");
    EmitAd("app_open", "failed");
    return;
  }
  ad_ = std::move(ad);
  loadTime_ = Now();
  EmitAd("app_open", "loaded");
}

bool AdsController::OpenAdExpired() const {
  // Counts in fractional hours: 3 h 30 min gives 3.5 and is still valid, while exactly 4 has
  // expired.
  std::chrono::duration<double, std::ratio<3600>> age = Now() - loadTime_;
  return age.count() >= kAppOpenHours;
}

void AdsController::ShowAdIfAvailable() {
  if (!ad_ || isShowingAd_) return;
  if (OpenAdExpired()) {
    EmitAd("app_open", "expired");
    return;
  }
  AppOpenAdHandlers h;
  h.presented = OnMain(&AdsController::OnOpenAdPresented);
  h.dismissed = OnMain(&AdsController::OnOpenAdDismissed);
  h.failedToPresent = OnMain(&AdsController::OnOpenAdFailedToPresent);
  h.impression = OnMain(&AdsController::OnOpenAdImpression);
  h.paid = OnMain(&AdsController::OnOpenAdPaid);
  std::shared_ptr<AppOpenAd> ad = ad_;  // a handler may drop ad_ while Show runs
  ad->Show(std::move(h));
}

void AdsController::OnOpenAdPresented() {
  engine::Log::Info("Displayed app open ad");
  isShowingAd_ = true;
  FullScreenAdOpened();
  EmitAd("app_open", "shown");
}

void AdsController::OnOpenAdDismissed() {
  engine::Log::Info("Closed app open ad");
  // One ad serves one presentation, so it is dropped and the next is loaded for a later return.
  ad_.reset();
  isShowingAd_ = false;
  EmitAd("app_open", "closed");
  FullScreenAdClosed();
  LoadOpenAd();
}

void AdsController::OnOpenAdFailedToPresent(const std::string& message) {
  engine::Log::Warning("Failed to present the ad (reason: " + message + ")");
  ad_.reset();
  EmitAd("app_open", "show_failed");
  LoadOpenAd();
}

void AdsController::OnOpenAdImpression() {
  engine::Log::Info("Recorded ad impression");
  EmitAd("app_open", "impression");
}

void AdsController::OnOpenAdPaid(const AdValue& value) {
  // After a dismissal ad_ is empty, so the payment is reported with an empty adapter name.
  AdResponseInfo info = ad_ ? ad_->ResponseInfo() : AdResponseInfo{};
  HandlePaidEvent(value, info, "OpenApp");
}

// --- application state ---

void AdsController::WatchForeground() {
  engine::Platform* platform = world().platform();
  bool now = platform ? platform->foreground() : true;
  if (now == foreground_) return;
  foreground_ = now;
  if (!now) {
    // Fixed at the moment of leaving, so a change to IsPausedBySystem while away does not alter
    // the decision for this absence.
    holdBackOpenAd_ = IsPausedBySystem;
    if (fullScreenAdOpen_) backgroundDuringFullScreen_ = true;
  }
  OnApplicationPause(!now);
  if (subscribed_) OnAppStateChanged(now);
}

void AdsController::OnAppStateChanged(bool foreground) {
  engine::Log::Info(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
  if (!foreground) return;
  // Holds back a single return. After a store link, the first return clears both flags and shows
  // nothing; the next ordinary return can show an ad again.
  if (holdBackOpenAd_) {
    holdBackOpenAd_ = false;
    IsPausedBySystem = false;
    engine::Log::Info("No app open ad: the game itself sent the player out");
    EmitAd("app_open", "held_back");
    return;
  }
  ShowAdIfAvailable();
}

void AdsController::FullScreenAdOpened() {
  // A full-screen ad may itself put the game in the background; marking it here stops an app-open
  // ad from following it on return.
  IsPausedBySystem = true;
  fullScreenAdOpen_ = true;
  backgroundDuringFullScreen_ = false;
}

// An ad shown inside the window (the player never left) holds nothing back.
void AdsController::FullScreenAdClosed() {
  // If the game did go to the background, the flag stays for OnAppStateChanged() to clear, since
  // closing may be handled before the return is noticed.
  if (fullScreenAdOpen_ && !backgroundDuringFullScreen_) IsPausedBySystem = false;
  fullScreenAdOpen_ = false;
}

std::chrono::system_clock::time_point AdsController::Now() const {
  // An injected clock comes first, then the platform's, then the system's.
  if (now_) return now_();
  const engine::Platform* platform = world().platform();
  return platform ? platform->WallClock() : std::chrono::system_clock::now();
}

engine::Entity& BuildAdsController(engine::World& world) {
  engine::Entity& e = world.Create("AdsController");
  // OnCreate() does the rest: it keeps the entity alive, or destroys it when another controller is
  // already registered.
  e.Add<AdsController>();
  return e;
}

}  // namespace game
