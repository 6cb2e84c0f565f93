/*
 * Runs whole scripts on a headless world and judges the screenshot command by exit code, event log
 * and file on disk. Play builds everything anew each time, so the runs share only the file the
 * first one leaves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/script_runner.hpp"
#include "engine/platform/driver.hpp"

namespace {

struct Played {
  int code;
  std::string log;
};

Played Play(const std::string& script) {
  engine::HeadlessPlatform platform;
  engine::World world({.platform = &platform});
  engine::Driver driver(world, platform);
  std::ostringstream out;
  app::EventLog log(out, world);
  app::ScriptRunner runner(driver, log);
  std::istringstream in(script);
  int code = runner.Run(in);
  return {code, out.str()};
}

TEST(ScreenshotCommand, WritesThePngAndReportsBadPaths) {
  namespace fs = std::filesystem;
  // The process id keeps parallel test runs apart. Nothing here creates "sub", so the command has
  // to.
  fs::path dir = fs::temp_directory_path() / ("qq-shot-cmd-" + std::to_string(::getpid()));
  fs::path shot = dir / "sub" / "frame.png";
  Played ok = Play("frames 2\nscreenshot " + shot.string() + "\n");
  EXPECT_EQ(ok.code, 0) << ok.log;
  EXPECT_GT(fs::file_size(shot), 100u);

  // By now shot is a regular file, so no path can lead through it.
  Played bad = Play("screenshot " + shot.string() + "/inside-a-file.png\n");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.log.find("\"event\":\"error\""), std::string::npos) << bad.log;
  EXPECT_NE(bad.log.find(shot.string() + "/inside-a-file.png"), std::string::npos) << bad.log;

  Played missing = Play("frames 1\nscreenshot\n");  // checked before anything plays
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.log.find("missing file path"), std::string::npos) << missing.log;
  fs::remove_all(dir);
}

}  // namespace
