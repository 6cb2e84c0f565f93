// The celebration as a player sees it: particles stepped and drawn, and a level's frame with the
// victory burst flying. Compare the drawn figures with BM_PlainFrame of the same run.
#include <benchmark/benchmark.h>

#include "engine/render/particle_emitter.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/game_controller.hpp"
#include "game/core/play_order.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/scenes/victory_burst.hpp"
#include "tests/support/game_session.hpp"

namespace {

// 1,000 confetti flakes in the air for ever, spread over the screen.
engine::ParticleEmitterSettings Thousand() {
  return {.sprite = engine::Sprite::RoundedRect({0.16f, 0.26f}, 0.04f, {.fill = {1, 1, 1, 1}}),
          .burst = 1000,
          .lifetime = {1e6f, 1e6f},
          .speed = {0.5f, 4},
          .gravity = {0, 0},
          .spin = {-540, 540},
          .size = {0.2f, 0.32f},
          .flutter = {1.5f, 4},
          .colors = {engine::Color::Hex(0x2EC4B6), engine::Color::Hex(0xFF9F1C),
                     engine::Color::Hex(0xFF5A5F)},
          .fadeFrom = 1,
          .maxParticles = 1000};
}

void BM_Particles1000Step(benchmark::State& state) {
  engine::World world;
  auto& e = world.Create("Emitter").Add<engine::ParticleEmitter>(Thousand());
  e.Play();
  for (auto _ : state) e.Step(1.0 / 60);
  state.counters["particles"] = e.liveCount();
}
BENCHMARK(BM_Particles1000Step)->Unit(benchmark::kMicrosecond);

// The floor's backdrop with 1,000 particles over it, drawn at 720 x 1280.
void BM_Particles1000Drawn(benchmark::State& state) {
  engine::HeadlessPlatform platform;
  engine::World world({.platform = &platform});
  game::AddSceneCamera(world);
  auto& e = world.Create("Emitter").Add<engine::ParticleEmitter>(Thousand());
  e.Play();
  e.Step(0.8);  // spread out
  engine::Renderer& renderer = world.Get<engine::Renderer>();
  renderer.RenderNow();
  for (auto _ : state) {
    e.Step(1.0 / 60);
    benchmark::DoNotOptimize(renderer.RenderNow());
  }
  state.counters["triangles"] = renderer.stats().imageTriangles;
}
BENCHMARK(BM_Particles1000Drawn)->Unit(benchmark::kMillisecond);

// A frame of level 10 (logic and drawing, as in a window) with the right marker shown and the
// victory burst in the air; a new burst starts whenever the last one has fallen.
void BM_LevelFrameWithVictoryBurst(benchmark::State& state) {
  gamesupport::GameSession g("bench-burst");
  g.world.Get<engine::Renderer>().renderEveryFrame = true;
  g.StartToFirstLevel();
  int level = game::LevelOfQuest(10);
  game::GameController::Instance()->PlayLevel(level);
  while (g.world.scenes().current().index != level + 1) g.driver.Frames(1);
  g.driver.Wait(1.0);
  const engine::Vec3 at = g.world.Find("items[0]")->transform().position();
  int particles = 0;
  for (auto _ : state) {
    if (!g.world.Find("VictoryBurst")) {
      state.PauseTiming();
      game::GameController::Instance()->ShowTrueFalse(true, at);
      game::SpawnVictoryBurst(g.world, at);
      g.driver.Wait(game::VictoryBurst::kDelay + 0.02);
      state.ResumeTiming();
    }
    g.driver.Frames(1);
    int n = 0;
    if (engine::Entity* burst = g.world.Find("VictoryBurst"))
      for (auto* e : burst->GetAll<engine::ParticleEmitter>()) n += e->liveCount();
    particles = std::max(particles, n);
  }
  state.counters["particles"] = particles;
}
BENCHMARK(BM_LevelFrameWithVictoryBurst)->Unit(benchmark::kMillisecond);

}  // namespace
