#include "app/session.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/script_runner.hpp"

namespace {
namespace fs = std::filesystem;

// A script that is not a plain file of a sane size is refused before the game touches its data
// folder.
TEST(Session, ScriptsThatAreNotSmallRegularFilesExitTwo) {
  fs::path dir = fs::temp_directory_path() / ("qq-session-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "a folder");
  std::ofstream(dir / "huge.script") << "wait 1\n";
  fs::resize_file(dir / "huge.script", app::ScriptRunner::kMaxScriptBytes + 1);
  for (const char* script : {"a folder", "huge.script", "missing.script"}) {
    SCOPED_TRACE(script);
    app::Options o{
        .headless = true, .script = (dir / script).string(), .dataDir = (dir / "data").string()};
    EXPECT_EQ(app::RunSession(o), 2);
    EXPECT_FALSE(fs::exists(dir / "data"));
  }
  fs::remove_all(dir);
}

// What the store says while it loads reaches the event log of a scripted run.
TEST(Session, StoreLoadMessagesAreLogEvents) {
  fs::path dir = fs::temp_directory_path() / ("qq-session-log-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "prefs.json") << "{half a file";
  std::ofstream(dir / "play.script") << "wait 0.1\n";
  app::Options o{.headless = true,
                 .script = (dir / "play.script").string(),
                 .dataDir = (dir / "data").string()};
  testing::internal::CaptureStdout();
  int code = app::RunSession(o);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find(R"("event":"log","level":"error","text":"Prefs: )"), std::string::npos)
      << out.substr(0, 2000);
  EXPECT_NE(out.find("kept as"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
