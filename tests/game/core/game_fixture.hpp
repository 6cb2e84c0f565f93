#pragma once
// The whole game in a headless world with a fresh data folder, started as the program starts it,
// with every game event recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/game_controller.hpp"
#include "game/core/game_events.hpp"
#include "tests/support/event_recorder.hpp"
#include "tests/support/game_session.hpp"

namespace gametest {

using Event = gamesupport::EventRecorder::Event;

class GameFixture : public ::testing::Test {
 protected:
  explicit GameFixture(std::string language = "en")
      : session_("game", std::move(language)),
        platform_(session_.platform),
        prefs_(session_.prefs),
        world_(session_.world),
        driver_(session_.driver) {}
  // Starts the game and plays until the first level is on screen.
  void Start() {
    game::StartGame(world_);
    driver_.Wait(1.0);
    ASSERT_NE(game::GameController::Instance(), nullptr);
  }
  game::GameController& gc() { return *game::GameController::Instance(); }
  std::vector<Event> Named(const std::string& name) const {
    std::vector<Event> out;
    for (auto& e : events)
      if (e.name == name) out.push_back(e);
    return out;
  }
  // Popup types opened since the events were last cleared, in order.
  std::vector<std::string> OpenedPopups() const {
    std::vector<std::string> out;
    for (auto& e : Named("popup"))
      if (e.fields.value("open", false)) out.push_back(e.fields.value("type", ""));
    return out;
  }

  gamesupport::GameSession session_;
  engine::HeadlessPlatform& platform_;
  engine::Prefs& prefs_;
  engine::World& world_;
  engine::Driver& driver_;
  gamesupport::EventRecorder recorder;
  std::vector<Event>& events = recorder.events;
};

}  // namespace gametest
