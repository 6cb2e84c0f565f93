#pragma once
// The whole game on a headless platform with a fresh data folder of its own, as the program
// starts it. Shared by the test fixtures and the benchmarks (no test framework needed).
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/prefs.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/driver.hpp"
#include "engine/platform/headless_platform.hpp"
#include "game/core/boot.hpp"

namespace gamesupport {

// A data folder unique to this process and call, emptied first.
inline std::filesystem::path FreshDataDir(const std::string& tag) {
  static int serial = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("qq-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
  std::filesystem::remove_all(dir);
  return dir;
}

struct GameSession {
  explicit GameSession(const std::string& tag, std::string language = "en")
      : dir(FreshDataDir(tag)),
        platform({.language = std::move(language)}),
        prefs({.dir = dir}),
        world({.platform = &platform}),
        driver(world, platform) {
    engine::Prefs::SetCurrent(&prefs);
  }
  ~GameSession() {
    engine::Prefs::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
  }
  GameSession(const GameSession&) = delete;

  // Starts the game and plays until the first level's scene is on screen; the frames it took.
  int StartToFirstLevel() {
    game::StartGame(world);
    int frames = 0;
    while (world.scenes().current().index < 2 && frames < 600) {
      driver.Frames(1);
      ++frames;
    }
    return frames;
  }

  std::filesystem::path dir;
  engine::HeadlessPlatform platform;
  engine::Prefs prefs;
  engine::World world;
  engine::Driver driver;
};

}  // namespace gamesupport
