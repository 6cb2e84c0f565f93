#pragma once
// Settings read once at start: the logging switches and the frame rate. The shipped values live
// in assets/GameSetting.json; a missing or unreadable file keeps the defaults (logged).
namespace engine {
class World;
}

namespace game {

struct GameSetting {
  bool TestOnDevice = true;
  bool TestOnEditor = true;
  bool EnableLog = false;
  int TargetFrameRate = 60;

  // Loaded on first use and cached.
  static GameSetting& Instance();
  // Applies the frame rate, the log switch and multi-touch to the running engine.
  void Init(engine::World& world);
};

}  // namespace game
