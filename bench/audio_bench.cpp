// The game's mix as the sound card pulls it: one 1024-frame block (23 ms) of the level tune with
// four effects over it. Compare with BM_MixFloor of the same run (the same block copied out).
#include <benchmark/benchmark.h>

#include <cstring>

#include "engine/audio/audio.hpp"
#include "engine/audio/mixer.hpp"

namespace {
using namespace engine;
constexpr size_t kBlock = 1024;

ClipRef Clip(const char* name) { return Audio::Clips().Get(name); }

void BM_MixFloor(benchmark::State& state) {
  ClipRef tune = Clip("Music_Gameplay");
  const std::vector<int16_t>& samples = tune->samples();
  std::vector<int16_t> out(kBlock * 2);
  size_t at = 0;
  for (auto _ : state) {
    std::memcpy(out.data(), samples.data() + at, out.size() * sizeof(int16_t));
    at = (at + out.size()) % (samples.size() - out.size());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixFloor);

void BM_MixTuneAndFourEffects(benchmark::State& state) {
  Mixer mixer;
  mixer.Play(Clip("Music_Gameplay"), 0.8f, true);
  for (const char* effect : {"Tick_True", "Hint_Add", "Level_Pass", "Button_Click"})
    mixer.Play(Clip(effect), 1, true);  // looped so that they sound in every block
  std::vector<int16_t> out(kBlock * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["share_of_realtime"] = benchmark::Counter(
      double(kBlock) / AudioClip::kSampleRate,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixTuneAndFourEffects);

}  // namespace
