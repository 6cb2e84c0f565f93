// The script runner's line parser and argument checks: any bytes as a script, read and checked
// as before the first line plays.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "app/event_log.hpp"
#include "app/script_runner.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/driver.hpp"
#include "engine/platform/headless_platform.hpp"

namespace {
struct Runner {
  Runner() : world({.platform = &platform}), driver(world, platform), log(out, world) {
    engine::Log::SetEnabled(false);
    std::cerr.rdbuf(nullptr);  // the runner names every bad line there
  }
  engine::HeadlessPlatform platform;
  engine::World world;
  engine::Driver driver;
  std::ostringstream out;
  app::EventLog log;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Runner* r = new Runner();
  app::ScriptRunner runner(r->driver, r->log);
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  runner.Check(script);
  r->out.str("");
  return 0;
}
