/*
 * Sends each log line to the registered sinks, or to standard error when there are none. The
 * switch and the sinks share one state, built on first use, so logging also works during static
 * initialisation.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
  bool enabled = true;
  int nextId = 1;
  std::map<int, Log::Sink> sinks;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  if (!s.enabled) return;
  if (s.sinks.empty()) {
    // The precision bounds the print, as a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", Name(level), static_cast<int>(text.size()), text.data());
    return;
  }
  auto sinks = s.sinks;  // a sink may add or remove sinks
  for (auto& [id, sink] : sinks) sink(level, text);
}

void Log::SetEnabled(bool on) { State().enabled = on; }
bool Log::Enabled() { return State().enabled; }
int Log::AddSink(Sink sink) {
  auto& s = State();
  s.sinks[s.nextId] = std::move(sink);
  // Ids count up from 1 and are not reused.
  return s.nextId++;
}
void Log::RemoveSink(int id) { State().sinks.erase(id); }
const char* Log::Name(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

}  // namespace engine
