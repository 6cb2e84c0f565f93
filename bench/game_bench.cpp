// The game's budgets: start-up to the first level, a level switch, and a frame of a level.
#include <benchmark/benchmark.h>

#include "game/core/game_controller.hpp"
#include "tests/support/game_session.hpp"

namespace {

// Wall time of the frames from start to the first level (the loading scene's own timer included,
// as the player sees it).
void BM_StartupToFirstLevel(benchmark::State& state) {
  for (auto _ : state) {
    gamesupport::GameSession g("bench-startup");
    benchmark::DoNotOptimize(g.StartToFirstLevel());
  }
}
BENCHMARK(BM_StartupToFirstLevel)->Unit(benchmark::kMillisecond);

// A level switch: the scene build and its first frame, cycling through every level.
void BM_LevelSwitch(benchmark::State& state) {
  gamesupport::GameSession g("bench-switch");
  g.StartToFirstLevel();
  int level = 1;
  for (auto _ : state) {
    level = level % 140 + 1;
    game::GameController::Instance()->PlayLevel(level);
    g.driver.Frames(1);
  }
}
BENCHMARK(BM_LevelSwitch)->Unit(benchmark::kMicrosecond);

// One frame of logic and physics in a level (nothing drawn, as headless); every level of the
// play order, so a new quest is measured as soon as it exists.
void BM_LevelFrame(benchmark::State& state) {
  gamesupport::GameSession g("bench-frame");
  g.StartToFirstLevel();
  game::GameController::Instance()->PlayLevel(static_cast<int>(state.range(0)));
  g.driver.Frames(2);
  for (auto _ : state) g.driver.Frames(1);
  // Compare with BM_FrameWith1000UpdatingObjects's per_entity (a world of bare updating objects).
  double entities = static_cast<double>(g.world.entityCount());
  state.counters["entities"] = entities;
  state.counters["per_entity"] = benchmark::Counter(
      entities, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelFrame)
    ->DenseRange(1, game::GameController::kMapCount)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
