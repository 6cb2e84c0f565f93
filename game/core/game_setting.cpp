/*
 * Reads the settings file into one shared object and pushes its values into the running engine.
 * Loading only fills the fields; the engine sees them when Init runs.
 */
#include "game/core/game_setting.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform.hpp"
#include "game/localization/game_datas.hpp"

namespace game {

GameSetting& GameSetting::Instance() {
  static GameSetting setting = [] {
    GameSetting s;
    auto path = AssetsDirectory() / "GameSetting.json";
    std::ifstream in(path);
    if (!in) {
      engine::Log::Warning("GameSetting: " + path.string() + " not found; using defaults");
      return s;
    }
    // Parsing with exceptions off turns malformed text into a discarded value, which is not an
    // object, so it takes the same branch as a file holding an array.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
      engine::Log::Error("GameSetting: " + path.string() + " is not a JSON object; using defaults");
      return s;
    }
    // A key absent from the file keeps the default already in s.
    s.TestOnDevice = j.value("TestOnDevice", s.TestOnDevice);
    s.TestOnEditor = j.value("TestOnEditor", s.TestOnEditor);
    s.EnableLog = j.value("EnableLog", s.EnableLog);
    s.TargetFrameRate = j.value("TargetFrameRate", s.TargetFrameRate);
    return s;
  }();
  return setting;
}

void GameSetting::Init(engine::World& world) {
  if (auto* p = world.platform()) p->SetTargetFrameRate(TargetFrameRate);
  world.clock.targetFrameRate = TargetFrameRate;
  engine::Log::SetEnabled(TestOnDevice || TestOnEditor || EnableLog);
  world.Get<engine::Input>().SetMultiTouch(true);
}

}  // namespace game
