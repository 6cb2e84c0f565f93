// The stored settings' reader: any bytes as prefs.json. The store must load them (or keep them
// aside), save, and read its own file back with the same values.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    engine::Log::SetEnabled(false);
    // Memory-backed when there is such a folder: every save flushes to disk.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    static fs::path made = base / ("qq-fuzz-prefs-" + std::to_string(::getpid()));
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(made, ec);
    });
    return made;
  }();
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string before;
  size_t count = 0;
  {
    engine::Prefs prefs({.dir = dir, .maxFileBytes = 4096, .lockWait = 0});
    prefs.SetInt("fuzz", 1);
    if (!prefs.Save()) std::abort();  // the folder is ours: a save must succeed
    count = prefs.size();
    before = prefs.GetString("name", "-") + std::to_string(prefs.GetInt("level", -7)) +
             std::to_string(prefs.GetFloat("volume", -7));
  }
  engine::Prefs again({.dir = dir, .lockWait = 0});
  std::string after = again.GetString("name", "-") + std::to_string(again.GetInt("level", -7)) +
                      std::to_string(again.GetFloat("volume", -7));
  if (again.size() != count || after != before) std::abort();  // a save lost or changed a value
  return 0;
}
