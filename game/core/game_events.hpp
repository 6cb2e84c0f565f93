#pragma once
// Notable things the game does (a level started, a marker shown, a popup opened, ...), reported to
// whoever listens: the script runner's event log, analytics tests. Reporting never changes what
// the game does; with no listener it costs nothing.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

class GameEvents {
 public:
  using Fields = nlohmann::ordered_json;
  using Sink = std::function<void(const std::string& event, const Fields& fields)>;

  // One listener at a time; an empty Sink removes it.
  static void SetSink(Sink sink) { SinkRef() = std::move(sink); }
  static void Emit(const std::string& event, const Fields& fields = Fields::object()) {
    if (SinkRef()) SinkRef()(event, fields);
  }

 private:
  static Sink& SinkRef() {
    static Sink sink;
    return sink;
  }
};

}  // namespace game
