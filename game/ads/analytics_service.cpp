/*
 * Turns analytics and attribution calls into JSON objects and appends each as one line to a local
 * log file. A logging method starts from a stamped object with the time and kind, adds its own
 * fields through the ToJson overloads, and hands the result to JsonLinesFile. That class opens its
 * file on the first append, counts the bytes in it and moves a full file aside before going on.
 */
#include "game/ads/analytics_service.hpp"

#include <chrono>
#include <ctime>

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"

namespace game {

nlohmann::ordered_json ToJson(const AnalyticsParams& params) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // A name that occurs twice keeps its first position but ends up with the last value.
  for (const auto& param : params)
    std::visit([&out, &name = param.first](const auto& v) { out[name] = v; }, param.second);
  return out;
}

nlohmann::ordered_json ToJson(const AttributionValues& values) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [k, v] : values) out[k] = v;
  return out;
}

nlohmann::ordered_json ToJson(const AdRevenueRecord& r) {
  return {{"monetization_network", r.monetizationNetwork},
          {"mediation_network", r.mediationNetwork},
          {"revenue", r.revenue},
          {"currency", r.currency},
          {"additional", ToJson(r.additional)}};
}

bool JsonLinesFile::Open() {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  // Append mode keeps the lines of earlier runs, and binary mode keeps a newline a single byte on
  // disk, so bytes_ matches the real file size.
  out_.open(path_, std::ios::app | std::ios::binary);
  if (!out_) {
    failed_ = true;
    engine::Log::Warning("Cannot open the event log " + path_.string() +
                         "; its events are not kept");
    return false;
  }
  bytes_ = std::filesystem::file_size(path_, ec);
  // On an error file_size returns the largest possible value, which must not be taken for a full
  // file.
  if (ec) bytes_ = 0;
  return true;
}

void JsonLinesFile::Rotate() {
  out_.close();
  std::filesystem::path older = path_;
  older += ".1";
  std::error_code ec;
  std::filesystem::rename(path_, older, ec);
  if (ec) std::filesystem::remove(path_, ec);  // a log is never worth a failed save
  bytes_ = 0;
  Open();
}

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
  if (failed_ || (!out_.is_open() && !Open())) return;
  // dump escapes line breaks inside strings, so a record stays on one line; invalid UTF-8 is
  // replaced, where the default handler would throw.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  // With a limit of 1048576 and 1048500 bytes in the file, a 76-byte line still fits and a 77-byte
  // line rotates first. An empty file takes a line of any length, since rotating it would gain
  // nothing.
  if (bytes_ > 0 && bytes_ + text.size() > maxBytes_) {
    Rotate();
    if (failed_) return;
  }
  out_ << text;
  out_.flush();
  bytes_ += text.size();
}

std::filesystem::path DataFolder() {
  engine::Prefs* prefs = engine::Prefs::Current();
  return prefs ? prefs->path().parent_path() : std::filesystem::path(".");
}

std::string LocalTimeText(std::chrono::system_clock::time_point time) {
  std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

namespace {
nlohmann::ordered_json Stamped(std::string kind) {
  return {{"time", LocalTimeText(std::chrono::system_clock::now())}, {"kind", std::move(kind)}};
}
std::filesystem::path OrDefault(const std::filesystem::path& file, const char* name) {
  return file.empty() ? DataFolder() / name : file;
}
}  // namespace

LocalAnalyticsService::LocalAnalyticsService(LocalAnalyticsSettings s)
    : status_(std::move(s.status)), file_(OrDefault(s.file, "analytics.jsonl")) {}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(const std::string&)> done) {
  // The callback runs before this method returns.
  if (done) done(status_);
}

void LocalAnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params) {
  nlohmann::ordered_json line = Stamped("event");
  line["name"] = name;
  line["params"] = ToJson(params);
  file_.Append(line);
}

LocalAttributionService::LocalAttributionService(LocalAttributionSettings s)
    : file_(OrDefault(s.file, "attribution.jsonl")) {}

void LocalAttributionService::TrackEvent(const std::string& name, const AttributionValues& values) {
  nlohmann::ordered_json line = Stamped("event");
  line["name"] = name;
  line["values"] = ToJson(values);
  file_.Append(line);
}

void LocalAttributionService::TrackAdRevenue(const AdRevenueRecord& record) {
  // Shares the file with TrackEvent; the kind tells the two apart.
  nlohmann::ordered_json line = Stamped("ad_revenue");
  line["record"] = ToJson(record);
  file_.Append(line);
}

}  // namespace game
