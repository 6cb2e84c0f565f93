/*
 * Turns each event into one JSON line stamped from the world's clock, and flushes it at once so
 * that a reader following the stream isn't left waiting.
 */
#include "app/event_log.hpp"

#include <cmath>

#include "engine/core/world.hpp"

namespace app {

void EventLog::Emit(const std::string& event, const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line;
  line["t"] = std::round(world_.clock.time * 1000.0) / 1000.0;
  line["frame"] = world_.clock.frame;
  line["event"] = event;
  // A field named like a standard member replaces its value but keeps its place in the line.
  if (fields.is_object())
    for (auto& [k, v] : fields.items()) line[k] = v;
  // The replace handler substitutes invalid UTF-8, where the default one would throw.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
}

}  // namespace app
