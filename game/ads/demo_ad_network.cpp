/*
 * Simulates an ad network with timers and a full-screen overlay. Initialize and the load methods
 * queue callbacks in pending_, which Update runs once their time has come. An ad object handed to
 * the game holds a state that its Show passes to ShowRewarded or ShowAppOpen, which refuse it or
 * open the overlay. While the overlay is up the game clock is stopped and Update drives the reward
 * countdown; Close takes the overlay down, restores the clock and tells the ad's handlers.
 */
#include "game/ads/demo_ad_network.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/localize.hpp"
#include "game/localization/on_language_changed.hpp"
#include "game/ui/simple_popup.hpp"

namespace game {

using engine::Color;
using engine::Vec2;
namespace ui = engine::ui;

// Shared by the ad object, the pending load callback and, while on screen, the network, so the
// handlers stay alive even if the game drops the ad object early.
struct DemoAdNetwork::RewardedState {
  RewardedAdHandlers handlers;
  bool loaded = false;
};

struct DemoAdNetwork::AppOpenState {
  AppOpenAdHandlers handlers;
  // Set when the ad goes on screen and never cleared, so an app-open ad can be shown once.
  bool shown = false;
};

namespace {

class DemoRewardedAd : public RewardedAd {
 public:
  DemoRewardedAd(DemoAdNetwork& network, std::shared_ptr<DemoAdNetwork::RewardedState> state,
                 std::string adapter)
      : network_(network), state_(std::move(state)), adapter_(std::move(adapter)) {}
  bool IsLoaded() const override { return state_->loaded; }
  void Show() override { network_.ShowRewarded(state_); }
  AdResponseInfo ResponseInfo() const override { return {adapter_}; }

 private:
  DemoAdNetwork& network_;
  std::shared_ptr<DemoAdNetwork::RewardedState> state_;
  std::string adapter_;
};

class DemoAppOpenAd : public AppOpenAd {
 public:
  DemoAppOpenAd(DemoAdNetwork& network, std::string adapter)
      : network_(network),
        state_(std::make_shared<DemoAdNetwork::AppOpenState>()),
        adapter_(std::move(adapter)) {}
  void Show(AppOpenAdHandlers handlers) override {
    state_->handlers = std::move(handlers);
    network_.ShowAppOpen(state_);
  }
  AdResponseInfo ResponseInfo() const override { return {adapter_}; }

 private:
  DemoAdNetwork& network_;
  std::shared_ptr<DemoAdNetwork::AppOpenState> state_;
  std::string adapter_;
};

template <class F, class... A>
void Notify(const F& handler, A&&... args) {
  if (handler) handler(std::forward<A>(args)...);
}

ui::Text& AddText(engine::World& w, engine::Entity& parent, const char* name, ui::RectSettings rect,
                  std::string text, float size, Color color) {
  engine::Entity& e = w.Create(name, &parent.transform());
  e.Add<ui::Rect>(rect);
  auto& label =
      e.Add<ui::Text>(ui::TextSettings{.text = std::move(text), .size = size, .color = color});
  ApplyLanguageFont(label, false);
  return label;
}

std::string Say(StringKey key) { return Localize::GetString(key); }

}  // namespace

DemoAdNetwork::DemoAdNetwork(engine::World& world, DemoAdNetworkSettings s)
    : world_(world), settings_(std::move(s)) {}

DemoAdNetwork::~DemoAdNetwork() {
  // The overlay's close button calls back into this object, so the overlay must not outlive it.
  if (engine::Entity* e = overlay_.Get()) world_.Destroy(*e);
}

AdValue DemoAdNetwork::ImpressionValue() const {
  return {settings_.impressionMicros, settings_.impressionPrecision, settings_.impressionCurrency};
}

// Scaled time would stand still while an ad pauses the game, and the reward would never come due.
double DemoAdNetwork::Now() const { return world_.clock.unscaledTime; }

void DemoAdNetwork::After(double seconds, std::function<void()> fn) {
  pending_.push_back({Now() + seconds, std::move(fn)});
}

// Due callbacks are moved out of pending_ before the first one runs, because a callback may call
// After and so change the vector during the walk. Whatever it queues waits for the next Update,
// even with no delay. Callbacks due in the same frame run in the order they were queued, not by
// due time.
void DemoAdNetwork::Update() {
  double now = Now();
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) p.fn();
  UpdateCountdown();
}

void DemoAdNetwork::Initialize(std::function<void()> done) {
  After(settings_.initSeconds, std::move(done));
}

std::string DemoAdNetwork::LoadFailure(const std::string& unitId) const {
  // The unit id is checked first, so a missing id is reported as such even when the network is
  // told to fail.
  if (unitId.empty()) return "No ad unit id is configured";
  if (settings_.fail) return kNoFill;
  return "";
}

std::unique_ptr<RewardedAd> DemoAdNetwork::LoadRewardedAd(const std::string& unitId,
                                                          RewardedAdHandlers handlers) {
  auto state = std::make_shared<RewardedState>();
  state->handlers = std::move(handlers);
  // Decided now, not when the delay ends, so a SetFail in between does not touch a load already
  // under way.
  std::string failure = LoadFailure(unitId);
  After(settings_.loadSeconds, [state, failure] {
    if (!failure.empty()) return Notify(state->handlers.failedToLoad, failure);
    state->loaded = true;
    Notify(state->handlers.loaded);
  });
  return std::make_unique<DemoRewardedAd>(*this, state, settings_.adapterClassName);
}

void DemoAdNetwork::LoadAppOpenAd(const std::string& unitId, AppOpenLoaded done) {
  std::string failure = LoadFailure(unitId);
  After(settings_.loadSeconds, [this, failure, done = std::move(done)] {
    if (!done) return;
    if (!failure.empty()) return done(nullptr, failure);
    done(std::make_unique<DemoAppOpenAd>(*this, settings_.adapterClassName), "");
  });
}

bool DemoAdNetwork::showing() const { return bool(overlay_); }

void DemoAdNetwork::ShowRewarded(const std::shared_ptr<RewardedState>& ad) {
  if (!ad->loaded) return Notify(ad->handlers.failedToShow, std::string("The ad is not loaded"));
  // This refusal leaves loaded set, so the ad can still be shown once the other one is closed.
  if (showing()) return Notify(ad->handlers.failedToShow, std::string("Another ad is on screen"));
  ad->loaded = false;
  // The reward fields are set before OpenOverlay, which ends by calling UpdateCountdown and needs
  // them for the first text.
  showingRewarded_ = ad;
  rewardAt_ = Now() + settings_.rewardSeconds;
  rewardSent_ = false;
  OpenOverlay(true);
  Notify(ad->handlers.opening);
  Notify(ad->handlers.paid, ImpressionValue());
}

void DemoAdNetwork::ShowAppOpen(const std::shared_ptr<AppOpenState>& ad) {
  if (ad->shown)
    return Notify(ad->handlers.failedToPresent, std::string("The ad was already shown"));
  if (showing())
    return Notify(ad->handlers.failedToPresent, std::string("Another ad is on screen"));
  ad->shown = true;
  showingAppOpen_ = ad;
  OpenOverlay(false);
  Notify(ad->handlers.presented);
  Notify(ad->handlers.impression);
  Notify(ad->handlers.paid, ImpressionValue());
}

void DemoAdNetwork::UpdateCountdown() {
  if (!showingRewarded_ || rewardSent_) return;
  double left = rewardAt_ - Now();
  // Rounding up shows 5 with 4.2 seconds left and 1 with 0.3 left, so the text never reads 0
  // before the reward.
  if (left > 1e-9) {
    if (ui::Text* t = countdown_.Get())
      t->text = FormatText(Say(StringKey::Ad_Reward_In),
                           std::to_string(static_cast<int>(std::ceil(left))));
    return;
  }
  // Set before the handler runs, so neither later frames nor a nested call can pay the reward
  // twice.
  rewardSent_ = true;
  if (ui::Text* t = countdown_.Get()) t->text = Say(StringKey::Ad_Reward_Earned);
  // The local copy keeps the state alive if the reward handler calls Close, which clears
  // showingRewarded_.
  auto ad = showingRewarded_;
  Notify(ad->handlers.earnedReward, settings_.rewardAmount, settings_.rewardType);
}

void DemoAdNetwork::Close() {
  if (!showing()) return;
  world_.Destroy(*overlay_.Get());
  overlay_.Reset();
  // Only a clock that is still stopped is restored; a scale set by other code while the ad was up
  // is kept.
  if (world_.clock.scale == 0) world_.clock.scale = pausedScale_;
  // Both states are taken out before any handler runs, so a closed or dismissed handler can show
  // the next ad at once. Closing before the reward time reports closed without earnedReward.
  auto rewarded = std::move(showingRewarded_);
  auto appOpen = std::move(showingAppOpen_);
  showingRewarded_.reset();
  showingAppOpen_.reset();
  if (rewarded) Notify(rewarded->handlers.closed);
  if (appOpen) Notify(appOpen->handlers.dismissed);
}

void DemoAdNetwork::OpenOverlay(bool rewarded) {
  engine::World& w = world_;
  engine::Entity& root = w.Create(kOverlayName);
  root.KeepAlive();
  root.Add<ui::Canvas>(ui::CanvasSettings{.sortingOrder = 1000});
  engine::Entity& back = w.Create("DemoAdBackground", &root.transform());
  back.Add<ui::Rect>(ui::Stretch());
  back.Add<ui::Image>(ui::Image::Panel(Color{0.07f, 0.08f, 0.14f, 0.97f}, 0));

  engine::Entity& card = w.Create("DemoAdCard", &back.transform());
  card.Add<ui::Rect>(ui::At({0.5f, 0.5f}, {0, 40}, {600, 760}));
  ui::PanelStyle style{.gradient = engine::Gradient{.from = Color{0.99f, 0.76f, 0.33f, 1},
                                                    .to = Color{0.93f, 0.36f, 0.47f, 1}}};
  card.Add<ui::Image>(ui::Image::Panel(Color{1, 1, 1, 1}, 36, style));
  AddText(w, card, "DemoAdBadge", ui::At({0, 1}, {70, -40}, {100, 44}), Say(StringKey::Ad_Badge),
          28, Color{1, 1, 1, 0.9f});
  engine::Entity& art = w.Create("DemoAdArt", &card.transform());
  art.Add<ui::Rect>(ui::At({0.5f, 0.5f}, {0, 120}, {260, 260}));
  art.Add<ui::Image>(ui::ImageSettings{.sprite = engine::Sprite::Emoji(rewarded ? "🎁" : "☀️"),
                                       .preserveAspect = true,
                                       .raycastTarget = false});
  AddText(w, card, "DemoAdTitle", ui::At({0.5f, 0.5f}, {0, -80}, {540, 120}),
          Say(rewarded ? StringKey::Ad_Video_Title : StringKey::Ad_Welcome_Back), 52,
          Color{1, 1, 1, 1});
  ui::Text& note =
      AddText(w, card, "DemoAdCountdown", ui::At({0.5f, 0.5f}, {0, -220}, {540, 120}),
              rewarded ? "" : Say(StringKey::Ad_Sample_Note), 34, Color{1, 1, 1, 0.95f});
  countdown_ = rewarded ? &note : nullptr;

  engine::Entity& close = w.Create(kCloseName, &back.transform());
  close.Add<ui::Rect>(ui::At({1, 1}, {-80, -80}, {104, 104}));
  close.Add<ui::Image>(ui::Image::Panel(Color{1, 1, 1, 0.92f}, 52));
  close.Add<ui::Button>().onClick.Add([this] { Close(); });
  AddText(w, close, "DemoAdCloseLabel", ui::Stretch(), "X", 48, Color{0.1f, 0.1f, 0.15f, 1});

  overlay_ = &root;
  // If the game was already paused, 0 is saved here and Close leaves it paused.
  pausedScale_ = w.clock.scale;
  w.clock.scale = 0;
  // Fills the countdown label at once instead of leaving it blank until the next Update.
  UpdateCountdown();
}

}  // namespace game
