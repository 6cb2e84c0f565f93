// Quest 123: whatever the draw, the four numbers are distinct two-digit values that hide after
// the countdown, and tapping them from the smallest up wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/text_mesh.hpp"
#include "game/core/game_random.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

const char* const kNumbers[] = {"numbers[0]", "numbers[1]", "numbers[2]", "numbers[3]"};

std::string Shown(QuestLevel& q, const char* name) {
  return q.Find(name).Get<engine::TextMesh>()->text();
}

TEST(Quest123, EveryDrawIsDistinctHidesAfterTheCountdownAndWinsInAscendingOrder) {
  for (unsigned seed : {1u, 2u, 3u, 17u, 99u, 2024u}) {
    SCOPED_TRACE(seed);
    game::GameRandom::Seed(seed);
    QuestLevel q(123);
    q.driver.Wait(0.5);  // every card has popped in
    std::vector<std::pair<int, const char*>> drawn;
    for (const char* name : kNumbers) {
      const std::string text = Shown(q, name);
      ASSERT_EQ(text.size(), 2u) << name;
      const int value = std::stoi(text);
      EXPECT_TRUE(value >= 1 && value <= 99) << text;
      drawn.emplace_back(value, name);
    }
    std::set<int> distinct;
    for (auto& [value, name] : drawn) distinct.insert(value);
    EXPECT_EQ(distinct.size(), drawn.size());

    q.driver.Wait(5.5);
    for (const char* name : kNumbers) EXPECT_EQ(Shown(q, name), "--") << name;
    EXPECT_EQ(Shown(q, "countdownTime"), "");

    std::sort(drawn.begin(), drawn.end());
    for (auto& [value, name] : drawn) {
      q.driver.Tap(q.At(name));
      q.driver.Wait(0.1);
    }
    // The numbers show again with the right marker; the next level loads after the victory.
    for (auto& [value, name] : drawn) EXPECT_EQ(std::stoi(Shown(q, name)), value) << name;
    q.driver.Wait(1.7);
    EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
    EXPECT_EQ(q.victories, 1);
  }
}

}  // namespace
