#pragma once
// The ad network of the desktop build: ads "load" after a short delay and show as a full-screen
// sample over the game, with a countdown to the reward and a close button. It can be told to
// fail every load (no fill), so the game's handling of missing ads can be seen and tested.
// While a sample ad is on screen the game clock is paused; the delays and the countdown run on
// unscaled time.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "game/ads/ad_network.hpp"

namespace engine {
class World;
class Entity;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

struct DemoAdNetworkSettings {
  double initSeconds = 0.1;
  double loadSeconds = 1.0;
  double rewardSeconds = 5.0;  // watched this long, the rewarded video pays
  double rewardAmount = 1;
  std::string rewardType = "Hint";
  int64_t impressionMicros = 1850;  // what each impression earns
  AdPrecision impressionPrecision = AdPrecision::Estimated;
  std::string impressionCurrency = "USD";
  std::string adapterClassName = "DemoAdapter";
  bool fail = false;
};

class DemoAdNetwork : public AdNetwork {
 public:
  // Names of the overlay's objects, for scripts and tests.
  static constexpr const char* kOverlayName = "DemoAd";
  static constexpr const char* kCloseName = "DemoAdClose";
  static constexpr const char* kNoFill = "No fill: the demo network was told to fail";

  explicit DemoAdNetwork(engine::World& world, DemoAdNetworkSettings s = {});
  ~DemoAdNetwork() override;

  void Initialize(std::function<void()> done) override;
  std::unique_ptr<RewardedAd> LoadRewardedAd(const std::string& unitId,
                                             RewardedAdHandlers handlers) override;
  void LoadAppOpenAd(const std::string& unitId, AppOpenLoaded done) override;
  std::string MediationNetwork() const override { return "demo"; }

  // Loads from now on fail (true) or fill (false).
  void SetFail(bool fail) { settings_.fail = fail; }
  bool failing() const { return settings_.fail; }
  bool showing() const;
  // Closes the ad on screen, as its close button does.
  void Close();

  struct RewardedState;
  struct AppOpenState;
  void ShowRewarded(const std::shared_ptr<RewardedState>& ad);
  void ShowAppOpen(const std::shared_ptr<AppOpenState>& ad);

 protected:
  void Update() override;

 private:
  struct Pending {
    double due;
    std::function<void()> fn;
  };
  double Now() const;
  AdValue ImpressionValue() const;
  void After(double seconds, std::function<void()> fn);
  std::string LoadFailure(const std::string& unitId) const;
  void OpenOverlay(bool rewarded);
  void UpdateCountdown();

  engine::World& world_;
  DemoAdNetworkSettings settings_;
  std::vector<Pending> pending_;
  engine::Ref<engine::Entity> overlay_;
  engine::Ref<engine::ui::Text> countdown_;
  std::shared_ptr<RewardedState> showingRewarded_;
  std::shared_ptr<AppOpenState> showingAppOpen_;
  double rewardAt_ = 0;
  bool rewardSent_ = false;
  double pausedScale_ = 1;
};

}  // namespace game
