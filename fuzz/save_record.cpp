// The save record's decoder: any bytes as the stored text, plain or base64. A record that reads
// must survive being checked, written and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"
#include "game/save/save_codec.hpp"
#include "game/save/save_load_data.hpp"

namespace {
void RoundTrip(const game::SaveLoadData& read) {
  game::SaveLoadData checked = game::SaveLoadData::Checked(read, "en");
  std::string json = checked.ToJson();
  auto again = game::SaveLoadData::FromJson(json);
  if (!again || again->ToJson() != json) std::abort();
  if (checked.CurrentLevelMax < 1 || checked.CurrentLevelMax > 141 || checked.HintCount < 0 ||
      checked.DayReward < 0 || checked.DayReward > 4)
    std::abort();
  auto decoded = game::Base64Decode(game::Base64Encode(json));
  if (!decoded || *decoded != json) std::abort();
  (void)game::SaveLoadData::Tag(json, checked.CurrentLevelMax);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEnabled(false), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto plain = game::SaveLoadData::FromJson(text)) RoundTrip(*plain);
  if (auto json = game::Base64Decode(text))
    if (auto record = game::SaveLoadData::FromJson(*json)) RoundTrip(*record);
  return 0;
}
