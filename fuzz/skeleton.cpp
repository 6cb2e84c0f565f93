// Skeletons: any bytes as the JSON form of a skeleton.
#include "engine/anim/skeleton.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEnabled(false), true);
  (void)quiet;
  std::string error;
  engine::SkeletonData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size),
                                 &error);
  return 0;
}
