// The reporting half of AdsController: analytics readiness, play-time milestones, the stored
// counters and paid impressions.
#include <algorithm>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/core/game_events.hpp"

namespace game {
namespace {

// Holds seconds, despite the name. These keys are in players' saved data, so renaming one restarts
// its count at 0.
constexpr const char* kPlayTimeKey = "D0_Time_Minutes";
constexpr const char* kOpenCountKey = "Play_App_Times";
constexpr const char* kRewardedCountKey = "Ads_Rewarded";

int StoredInt(const char* key) {
  engine::Prefs* prefs = engine::Prefs::Current();
  return prefs ? prefs->GetInt(key, 0) : 0;
}

// One more, except at the top of the range, where a counter stays.
int PlusOne(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }

// Saves at once, so a count survives the process being killed. Without a store the value is
// dropped.
void StoreInt(const std::string& key, int value) {
  if (engine::Prefs* prefs = engine::Prefs::Current()) {
    prefs->SetInt(key, value);
    prefs->Save();
  }
}

}  // namespace

void AdsController::OnAnalyticsStatus(const std::string& status) {
  if (status != "available") {
    engine::Log::Error("Could not resolve all analytics dependencies: " + status);
    return;
  }
  engine::Log::Info("Analytics dependencies are available");
  // Set before LogOpenApp(), because SendAnalytics() drops events while it is false.
  analyticsInitDone_ = true;
  LogOpenApp();
}

void AdsController::SendAnalytics(const std::string& name, const AnalyticsParams& params) {
  // Events sent too early are dropped, not queued, and are not emitted as game events either.
  if (!analyticsInitDone_) return;
  analytics_->LogEvent(name, params);
  GameEvents::Emit("analytics",
                   {{"name", name}, {"params", ToJson(params)}, {"service", "analytics"}});
}

void AdsController::SendAttribution(const std::string& name, const AttributionValues& values) {
  attribution_->TrackEvent(name, values);
  GameEvents::Emit("analytics",
                   {{"name", name}, {"params", ToJson(values)}, {"service", "attribution"}});
}

void AdsController::LogEventComplete(int level) {
  SendAnalytics("Level_Complete", {{"level", int64_t{level}}});
  SendAttribution("Level_Complete", {{"level", std::to_string(level)}});
}

void AdsController::LogEventReplay(int level, int hint) {
  SendAnalytics("Replay_Level", {{"level", int64_t{level}}, {"hint", int64_t{hint}}});
  SendAttribution("Replay_Level", {{"level", std::to_string(level)}});
}

void AdsController::LogEventOpenFromNotification(const std::string& chanel) {
  SendAnalytics("Open_From_Notification", {{"chanel", chanel}, {"time", LocalTimeText(Now())}});
}

// The level is part of the event name: 4 sends "Level_Up_4" with the parameter "Level_Up_4" = 4,
// while attribution gets the name as its own value.
void AdsController::LogLevelUp(int level) {
  std::string name = "Level_Up_" + std::to_string(level);
  SendAnalytics(name, {{name, int64_t{level}}});
  SendAttribution(name, {{name, name}});
}

// The new count is stored first and compared for equality, so a milestone fires on the one reward
// that reaches it. The third reward sends "Rewarded_3" to analytics and "Rewarded_33" to
// attribution, whose name has the count appended.
void AdsController::LogShow_10Ads_Rewarded() {
  int count = PlusOne(StoredInt(kRewardedCountKey));
  StoreInt(kRewardedCountKey, count);
  for (int milestone : {3, 5}) {
    if (count != milestone) continue;
    std::string name = "Rewarded_" + std::to_string(milestone);
    SendAnalytics(name, {{name, int64_t{milestone}}});
    SendAttribution(name + std::to_string(count), {{name, std::to_string(milestone)}});
  }
}

// Relies on StartPlayTime() having counted this run already: on the second run the stored count is
// 2, so "Play_2_Times" goes out.
void AdsController::LogOpenApp() {
  int opens = StoredInt(kOpenCountKey);
  for (int milestone : {3, 2}) {
    if (opens != milestone) continue;
    std::string name = "Play_" + std::to_string(milestone) + "_Times";
    SendAnalytics(name, {{name, int64_t{milestone}}});
    SendAttribution(name, {{name, std::to_string(milestone)}});
  }
}

// The event name is also the key of its stored flag. Without a store nothing is sent, since a
// repeat could not be prevented; the flag is written before sending.
void AdsController::ReportMilestoneOnce(const std::string& name) {
  engine::Prefs* prefs = engine::Prefs::Current();
  if (!prefs || prefs->GetInt(name, 0) != 0) return;
  StoreInt(name, 1);
  SendAnalytics(name, {{name, name}});
  SendAttribution(name, {{name, name}});
}

void AdsController::Log_D0_Time_Minutes(int seconds) {
  // Waits for analytics, because ReportMilestoneOnce() would otherwise set the flag while the
  // analytics event was dropped. Milestones passed meanwhile are caught up: a first look at 950
  // seconds reports 8, 10 and 15 minutes together.
  if (seconds < 480 || !analyticsInitDone_ || seconds == milestonesCheckedAt_) return;
  milestonesCheckedAt_ = seconds;  // the stored flags are read once a second, not every frame
  ReportMilestoneOnce("D0_8_Minutes");
  if (seconds >= 600) ReportMilestoneOnce("D0_10_Minutes");
  if (seconds >= 900) ReportMilestoneOnce("D0_15_Minutes");
  if (seconds >= 1800) ReportMilestoneOnce("D0_30_Minutes");
}

// Every run counts as one opening of the game, before the open-count events are looked at.
void AdsController::StartPlayTime() {
  currentDate_ = Now();
  timeGamePlay_ = StoredInt(kPlayTimeKey);
  StoreInt(kOpenCountKey, PlusOne(StoredInt(kOpenCountKey)));
}

void AdsController::StorePlayTime() { StoreInt(kPlayTimeKey, timeGamePlay_); }

void AdsController::OnApplicationPause(bool /*paused*/) {
  // The date and the stored count must move together, as UpdatePlayTime() adds the time since this
  // date to the stored count. With 100 stored and 20 seconds played, 120 is stored and counting
  // restarts from now. On return the date moves again, so time in the background is left out.
  currentDate_ = Now();
  StorePlayTime();
}

void AdsController::UpdatePlayTime() {
  // The stored count is read again only when the store changed (it is looked at every frame).
  engine::Prefs* prefs = engine::Prefs::Current();
  uint64_t version = prefs ? prefs->version() : 0;
  // The store pointer is compared too, since a different store could carry the same version
  // number.
  if (prefs != playTimeStore_ || version != playTimeStoreVersion_) {
    playTimeStored_ = StoredInt(kPlayTimeKey);
    playTimeStore_ = prefs;
    playTimeStoreVersion_ = version;
  }
  int stored = playTimeStored_;
  // Past the cap of 86400 seconds (one day) the count stands still and no more milestones are
  // looked at.
  if (stored > kPlayTimeCap || timeGamePlay_ > kPlayTimeCap) return;
  auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(Now() - currentDate_).count();
  // A clock set back counts nothing; one set far ahead cannot overflow the count.
  elapsed = std::clamp<long long>(elapsed, 0, kPlayTimeCap + 1);
  // Cannot overflow: stored is at most 86400 here and elapsed at most 86401, so the sum stays
  // within 172801.
  timeGamePlay_ = stored + static_cast<int>(elapsed);
  Log_D0_Time_Minutes(timeGamePlay_);
}

// Reports one impression twice: analytics gets the raw micros, attribution a record in whole
// currency units, so 1500000 micros become 1.5. The analytics half is dropped until that service
// is ready; the revenue record is sent regardless.
void AdsController::HandlePaidEvent(const AdValue& value, const AdResponseInfo& info,
                                    const std::string& adUnit) {
  SendAnalytics("paid_ad_impression", {{"valuemicros", int64_t{value.micros}},
                                       {"precision", std::string(AdPrecisionName(value.precision))},
                                       {"adunitid", adUnit},
                                       {"network", info.adapterClassName}});
  AdRevenueRecord record{.monetizationNetwork = info.adapterClassName,
                         .mediationNetwork = network_->MediationNetwork(),
                         .revenue = static_cast<double>(value.micros) / 1'000'000.0,
                         .currency = value.currency,
                         .additional = {}};
  attribution_->TrackAdRevenue(record);
  GameEvents::Emit(
      "analytics",
      {{"name", "ad_revenue"}, {"params", ToJson(record)}, {"service", "attribution"}});
}

}  // namespace game
