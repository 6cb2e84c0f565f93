// Frames of many tweened, updating objects, and a save of the stored settings.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/prefs.hpp"
#include "engine/core/world.hpp"

namespace {

class Spinner : public engine::Component {
 public:
  void OnUpdate() override { transform().localEuler.z += 1.0f; }
};

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) world.Create("Spinner").Add<Spinner>();
  // One frame is run beforehand so that first-frame work stays out of the timing.
  world.Frame(1.0 / 60);
  for (auto _ : state) world.Frame(1.0 / 60);
  // The inverted rate gives time per object and frame: a frame of 50 microseconds shows as 50
  // nanoseconds.
  state.counters["per_entity"] = benchmark::Counter(
      1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith1000UpdatingObjects);

void BM_PrefsSave20Keys(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "qq-bench-prefs";
  engine::Prefs prefs({.dir = dir});
  int n = 0;
  for (auto _ : state) {
    // The counter runs on across saves, so no key keeps its value: key0 gets 0, then 20, then 40,
    // and each save has changes to write.
    for (int k = 0; k < 20; ++k) prefs.SetInt("key" + std::to_string(k), n++);
    prefs.Save();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSave20Keys);

}  // namespace
