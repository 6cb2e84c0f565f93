/*
 * Loads the table of sound rows from a JSON file and keeps it in one process-wide cache. Instance
 * fills the cache on first use through Load and Parse, while Use puts in a ready table and Reset
 * empties the cache so that the next Instance loads again. Bad rows are logged and left out
 * without stopping the rest.
 */
#include "game/audio/sound_data.hpp"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/audio/asset_folder.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/core/log.hpp"

namespace game {
namespace {

// A null pointer means not loaded yet. A failed load stores an empty table instead, so the file is
// not tried again on each Instance call.
std::unique_ptr<std::vector<SoundData>>& Cache() {
  static std::unique_ptr<std::vector<SoundData>> cache;
  return cache;
}

std::string StringMember(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The returned reference lasts only until the next Use or Reset.
const std::vector<SoundData>& SoundDatas::Instance() {
  if (!Cache()) Use(Load(engine::AssetsFolder() / "sound_datas.json", engine::Audio::Clips()));
  return *Cache();
}

void SoundDatas::Use(std::vector<SoundData> rows) {
  Cache() = std::make_unique<std::vector<SoundData>>(std::move(rows));
}

void SoundDatas::Reset() { Cache().reset(); }

std::vector<SoundData> SoundDatas::Load(const std::filesystem::path& file,
                                        engine::ClipLibrary& clips) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log::Error("SoundDatas: cannot open " + file.string() + "; no sound will play");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string(), clips);
}

std::vector<SoundData> SoundDatas::Parse(const std::string& text, const std::string& source,
                                         engine::ClipLibrary& clips) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an array and
  // so ends in the error below.
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_array()) {
    engine::Log::Error("SoundDatas: " + source + " is not a JSON array of sound rows");
    return {};
  }
  std::vector<SoundData> rows;
  std::set<SoundType> seen;
  for (size_t i = 0; i < parsed.size(); ++i) {
    const auto& row = parsed[i];
    std::string where = "SoundDatas: " + source + " row " + std::to_string(i + 1);
    auto type = row.is_object() ? SoundTypeFromName(StringMember(row, "AudioType")) : std::nullopt;
    if (!type) {
      engine::Log::Error(where + " has no known AudioType; skipped");
      continue;
    }
    // The first row for a type wins.
    if (!seen.insert(*type).second) {
      engine::Log::Error(where + ": " + SoundTypeName(*type) + " already has a row; skipped");
      continue;
    }
    SoundData data{.SoundName = StringMember(row, "SoundName"),
                   .AudioType = *type,
                   .AudioClipName = StringMember(row, "AudioClip")};
    // A row without a clip name is kept, with AudioClip left at its default.
    if (!data.AudioClipName.empty()) data.AudioClip = clips.Get(data.AudioClipName);
    rows.push_back(std::move(data));
  }
  return rows;
}

}  // namespace game
