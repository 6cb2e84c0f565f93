// Frames of many tweened objects that also update every frame, and of many animators.
#include <benchmark/benchmark.h>

#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/world.hpp"

namespace {

class Wobble : public engine::Component {
 public:
  void OnUpdate() override { transform().localEuler.z += 1.0f; }
};

// One World::Frame with 1,000 entities, each with a running tween and an OnUpdate component.
void BM_FrameWith1000TweenedUpdatingObjects(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) {
    auto& e = world.Create("Box");
    auto& w = e.Add<Wobble>();
    engine::Tween::Move(e, {3, static_cast<float>(i % 10)}, 1)
        .Loops(-1, engine::LoopType::Yoyo)
        .Owner(w)
        .OnStep([] {});
  }
  world.Frame(1.0 / 60);
  for (auto _ : state) world.Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000TweenedUpdatingObjects)->Unit(benchmark::kMicrosecond);

// One frame with 1,000 animators looping a two-track clip with an event.
void BM_FrameWith1000Animators(benchmark::State& state) {
  engine::World world;
  engine::Clip bob({.length = 1, .loop = true});
  bob.Position({{0, {0, 0}}, {0.5f, {0, 1}}, {1, {0, 0}}})
      .Scale({{0, {1, 1, 1}}, {1, {2, 2, 2}}})
      .Event(0.5f, "Top");
  for (int i = 0; i < 1000; ++i) {
    auto& e = world.Create("Bob");
    auto& a = e.Add<engine::Animator>();
    a.Callable("Top", [] {});
    a.AddState("Bob", bob);
  }
  world.Frame(1.0 / 60);
  for (auto _ : state) world.Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Animators)->Unit(benchmark::kMicrosecond);

}  // namespace
