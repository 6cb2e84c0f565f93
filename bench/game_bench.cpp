// The game's budgets: start-up to the first level, a level switch, and a frame of a level.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/prefs.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/driver.hpp"
#include "game/core/boot.hpp"
#include "game/core/game_controller.hpp"

namespace {

struct Game {
  explicit Game(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / ("qq-bench-" + name)),
        prefs(Fresh(dir)),
        world({.platform = &platform}),
        driver(world, platform) {
    engine::Prefs::SetCurrent(&prefs);
    game::StartGame(world);
  }
  ~Game() {
    engine::Prefs::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
  }
  static engine::PrefsSettings Fresh(const std::filesystem::path& d) {
    std::filesystem::remove_all(d);
    return {.dir = d};
  }
  // Frames until the first level's scene is on screen.
  int RunToFirstLevel() {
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

// Wall time of the frames from start to the first level (the loading scene's own timer included,
// as the player sees it).
void BM_StartupToFirstLevel(benchmark::State& state) {
  for (auto _ : state) {
    Game g("startup");
    benchmark::DoNotOptimize(g.RunToFirstLevel());
  }
}
BENCHMARK(BM_StartupToFirstLevel)->Unit(benchmark::kMillisecond);

// A level switch: the scene build and its first frame, cycling through every level.
void BM_LevelSwitch(benchmark::State& state) {
  Game g("switch");
  g.RunToFirstLevel();
  int level = 1;
  for (auto _ : state) {
    level = level % 140 + 1;
    game::GameController::Instance()->PlayLevel(level);
    g.driver.Frames(1);
  }
}
BENCHMARK(BM_LevelSwitch)->Unit(benchmark::kMicrosecond);

// One frame of logic and physics in a level (nothing drawn, as headless).
void BM_LevelFrame(benchmark::State& state) {
  Game g("frame");
  g.RunToFirstLevel();
  game::GameController::Instance()->PlayLevel(static_cast<int>(state.range(0)));
  g.driver.Frames(2);
  for (auto _ : state) g.driver.Frames(1);
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(2)->Arg(10)->Arg(13)->Unit(benchmark::kMicrosecond);

}  // namespace
