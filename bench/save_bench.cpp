// Saving the record after a change (JSON, tag, base64, atomic write and flush), and cutting a
// Japanese tip into display units.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/prefs.hpp"
#include "game/localization/japanese_line_break.hpp"
#include "game/save/save_load_data.hpp"

namespace {

void BM_SaveRecordAfterAHint(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "qq-bench-save";
  engine::Prefs prefs({.dir = dir});
  engine::Prefs::SetCurrent(&prefs);
  game::SaveLoadData::Data = std::make_unique<game::SaveLoadData>();
  for (auto _ : state) {
    ++game::SaveLoadData::Data->HintCount;
    game::SaveLoadData::SaveData();
  }
  game::SaveLoadData::Data.reset();
  engine::Prefs::SetCurrent(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveRecordAfterAHint)->Unit(benchmark::kMillisecond);

void BM_SplitJapaneseTip(benchmark::State& state) {
  const char* tip = "「赤いボタン」を押す前に、画面の右下にある小さな星をよく見てください。";
  for (auto _ : state) benchmark::DoNotOptimize(game::JapaneseLineBreak::Split(tip));
}
BENCHMARK(BM_SplitJapaneseTip)->Unit(benchmark::kMicrosecond);

}  // namespace
