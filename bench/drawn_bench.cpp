// What a player sees: frames drawn by the software renderer at 720 x 1280, as the window does.
// Compare each figure with BM_PlainFrame of the same run (one full-screen backdrop, the floor).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/render/renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "game/core/game_controller.hpp"
#include "game/scenes/placeholder_quest.hpp"
#include "game/scenes/scene_kit.hpp"
#include "tests/support/game_session.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// A game session that draws every frame, as in a window.
struct DrawnSession : gamesupport::GameSession {
  explicit DrawnSession(const std::string& tag) : GameSession(tag) {
    world.Get<engine::Renderer>().renderEveryFrame = true;
  }
  // Plays `level` and runs frames until its first one has been drawn.
  void SwitchTo(int level) {
    game::GameController::Instance()->PlayLevel(level);
    while (world.scenes().current().index != level + 1) driver.Frames(1);
    driver.Frames(1);
  }
};

// Levels whose quests have scenes of their own (the rest share the placeholder scene).
std::vector<int> BuiltLevels() {
  gamesupport::GameSession g("bench-levels");
  g.StartToFirstLevel();
  std::vector<int> levels;
  for (int level = 1; level <= 140; ++level) {
    const engine::SceneBuilder* b =
        engine::SceneRegistry::Find(g.world.scenes().At(level + 1).path);
    auto* fn = b ? b->target<void (*)(engine::World&)>() : nullptr;
    if (b && !(fn && *fn == &game::BuildPlaceholderQuest)) levels.push_back(level);
  }
  return levels;
}

// The floor: a frame of one full-screen backdrop and nothing else.
void BM_PlainFrame(benchmark::State& state) {
  engine::HeadlessPlatform platform;
  engine::World world({.platform = &platform});
  game::AddSceneCamera(world);
  engine::Renderer& renderer = world.Get<engine::Renderer>();
  renderer.RenderNow();
  for (auto _ : state) benchmark::DoNotOptimize(renderer.RenderNow());
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMillisecond);

// From an empty process state (no images made yet) to level 1's first drawn frame. `paced_ms`
// counts every frame as at least 1/60 s, as a 60 Hz window shows them.
void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
  double paced = 0;
  int frames = 0;
  for (auto _ : state) {
    engine::TextureCache::Shared().Clear();
    auto start = Clock::now();
    DrawnSession g("bench-drawn-start");
    game::StartGame(g.world);
    int n = 0;
    double pacedRun = 0;
    auto step = [&] {
      auto t = Clock::now();
      g.driver.Frames(1);
      pacedRun += std::max(Seconds(t), 1.0 / 60);
      ++n;
    };
    while (g.world.scenes().current().index < 2 && n < 600) step();
    step();
    state.SetIterationTime(Seconds(start));
    paced += pacedRun;
    frames += n;
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["paced_ms"] = benchmark::Counter(paced * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A level switch with its first drawn frame, going round the built levels (each with the
// backdrop and the objects of its own).
void BM_LevelSwitchDrawn(benchmark::State& state) {
  static const std::vector<int> levels = BuiltLevels();
  DrawnSession g("bench-drawn-switch");
  g.StartToFirstLevel();
  size_t next = 0;
  for (int level : levels) g.SwitchTo(level);  // every image made once
  auto& cache = engine::TextureCache::Shared();
  cache.ResetCounters();
  for (auto _ : state) {
    g.SwitchTo(levels[next]);
    next = (next + 1) % levels.size();
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["image_misses"] =
      benchmark::Counter(cache.stats().misses, benchmark::Counter::kAvgIterations);
  state.counters["cache_mb"] = static_cast<double>(cache.stats().bytes >> 20);
}
BENCHMARK(BM_LevelSwitchDrawn)->Unit(benchmark::kMillisecond);

// One frame of a level, logic and drawing, after it has settled for a second.
void BM_LevelDrawnFrame(benchmark::State& state) {
  DrawnSession g("bench-drawn-frame");
  g.StartToFirstLevel();
  g.SwitchTo(static_cast<int>(state.range(0)));
  g.driver.Wait(1.0);
  for (auto _ : state) g.driver.Frames(1);
  state.counters["images"] = g.world.Get<engine::Renderer>().stats().images;
}
BENCHMARK(BM_LevelDrawnFrame)->DenseRange(1, 140)->Unit(benchmark::kMillisecond);

}  // namespace
