// Sound definitions: any bytes as a definitions file (an object of name -> definition), every
// definition rendered as the clip library would.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/audio/clip_library.hpp"
#include "engine/core/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEnabled(false), true);
  (void)quiet;
  auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  engine::ClipLibrary library;
  library.Add(doc, "fuzz");
  for (const std::string& name : library.Names()) library.Get(name);
  return 0;
}
