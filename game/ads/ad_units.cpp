/*
 * Turns the JSON settings file into an AdUnits record without throwing on bad JSON. The root is
 * checked first, then the test switch, then each identifier on its own, so one bad entry costs
 * just its own field.
 */
#include "game/ads/ad_units.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/audio/asset_folder.hpp"
#include "engine/core/log.hpp"

namespace game {
namespace {

// Leaves the field at its default when the key is absent or not a string, and logs which key in
// which file was at fault.
void Read(const nlohmann::json& j, const char* key, std::string& field,
          const std::filesystem::path& file) {
  auto it = j.find(key);
  if (it == j.end()) {
    engine::Log::Warning(file.string() + ": no ad unit \"" + key + "\"");
  } else if (!it->is_string()) {
    engine::Log::Warning(file.string() + ": ad unit \"" + key + "\" is not a string");
  } else {
    field = it->get<std::string>();
  }
}

}  // namespace

std::filesystem::path DefaultAdUnitsFile() { return engine::AssetsFolder() / "ads.json"; }

AdUnits LoadAdUnits(const std::filesystem::path& file) {
  AdUnits u;
  std::ifstream in(file);
  // With exceptions off, bad JSON gives a discarded value and an unopened file gives null. Neither
  // is an object, so the check below covers both.
  nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!j.is_object()) {
    engine::Log::Error("Cannot read the ad units from " + file.string() + "; no ad can be loaded");
    return u;
  }
  // Without a boolean here the default true stays, and ChooseUnits() takes the test identifiers.
  if (auto it = j.find("IsTestAds"); it != j.end() && it->is_boolean())
    u.IsTestAds = it->get<bool>();
  std::pair<const char*, std::string*> fields[] = {
      {"AppIdTest", &u.AppIdTest},
      {"BannerIdTest", &u.BannerIdTest},
      {"InterstitialIdTest", &u.InterstitialIdTest},
      {"RewardVideoIdTest", &u.RewardVideoIdTest},
      {"OpenAppIdTest", &u.OpenAppIdTest},
      {"AppIdAndroid", &u.AppIdAndroid},
      {"BannerIdAndroid", &u.BannerIdAndroid},
      {"InterstitialIdAndroid", &u.InterstitialIdAndroid},
      {"RewardVideoIdAndroid", &u.RewardVideoIdAndroid},
      {"OpenAppIdAndroid", &u.OpenAppIdAndroid},
      {"AppIdIos", &u.AppIdIos},
      {"BannerIdIos", &u.BannerIdIos},
      {"InterstitialIdIos", &u.InterstitialIdIos},
      {"RewardVideoIdIos", &u.RewardVideoIdIos},
      {"OpenAppIdIos", &u.OpenAppIdIos},
  };
  for (auto& [key, field] : fields) Read(j, key, *field, file);
  return u;
}

}  // namespace game
