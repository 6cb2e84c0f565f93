// Quest 22: What a stroke keeps, refuses and wipes, and when the house counts as drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/line_renderer.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace game {
class Quest22Controller;
}

namespace {

using questtest::QuestLevel;

struct Stroke : QuestLevel {
  Stroke() : QuestLevel(22) {}
  engine::Vec2 Dot(int id) { return At(("Quest22Controller/" + std::to_string(id)).c_str()); }
  // Presses on the first dot and slides through the others, keeping the finger down.
  void Draw(const std::vector<int>& dots) {
    driver.Press(Dot(dots.front()));
    for (size_t i = 1; i < dots.size(); ++i) driver.Move(Dot(dots[i]));
  }
  // Finished segments on screen (the line that follows the finger not counted).
  int LinesShown() {
    int n = 0;
    for (engine::Transform* child : Find("Quest22Controller").transform().children())
      if (auto* line = child->entity().Get<engine::LineRenderer>();
          line && child->entity().name == "Line" && line->IsActiveAndEnabled())
        ++n;
    return n;
  }
  engine::LineRenderer* FingerLine() {
    engine::Entity* e = world.Find("Quest22Controller/drawingLine");
    return e ? e->Get<engine::LineRenderer>() : nullptr;
  }
};

const std::vector<int> kWhole = {0, 1, 3, 0, 2, 3, 4, 2, 1};

TEST(Quest22, EachLineCountsOnceInAStroke) {
  struct Case {
    const char* what;
    std::vector<int> dots;
    int lines;  // finished segments shown
  };
  const Case cases[] = {
      {"one line", {0, 1}, 1},
      {"back along the line just drawn", {0, 1, 0}, 1},
      {"back, then on from the dot it stayed at", {0, 1, 0, 3}, 2},
      {"a dot not joined to the last one", {0, 4}, 0},
      {"around the square and over its first side again", {0, 1, 2, 3, 0, 1}, 4},
  };
  for (const Case& c : cases) {
    Stroke s;
    s.Draw(c.dots);
    EXPECT_EQ(s.LinesShown(), c.lines) << c.what;
    EXPECT_TRUE(s.markers.empty()) << c.what;
    EXPECT_EQ(s.victories, 0) << c.what;
  }
}

TEST(Quest22, LiftingTheFingerWipesTheStrokeAndTheNextStartsAfresh) {
  Stroke s;
  s.Draw({0, 1, 3, 0, 2, 3, 4, 2});  // one line short
  ASSERT_EQ(s.LinesShown(), 7);
  s.driver.Release();
  s.driver.Frames(1);
  EXPECT_EQ(s.LinesShown(), 0);
  ASSERT_NE(s.FingerLine(), nullptr);
  EXPECT_TRUE(s.FingerLine()->points.empty());

  s.Draw({2, 1});  // the missing line alone is not the house
  EXPECT_EQ(s.LinesShown(), 1);
  s.driver.Release();
  EXPECT_EQ(s.victories, 0);

  s.Draw(kWhole);
  EXPECT_EQ(s.victories, 1);
}

TEST(Quest22, TheLastLineWinsAtOnceAndTheHouseStaysDrawn) {
  Stroke s;
  s.Draw(kWhole);
  EXPECT_EQ(s.markers, std::vector<std::string>{"right"});
  EXPECT_EQ(s.victories, 1);
  EXPECT_FALSE(s.FingerLine()->IsActiveAndEnabled());
  s.driver.Release();
  s.driver.Frames(2);
  EXPECT_EQ(s.LinesShown(), 8);
}

TEST(Quest22, AStrokeMayStartByPressingBesideADotAndSlidingOntoIt) {
  Stroke s;
  s.driver.Press(s.Dot(0) + engine::Vec2{-1.2f, -0.8f});
  for (size_t i = 0; i < kWhole.size(); ++i) s.driver.Move(s.Dot(kWhole[i]));
  EXPECT_EQ(s.victories, 1);
}

}  // namespace
