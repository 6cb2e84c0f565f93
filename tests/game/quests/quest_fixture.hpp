#pragma once
// A level of one quest being played in the whole game, with the markers and victories it reports.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/input_field.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_random.hpp"
#include "game/core/play_order.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/components/component_fixture.hpp"
#include "tests/support/event_recorder.hpp"

namespace questtest {

// The recorder's `markers` and `victories` are what the level has reported since it started.
struct QuestLevel : componenttest::Level, gamesupport::EventRecorder {
  // Random draws repeat from run to run, as a script's `--seed` makes them.
  explicit QuestLevel(int quest, uint64_t seed = 1) {
    game::GameRandom::Seed(seed);
    controller->PlayLevel(game::LevelOfQuest(quest));
    driver.Wait(0.3);
  }
  // The active object so named. When there is none the test fails with the name and stops (the
  // exception ends the test body, never the test binary).
  engine::Entity& Find(const char* name) {
    engine::Entity* e = world.Find(name);
    if (!e) throw std::runtime_error(std::string("no active object named ") + name);
    return *e;
  }
  engine::Vec2 At(const char* name) { return Find(name).transform().position().xy(); }
  bool Shown(const char* name) {
    engine::Entity* e = world.Find(name);
    return e && e->ActiveInTree();
  }
  // Types into the answer box and presses its submit button, as a player would.
  void Type(const std::string& text) {
    game::UiManager* ui = game::UiManager::Instance();
    ui->inputFieldAnswer()->SetText(text);
    ui->Click_ButtonSubmit();
    driver.Frames(1);
  }
};

}  // namespace questtest
