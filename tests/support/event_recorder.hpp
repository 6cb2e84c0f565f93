#pragma once
// Records the game's events (the markers, victories, popups, sounds, ... that the script runner
// prints) while alive. There is one event sink, so one recorder at a time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/game_events.hpp"

namespace gamesupport {

class EventRecorder {
 public:
  using Fields = game::GameEvents::Fields;
  struct Event {
    std::string name;
    Fields fields;
  };
  using Listener = std::function<void(const std::string& name, const Fields& fields)>;

  // `also` sees each event after it is recorded, for a fixture's own view of them.
  explicit EventRecorder(Listener also = {}) : also_(std::move(also)) {
    game::GameEvents::SetSink([this](const std::string& name, const Fields& fields) {
      events.push_back({name, fields});
      if (name == "marker") markers.push_back(fields.value("right", false) ? "right" : "wrong");
      if (name == "victory") ++victories;
      if (also_) also_(name, fields);
    });
  }
  ~EventRecorder() { game::GameEvents::SetSink({}); }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  int Count(std::string_view name) const {
    int n = 0;
    for (const Event& e : events) n += e.name == name;
    return n;
  }
  void Clear() {
    events.clear();
    markers.clear();
    victories = 0;
  }

  std::vector<Event> events;
  std::vector<std::string> markers;  // "right" or "wrong", in the order shown
  int victories = 0;

 private:
  Listener also_;
};

}  // namespace gamesupport
