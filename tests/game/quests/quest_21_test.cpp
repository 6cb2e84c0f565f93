// Quest 21: The biggest dog is the one strictly bigger than every other; a shared first place wins
// for nobody.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using Markers = std::vector<std::string>;
using questtest::QuestLevel;

struct Case {
  const char* what;
  std::map<std::string, float> scales;  // overrides of the scene's sizes
  std::vector<const char*> taps;
  Markers markers;
};

const Case kCases[] = {
    {"the scene as built", {}, {"Dog3", "Dog2"}, {"wrong", "right"}},
    {"two biggest tie", {{"Dog3", 2.5f}}, {"Dog2", "Dog3", "Dog1"}, {"wrong", "wrong", "wrong"}},
    {"a tie below the biggest", {{"Dog1", 1.6f}}, {"Dog1", "Dog2"}, {"wrong", "right"}},
    {"a dog grown past the rest", {{"Dog4", 3.0f}}, {"Dog2", "Dog4"}, {"wrong", "right"}},
};

TEST(Quest21, OnlyADogStrictlyBiggerThanTheOtherThreeWins) {
  for (const Case& c : kCases) {
    QuestLevel q(21);
    for (auto& [name, scale] : c.scales)
      q.Find(name.c_str()).transform().localScale = {scale, scale, 1};
    for (const char* dog : c.taps) {
      q.driver.Tap(q.At(dog));
      q.driver.Wait(0.3);
    }
    EXPECT_EQ(q.markers, c.markers) << c.what;
    EXPECT_EQ(q.victories, c.markers.back() == "right" ? 1 : 0) << c.what;
  }
}

}  // namespace
