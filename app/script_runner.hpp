#pragma once
// Plays an input script line by line (see the automation guide in the README) and reports
// through the EventLog. Commands are registered by name; every script line is checked before the
// first one runs, so a typo never plays half a script.
#include <functional>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/event_log.hpp"
#include "engine/core/math.hpp"
#include "engine/platform/driver.hpp"

namespace app {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The words of one script line after its command, read in order by a command's handler.
// In a dry run (the check before playing) names are not looked up.
class ScriptArgs {
 public:
  ScriptArgs(std::vector<std::string> words, std::string rest, bool dry, engine::World& world)
      : words_(std::move(words)), rest_(std::move(rest)), dry_(dry), world_(world) {}
  bool dry() const { return dry_; }
  bool More() const { return at_ < words_.size(); }
  std::string Word(const char* what);
  double Number(const char* what);
  double NumberOr(double fallback, const char* what);
  // A number within [low, high]; any other is a bad line.
  double Bounded(const char* what, double low, double high);
  int Int(const char* what);
  // Seconds of game time, 0 to kMaxSeconds; `fallback` when the line ends here.
  double Seconds(const char* what = "seconds");
  double SecondsOr(double fallback);
  // "X Y" in world units (each within ±kMaxCoordinate), or "@NAME" (the world position of the
  // first active object so named).
  engine::Vec2 Point(const char* what);

  // Bounds of one line: a day of game time, and world units far beyond any screen.
  static constexpr double kMaxSeconds = 24 * 60 * 60;
  static constexpr int kMaxFrames = static_cast<int>(kMaxSeconds * 60);
  static constexpr double kMaxCoordinate = 1000;
  // Everything after the command word, exactly as written.
  const std::string& Rest() const { return rest_; }
  void End();

 private:
  std::vector<std::string> words_;
  std::string rest_;
  size_t at_ = 0;
  bool dry_;
  engine::World& world_;
};

class ScriptRunner {
 public:
  using Handler = std::function<void(ScriptArgs&)>;

  ScriptRunner(engine::Driver& driver, EventLog& log);
  // `takesRest`: the command reads the rest of the line verbatim (no comment stripping).
  void Register(const std::string& name, Handler handler, bool takesRest = false);

  // Returns the exit code: 0 when the script ran to its end, 2 for a bad line or a script of
  // more than kMaxScriptBytes.
  int Run(std::istream& script);
  // Reads and checks every line without playing any: the exit code Run would start with.
  int Check(std::istream& script);

  static constexpr size_t kMaxScriptBytes = 16 << 20;

  engine::Driver& driver() { return driver_; }
  EventLog& log() { return log_; }

 private:
  struct Line {
    int number;
    std::string command;
    std::vector<std::string> words;
    std::string rest;
    bool openQuote = false;  // a double quote left open: a bad line
  };
  struct Command {
    Handler handler;
    bool takesRest;
  };
  bool ParseLine(const std::string& text, int number, Line& out);
  // Reads and checks the whole script; 0, or the exit code of the first bad line.
  int Read(std::istream& script, std::vector<Line>& lines);
  int Fail(int line, const std::string& message);
  void RegisterBasics();

  engine::Driver& driver_;
  EventLog& log_;
  std::map<std::string, Command> commands_;
};

}  // namespace app
