#pragma once
// The sound rows of the game's data asset: which clip each SoundType plays. The shipped rows
// live in <assets>/sound_datas.json, a JSON array of objects
//   {"SoundName": "Tick_True", "AudioType": "Tick_True", "AudioClip": "Tick_True"}
// where AudioType is a SoundType name and AudioClip names a clip of the clip library
// (<assets>/sounds). Each SoundType occurs in at most one row.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/clip.hpp"
#include "game/audio/sound_type.hpp"

namespace engine {
class ClipLibrary;
}

namespace game {

struct SoundData {
  std::string SoundName;  // a label for people reading the rows
  SoundType AudioType = SoundType::Button_Click;
  std::string AudioClipName;  // the clip asked of the library
  engine::ClipRef AudioClip;  // null when the library has no clip of that name
};

class SoundDatas {
 public:
  // The shipped rows with the clips of engine::Audio::Clips(), read on first use and cached.
  static const std::vector<SoundData>& Instance();
  // Replaces the cached rows (tools and tests).
  static void Use(std::vector<SoundData> rows);
  // Drops the cached rows; the next Instance() reads the file again.
  static void Reset();

  // Reads the rows of a file; a missing or unreadable file gives no rows (logged).
  static std::vector<SoundData> Load(const std::filesystem::path& file, engine::ClipLibrary& clips);
  // The rows of a file's text; `source` names it in log lines. Bad rows and second rows for a
  // SoundType are logged and skipped.
  static std::vector<SoundData> Parse(const std::string& text, const std::string& source,
                                      engine::ClipLibrary& clips);
};

}  // namespace game
