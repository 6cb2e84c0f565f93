// One fixed step of a busy level: 200 colliders, 50 of them triggers moved by their transform,
// 30 dynamic bodies resting or falling on static ground.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/physics/physics.hpp"

namespace {
using namespace engine;

// Drifts back and forth through the scene, as a dragged or tweened object does.
class Drift : public Component {
 public:
  explicit Drift(float phase) : phase_(phase) {}
  void OnFixedStep() override {
    phase_ += 0.05f;
    transform().localPosition.x = 3 * std::sin(phase_);
  }

 private:
  float phase_;
};

void BuildScene(World& world) {
  world.Create({.name = "Ground", .position = {0, -6, 0}})
      .Add<BoxCollider>(BoxColliderSettings{.size = {7, 0.5f}});
  for (int i = 0; i < 119; ++i) {  // static pegs on a grid
    auto& peg = world.Create(
        {.name = "Peg", .position = {-3.4f + (i % 17) * 0.42f, -4.5f + (i / 17) * 0.8f, 0}});
    peg.Add<CircleCollider>(CircleColliderSettings{.radius = 0.08f});
  }
  for (int i = 0; i < 30; ++i) {
    auto& crate =
        world.Create({.name = "Crate", .position = {-3 + (i % 10) * 0.6f, 2 + (i / 10) * 0.7f, 0}});
    crate.Add<Body>();
    crate.Add<BoxCollider>(BoxColliderSettings{.size = {0.3f, 0.3f}});
  }
  for (int i = 0; i < 50; ++i) {
    auto& zone = world.Create({.name = "Zone", .position = {0, -5 + i * 0.22f, 0}});
    zone.Add<BoxCollider>(BoxColliderSettings{.size = {0.6f, 0.2f}, .isTrigger = true});
    zone.Add<Drift>(i * 0.3f);
  }
}

void BM_PhysicsFixedStep200Colliders50Triggers(benchmark::State& state) {
  World world;
  BuildScene(world);
  for (int i = 0; i < 50; ++i) world.Frame(Clock::kFixedStep);  // let things settle into contact
  for (auto _ : state) world.Frame(Clock::kFixedStep);          // exactly one fixed step per frame
}
BENCHMARK(BM_PhysicsFixedStep200Colliders50Triggers)->Unit(benchmark::kMicrosecond);

void BM_PhysicsOverlapPoint(benchmark::State& state) {
  World world;
  BuildScene(world);
  world.Frame(Clock::kFixedStep);
  auto& physics = world.Get<Physics>();
  float x = 0;
  for (auto _ : state) {
    x = x > 3 ? -3 : x + 0.01f;
    benchmark::DoNotOptimize(physics.OverlapPoint({x, -2}));
  }
}
BENCHMARK(BM_PhysicsOverlapPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
