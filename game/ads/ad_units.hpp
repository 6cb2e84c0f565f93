#pragma once
// Ad unit identifiers, read from the settings file assets/ads.json (keys named as the fields).
// They are build settings, never part of the code.
#include <filesystem>
#include <string>

namespace game {

struct AdUnits {
  bool IsTestAds = true;
  std::string AppIdTest, BannerIdTest, InterstitialIdTest, RewardVideoIdTest, OpenAppIdTest;
  std::string AppIdAndroid, BannerIdAndroid, InterstitialIdAndroid, RewardVideoIdAndroid,
      OpenAppIdAndroid;
  std::string AppIdIos, BannerIdIos, InterstitialIdIos, RewardVideoIdIos, OpenAppIdIos;
};

// Reads the file; a missing or bad file, or a value of the wrong type, is logged and leaves
// those fields empty (loads for an empty unit then fail with a clear message).
AdUnits LoadAdUnits(const std::filesystem::path& file);
// <assets>/ads.json.
std::filesystem::path DefaultAdUnitsFile();

}  // namespace game
