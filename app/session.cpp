/*
 * Sets up the platform, the stored settings and the world for one run, starts the content and runs
 * frames until the player quits or the script ends. RunSession checks the fonts, then takes one of
 * two paths: RunWindow for a desktop window, or a headless platform driven by PlayScript or by
 * plain frames. The settings are made current before the world is built and saved after the last
 * frame. Exit code 1 means that the fonts or the window failed, 2 that the script was refused.
 */
#include "app/session.hpp"

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/event_log.hpp"
#include "app/sample_scene.hpp"
#include "app/script_runner.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/driver.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/platform/runner.hpp"
#include "engine/platform/sdl_platform.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/boot.hpp"
#include "game/core/game_controller.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_random.hpp"

namespace app {
namespace {

// The engine services every run needs from its first frame: input, drawing and sound.
void SetUpWorld(engine::World& world) {
  world.Get<engine::Input>();
  world.Get<engine::Renderer>();
  world.Get<engine::Audio>();
}

// The first one set wins: the option exactly as given, then XDG_DATA_HOME (empty counts as unset),
// then HOME. With only HOME=/home/a the result is /home/a/.local/share/quirkquest; without HOME it
// is relative to the working directory.
std::filesystem::path DataDir(const Options& o) {
  if (!o.dataDir.empty()) return o.dataDir;
  const char* home = std::getenv("XDG_DATA_HOME");
  if (home && *home) return std::filesystem::path(home) / "quirkquest";
  home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share/quirkquest";
}

// The engine sample with --sample, else the game.
void StartContent(engine::World& world, const Options& o) {
  // Seeded before the content starts, so that random draws made while it is being built already
  // follow the seed.
  if (o.seed) game::GameRandom::Seed(*o.seed);
  if (o.sample)
    BuildSampleScene(world);
  else
    game::StartGame(world);
}

// Log lines written before the script's event log exists (the store's load messages), kept and
// written again once it does.
class EarlyLog {
 public:
  // The sink holds a pointer to this object, which must therefore stay in place until Replay
  // removes the sink. Each text is copied because the view need not outlive the call.
  EarlyLog() {
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
      lines_.emplace_back(level, text);
    });
  }
  ~EarlyLog() { Replay(); }
  void Replay() {
    // A negative id means the lines have been replayed, so the destructor's call does nothing
    // after an explicit one.
    if (sink_ < 0) return;
    // The sink goes first: were it still in place, each line written below would come back into
    // lines_ while the loop is walking it.
    engine::Log::RemoveSink(sink_);
    sink_ = -1;
    for (auto& [level, text] : lines_) engine::Log::Write(level, text);
    lines_.clear();
  }

 private:
  int sink_ = -1;
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

// The script to play: standard input for "-", else a regular file of at most kMaxScriptBytes.
std::istream* OpenScript(const Options& o, std::ifstream& file) {
  if (o.script == "-") return &std::cin;
  std::error_code ec;
  auto status = std::filesystem::status(o.script, ec);
  std::string problem;
  if (ec)
    problem = ec.message();
  else if (!std::filesystem::is_regular_file(status))
    problem = "not a regular file";
  else if (std::filesystem::file_size(o.script, ec) > ScriptRunner::kMaxScriptBytes)
    problem = "larger than " + std::to_string(ScriptRunner::kMaxScriptBytes) + " bytes";
  if (problem.empty()) {
    file.open(o.script, std::ios::binary);
    if (!file) problem = "it cannot be opened";
  }
  if (problem.empty()) return &file;
  std::cerr << "quirkquest: cannot play script '" << o.script << "': " << problem << '\n';
  return nullptr;
}

// Joins the event sources to one log, plays the script and takes them off again. The hooks refer
// to the local log, so none may stay behind when this returns.
int PlayScript(std::istream& script, engine::World& world, engine::HeadlessPlatform& platform,
               EarlyLog& early) {
  std::istream* in = &script;
  EventLog log(std::cout, world);
  int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
    log.Emit("log", {{"level", engine::Log::Name(level)}, {"text", std::string(text)}});
  });
  // The kept lines can reach the event log only now that the sink above is listening, and they
  // come out ahead of anything the script causes.
  early.Replay();
  platform.observer = [&](const std::string& kind, const std::string& value) {
    if (kind == "url")
      log.Emit("url", {{"url", value}});
    else if (kind == "share")
      log.Emit("share", {{"text", value}});
    else
      log.Emit(kind);
  };
  game::GameEvents::SetSink([&](const std::string& event, const game::GameEvents::Fields& fields) {
    log.Emit(event, fields);
  });
  int loaded = world.scenes().OnLoaded([&](const engine::Scene& scene) {
    log.Emit("scene", {{"index", scene.index}, {"name", scene.name}});
  });
  engine::Driver driver(world, platform);
  ScriptRunner runner(driver, log);
  int code = runner.Run(*in);
  world.scenes().RemoveOnLoaded(loaded);
  game::GameEvents::SetSink(nullptr);
  engine::Log::RemoveSink(sink);
  platform.observer = nullptr;
  return code;
}

// Wall-clock nanoseconds, comparable with `date +%s%N` of the script that started the process.
long long WallNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Linux gives ru_maxrss in kilobytes. It is the high-water mark since the process began, so it
// never falls between levels.
long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Frames until the first level's first frame has been shown; false if the window closed first.
bool RunToFirstLevelFrame(engine::World& world, engine::SdlPlatform& platform) {
  while (!platform.quitRequested()) {
    // Read before the frame runs: a frame that itself switches to scene 2 does not count, only one
    // that began in a level. Level n is scene n + 1, so 2 is level 1.
    bool level = world.scenes().current().index >= 2;
    engine::RunFrame(world, platform);
    if (level && world.Get<engine::Renderer>().frame()) return true;
  }
  return false;
}

// --measure: start-up to the first shown frame of the first level, or every level in turn
// (ten shown frames each, without the frame cap) with the peak memory of the process.
void Measure(const std::string& what, engine::World& world, engine::SdlPlatform& platform) {
  if (!RunToFirstLevelFrame(world, platform)) return;
  if (what == "start") {
    std::cout << "{\"measure\": \"start\", \"presented_ns\": " << WallNs() << "}" << std::endl;
    return;
  }
  auto started = std::chrono::steady_clock::now();
  int levels = 0;
  // A level cut short by closing the window is still counted: closing during level 5 ends the loop
  // with 5.
  for (int level = 1; level <= 140 && !platform.quitRequested(); ++level, ++levels) {
    platform.SetTargetFrameRate(0);
    game::GameController::Instance()->PlayLevel(level);
    while (world.scenes().current().index != level + 1 && !platform.quitRequested())
      engine::RunFrame(world, platform);
    for (int i = 0; i < 10; ++i) engine::RunFrame(world, platform);
  }
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "{\"measure\": \"levels\", \"levels\": " << levels << ", \"seconds\": " << seconds
            << ", \"peak_rss_kb\": " << PeakRssKb() << "}" << std::endl;
}

// A person plays in a desktop window, in real time, until they close it.
int RunWindow(const Options& o) {
  if (!o.script.empty()) {
    std::cerr << "quirkquest: --script needs --headless (scripts are played without a window)\n";
    return 2;
  }
  std::string error;
  std::unique_ptr<engine::SdlPlatform> platform =
      engine::SdlPlatform::Open({.language = o.lang}, error);
  if (!platform) {
    std::cerr << "quirkquest: " << error << '\n';
    return 1;
  }
  engine::Prefs prefs({.dir = DataDir(o)});
  engine::Prefs::SetCurrent(&prefs);
  {
    // The inner block destroys the world while the settings are still current and before they are
    // saved, so that values stored during its teardown are kept.
    engine::World world({.platform = platform.get()});
    SetUpWorld(world);
    StartContent(world, o);
    if (!o.measure.empty())
      Measure(o.measure, world, *platform);
    else
      while (!platform->quitRequested()) engine::RunFrame(world, *platform);
  }
  prefs.Save();
  engine::Prefs::SetCurrent(nullptr);
  return 0;
}

}  // namespace

int RunSession(const Options& o) {
  if (std::string missing = engine::Fonts::CheckInstalled(); !missing.empty()) {
    std::cerr << "quirkquest: " << missing << '\n';
    return 1;
  }
  if (!o.headless) return RunWindow(o);
  engine::HeadlessPlatform platform(
      {.width = o.width, .height = o.height, .language = o.lang.empty() ? "en" : o.lang});
  std::ifstream file;
  std::istream* script = nullptr;
  // Opened before the settings and the world exist, so a refused script ends the run without
  // touching either.
  if (!o.script.empty() && !(script = OpenScript(o, file))) return 2;
  // Built ahead of the settings to catch the messages of their loading.
  EarlyLog early;
  engine::Prefs prefs({.dir = DataDir(o)});
  engine::Prefs::SetCurrent(&prefs);
  engine::World world({.platform = &platform});
  SetUpWorld(world);
  StartContent(world, o);
  int code = 0;
  if (script) {
    code = PlayScript(*script, world, platform, early);
  } else {
    early.Replay();
    while (!platform.quitRequested()) engine::RunFrame(world, platform);
  }
  prefs.Save();
  return code;
}

}  // namespace app
