// The celebration of a solved level, seen in the whole game.
#include "game/scenes/victory_burst.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/particle_emitter.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

// Sums over all emitters on the entity, so the count does not depend on how the confetti is
// divided among them.
int Particles(engine::Entity& burst) {
  int n = 0;
  for (auto* e : burst.GetAll<engine::ParticleEmitter>()) n += e->liveCount();
  return n;
}

// An event without a name field reads as an empty text instead of failing the lookup.
bool Played(const QuestLevel& q, const char* sound) {
  return std::any_of(q.events.begin(), q.events.end(), [&](const auto& e) {
    return e.name == "sound" && e.fields.value("name", "") == sound;
  });
}

TEST(VictoryBurst, ConfettiAndAJingleBurstFromTheRightMarkerAndAreGoneBeforeThePopup) {
  QuestLevel q(10);
  engine::Entity& strawberry = q.Find("items[0]");
  q.driver.Tap(strawberry.transform().position().xy());
  // Held as a Ref because the entity is destroyed during the test; the last check reads the Ref as
  // false, where a plain pointer would dangle.
  engine::Ref<engine::Entity> burst = &q.Find("VictoryBurst");
  EXPECT_EQ(burst->transform().position().xy(), strawberry.transform().position().xy());
  EXPECT_EQ(Particles(*burst), 0) << "before the tick has popped in";
  EXPECT_FALSE(Played(q, "Victory_Jingle"));
  q.driver.Wait(game::VictoryBurst::kDelay + 0.05);
  EXPECT_GT(Particles(*burst), 50);
  EXPECT_TRUE(Played(q, "Victory_Jingle"));
  // Together with the earlier wait this makes kDelay + 0.8 s since the tap.
  q.driver.Wait(0.75);
  EXPECT_FALSE(burst) << "still flying when the victory popup comes";
}

TEST(VictoryBurst, AWinWithoutAMarkerCelebratesInTheMiddleOfThePlayArea) {
  QuestLevel q(10);
  // Called directly, with no tap before it, so no marker gives the burst a place.
  game::GameController::Instance()->ShowVictory(1);
  EXPECT_EQ(q.Find("VictoryBurst").transform().position().xy(), (engine::Vec2{0, -1}));
}

}  // namespace
