#pragma once
// The event log of a scripted run: one JSON object per line, starting with "t" (game seconds,
// 3 decimals), "frame" and "event".
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace engine {
class World;
}

namespace app {

class EventLog {
 public:
  EventLog(std::ostream& out, engine::World& world) : out_(out), world_(world) {}
  // Writes one event; `fields` are added after the three standard members.
  void Emit(const std::string& event,
            const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());

 private:
  std::ostream& out_;
  engine::World& world_;
};

}  // namespace app
