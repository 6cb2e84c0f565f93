#pragma once
// The engine log: one global switch and any number of sinks. Every log line of the program
// goes through here.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // When off, nothing reaches the sinks. On by default.
  static void SetEnabled(bool on);
  static bool Enabled();
  // Returns an id for RemoveSink. With no sink added, lines go to standard error.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static const char* Name(LogLevel level);
};

}  // namespace engine
