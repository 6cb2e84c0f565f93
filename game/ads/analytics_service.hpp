#pragma once
// The two reporting services the game sends to: an analytics service (named events with integer
// or text parameters) and an attribution service (named events with text values, and ad-revenue
// records). The defaults append every event as one JSON line to a local file in the data folder
// (analytics.jsonl, attribution.jsonl), so a run can be inspected without any outside service.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

using AnalyticsValue = std::variant<int64_t, std::string>;
// Parameters in the order they are sent.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;
using AttributionValues = std::map<std::string, std::string>;

struct AdRevenueRecord {
  std::string monetizationNetwork;
  std::string mediationNetwork;
  double revenue = 0;  // currency units
  std::string currency;
  AttributionValues additional;
};

nlohmann::ordered_json ToJson(const AnalyticsParams& params);
nlohmann::ordered_json ToJson(const AttributionValues& values);
nlohmann::ordered_json ToJson(const AdRevenueRecord& record);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Checks what the service needs; `done` gets "available" when it can send events, or the
  // status that stops it.
  virtual void CheckAndFixDependencies(std::function<void(const std::string& status)> done) = 0;
  virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void TrackEvent(const std::string& name, const AttributionValues& values) = 0;
  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

// Appends JSON lines to a file, flushing each; a file that cannot be opened is reported to the
// log once and its lines are dropped. A file that reaches `maxBytes` becomes <file>.1 (replacing
// the older one) and a new file starts, so the logs never hold more than twice that.
class JsonLinesFile {
 public:
  static constexpr std::uintmax_t kMaxBytes = 1 << 20;
  explicit JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes = kMaxBytes)
      : path_(std::move(path)), maxBytes_(maxBytes) {}
  void Append(const nlohmann::ordered_json& line);
  const std::filesystem::path& path() const { return path_; }

 private:
  bool Open();
  void Rotate();
  std::filesystem::path path_;
  std::uintmax_t maxBytes_;
  std::uintmax_t bytes_ = 0;  // in the current file
  std::ofstream out_;
  bool failed_ = false;
};

// The data folder: where the stored settings live, or the working folder without a store.
std::filesystem::path DataFolder();
// Local time as "YYYY-MM-DD HH:MM:SS".
std::string LocalTimeText(std::chrono::system_clock::time_point time);

struct LocalAnalyticsSettings {
  std::filesystem::path file;  // empty: <data folder>/analytics.jsonl
  std::string status = "available";
};

class LocalAnalyticsService : public AnalyticsService {
 public:
  explicit LocalAnalyticsService(LocalAnalyticsSettings s = {});
  void CheckAndFixDependencies(std::function<void(const std::string&)> done) override;
  void LogEvent(const std::string& name, const AnalyticsParams& params) override;

 private:
  std::string status_;
  JsonLinesFile file_;
};

struct LocalAttributionSettings {
  std::filesystem::path file;  // empty: <data folder>/attribution.jsonl
};

class LocalAttributionService : public AttributionService {
 public:
  explicit LocalAttributionService(LocalAttributionSettings s = {});
  void TrackEvent(const std::string& name, const AttributionValues& values) override;
  void TrackAdRevenue(const AdRevenueRecord& record) override;

 private:
  JsonLinesFile file_;
};

}  // namespace game
