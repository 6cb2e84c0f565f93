#pragma once
// The advertising network the game talks to: rewarded videos, app-open ads and the paid
// impressions they earn. A network may send its notifications from any thread; whoever owns it
// calls Pump() once a frame on the main thread, and work handed to RunOnMainThread from another
// thread runs there.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game {

// How exact a paid value is, as the network names it.
enum class AdPrecision { Unknown, Estimated, PublisherProvided, Precise };
const char* AdPrecisionName(AdPrecision precision);

// One paid impression: `micros` millionths of a unit of `currency` (an ISO 4217 code).
struct AdValue {
  int64_t micros = 0;
  AdPrecision precision = AdPrecision::Unknown;
  std::string currency;
};

// Who served an ad: the class name of the mediation adapter that filled it.
struct AdResponseInfo {
  std::string adapterClassName;
};

// Notifications of one rewarded ad object. Every member may be left empty.
struct RewardedAdHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const std::string& message)> failedToShow;
  std::function<void(double amount, const std::string& type)> earnedReward;
  std::function<void()> closed;
  std::function<void(const AdValue&)> paid;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  // Loaded and not yet shown.
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual AdResponseInfo ResponseInfo() const = 0;
};

// Notifications of one presentation of an app-open ad.
struct AppOpenAdHandlers {
  std::function<void()> presented;
  std::function<void()> dismissed;
  std::function<void(const std::string& message)> failedToPresent;
  std::function<void()> impression;
  std::function<void(const AdValue&)> paid;
};

class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual void Show(AppOpenAdHandlers handlers) = 0;
  virtual AdResponseInfo ResponseInfo() const = 0;
};

class AdNetwork {
 public:
  using AppOpenLoaded =
      std::function<void(std::unique_ptr<AppOpenAd> ad, const std::string& error)>;

  AdNetwork() : mainThread_(std::this_thread::get_id()) {}
  virtual ~AdNetwork() = default;

  // Starts the network; `done` runs once it is ready to load ads.
  virtual void Initialize(std::function<void()> done) = 0;
  // Creates a rewarded ad object for `unitId` and starts loading it.
  virtual std::unique_ptr<RewardedAd> LoadRewardedAd(const std::string& unitId,
                                                     RewardedAdHandlers handlers) = 0;
  // Loads a portrait app-open ad; `done` gets the ad, or null and the network's message.
  virtual void LoadAppOpenAd(const std::string& unitId, AppOpenLoaded done) = 0;
  // The network's own name, as ad-revenue records call the mediation network.
  virtual std::string MediationNetwork() const = 0;

  // Runs `fn` on the main thread: at once when called there, else at the next Pump().
  void RunOnMainThread(std::function<void()> fn);
  // Main thread, once a frame: runs the work handed over from other threads, then Update().
  void Pump();

 protected:
  virtual void Update() {}

 private:
  std::thread::id mainThread_;
  std::mutex mutex_;
  std::vector<std::function<void()>> queued_;
  std::atomic<bool> anyQueued_{false};  // queued_ is not empty; written under mutex_
};

}  // namespace game
