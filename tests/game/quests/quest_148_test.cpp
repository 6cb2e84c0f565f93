// Quest 148: each new turn upside down tips out one animal, in order; staying upside down drops
// nothing more, and a fallen animal disappears a second after its fall.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::DeviceOrientation;
using questtest::QuestLevel;

// An animal is in the hat only while it is shown and lies below y = 3. Falling out raises y, to
// 4.01 for the first animal, so the height test discounts it during the second before it is
// hidden.
int AnimalsLeftInHat(QuestLevel& q) {
  int left = 0;
  for (const char* name : {"animalsInHat[0]", "animalsInHat[1]", "animalsInHat[2]"})
    if (q.Shown(name) && q.At(name).y < 3.0f) ++left;
  return left;
}

// Turns over and back again. Ending in Portrait matters: without it the next call would bring no
// new turn and so no further animal.
void TurnOver(QuestLevel& q) {
  q.driver.Orient(DeviceOrientation::PortraitUpsideDown);
  q.driver.Wait(0.7);
  q.driver.Orient(DeviceOrientation::Portrait);
  q.driver.Wait(0.1);
}

TEST(Quest148, OneAnimalFallsPerTurnUntilTheHatIsEmpty) {
  QuestLevel q(148);
  q.driver.Orient(DeviceOrientation::PortraitUpsideDown);
  q.driver.Wait(0.7);
  EXPECT_EQ(AnimalsLeftInHat(q), 2) << "the first turn drops one";
  EXPECT_NEAR(q.At("animalsInHat[0]").y, 4.01f, 1e-3f) << "the first of the array falls first";
  // By now 2.2 s have passed in one turn, well over the second after which a fallen animal is
  // hidden.
  q.driver.Wait(1.5);
  EXPECT_EQ(AnimalsLeftInHat(q), 2) << "staying upside down drops nothing more";
  EXPECT_FALSE(q.Shown("animalsInHat[0]")) << "hidden a second after its fall";

  q.driver.Orient(DeviceOrientation::Portrait);
  q.driver.Wait(0.1);
  // Turns 2 and 3 drop the remaining two animals; turn 4 is made with an empty hat and must do no
  // harm.
  for (int turn = 2; turn <= 4; ++turn) TurnOver(q);
  EXPECT_EQ(AnimalsLeftInHat(q), 0);
  EXPECT_TRUE(q.markers.empty()) << "turning is never wrong";
}

TEST(Quest148, TheRabbitAnswersOnlyOnceUncovered) {
  QuestLevel q(148);
  q.driver.Tap(q.At("rabbit"));
  q.driver.Wait(0.1);
  EXPECT_TRUE(q.Shown("rabbitInHat")) << "a tap on the hat's animals makes the rabbit peep";
  // The peep is brief: visible 0.1 s after the tap, gone by 0.7 s.
  q.driver.Wait(0.6);
  EXPECT_FALSE(q.Shown("rabbitInHat"));
  EXPECT_TRUE(q.markers.empty());
  for (int turn = 1; turn <= 3; ++turn) TurnOver(q);
  q.driver.Tap(q.At("rabbit"));
  q.driver.Wait(1.5);
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  EXPECT_EQ(q.victories, 1);
}

}  // namespace
