// Quest 31: the elephant is hidden only once more than Delta of it lies beyond an edge of the view.
#include <gtest/gtest.h>

#include "engine/core/visual.hpp"
#include "engine/render/camera.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

struct EdgeCase {
  const char* what;
  float side;      // +1 the right edge, -1 the left
  float pastLine;  // world units beyond the winning line
  bool wins;
};

TEST(Quest31, ReleasingOnTheEdgeWinsOnlyBeyondTheLine) {
  const EdgeCase kCases[] = {
      {"right, short of the line", 1, -0.02f, false}, {"right, exactly on the line", 1, 0, false},
      {"right, past the line", 1, 0.02f, true},       {"left, exactly on the line", -1, 0, false},
      {"left, past the line", -1, 0.02f, true},
  };
  for (const EdgeCase& c : kCases) {
    SCOPED_TRACE(c.what);
    QuestLevel level(31);
    engine::Entity& elephant = level.Find("Q31Controller");
    const float halfWidth = 0.5f * engine::DrawnBounds(elephant).size.x;
    const float line = engine::Camera::Main(level.world)->halfWidth() - halfWidth + 0.5f;
    const float y = elephant.transform().position().y;
    elephant.transform().SetPosition({c.side * (line + c.pastLine), y, 0});
    level.driver.Frames(2);
    // A tap on the part still on the screen releases it where it stands.
    level.driver.Tap({c.side * (line - halfWidth + 0.4f), y});
    level.driver.Wait(1.2);
    EXPECT_EQ(level.victories, c.wins ? 1 : 0);
    EXPECT_EQ(level.markers.size(), c.wins ? 1u : 0u);
  }
}

}  // namespace
