// Quest 51: the mid-river check of every loss rule with the meal where the eaten one was, safe
// crossings (the empty boat included), the seat choice, the restart that undoes everything (moves
// in flight too), the boat locked while any hop is in the air, and the win counting a passenger
// with the bank it boarded from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/quests/quest_fixture.hpp"
#include "tests/game/quests/river_taps.hpp"

namespace {

using questtest::QuestLevel;
constexpr auto Play = questtest::PlayTaps;

engine::Vec2 ParentOf(QuestLevel& q, const char* name, std::string* parent) {
  engine::Transform* p = q.Find(name).transform().parent();
  *parent = p ? p->entity().name : "";
  return q.At(name);
}

struct LossCase {
  const char* what;
  std::vector<std::string> taps;  // the last is the losing Boat tap
  const char* meal;               // the picture shown
  const char* eaten;              // where the picture stands
  std::vector<const char*> gone;  // hidden by the meal
  const char* stays;              // still shown
};

TEST(Quest51, EachLosingCrossingShowsItsMealWhereTheEatenOneWas) {
  const std::vector<LossCase> cases = {
      {"grass and buffalo in the boat",
       {"Grass", "Buffalo", "Boat"},
       "SpriteBuffaloEatGrass",
       "Grass",
       {"Grass", "Buffalo"},
       "Tiger"},
      {"buffalo and tiger in the boat",
       {"Tiger", "Buffalo", "Boat"},
       "SpriteTigerEatBuffalo",
       "Buffalo",
       {"Tiger", "Buffalo"},
       "Grass"},
      {"tiger leaves grass and buffalo",
       {"Tiger", "Boat"},
       "SpriteBuffaloEatGrass",
       "Grass",
       {"Grass", "Buffalo"},
       "Tiger"},
      {"grass leaves tiger and buffalo",
       {"Grass", "Boat"},
       "SpriteTigerEatBuffalo",
       "Buffalo",
       {"Tiger", "Buffalo"},
       "Grass"},
      {"grass rows back from tiger and buffalo on the right",
       {"Buffalo", "Boat", "Buffalo", "Boat", "Tiger", "Grass", "Boat", "Tiger", "Boat"},
       "SpriteTigerEatBuffalo",
       "Buffalo",
       {"Tiger", "Buffalo"},
       "Grass"},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(c.what);
    QuestLevel q(51);
    std::vector<std::string> before(c.taps.begin(), c.taps.end() - 1);
    Play(q, before);
    ASSERT_TRUE(q.markers.empty());
    engine::Entity& eaten = q.Find(c.eaten);
    q.driver.Tap(q.At("Boat"));
    q.driver.Wait(0.75);
    EXPECT_EQ(q.markers, std::vector<std::string>{"wrong"});
    ASSERT_TRUE(q.Shown(c.meal));
    EXPECT_NEAR(q.At(c.meal).x, eaten.transform().position().x, 1e-3);
    EXPECT_NEAR(q.At(c.meal).y, eaten.transform().position().y, 1e-3);
    for (const char* gone : c.gone) EXPECT_FALSE(q.Shown(gone)) << gone;
    EXPECT_TRUE(q.Shown(c.stays));
    q.driver.Wait(1.0);
    EXPECT_NEAR(q.At("Boat").x, q.At("BoatMid").x, 1e-3) << "the boat waits in mid-river";
    EXPECT_EQ(q.victories, 0);
  }
}

TEST(Quest51, SafeCrossingsReachTheOtherBank) {
  const std::vector<std::vector<std::string>> cases = {
      {"Boat"},                    // empty, all three on the left
      {"Tiger", "Grass", "Boat"},  // the buffalo alone is safe
      {"Buffalo", "Boat", "Boat"},
  };
  for (const auto& taps : cases) {
    SCOPED_TRACE(taps.size());
    QuestLevel q(51);
    Play(q, taps);
    EXPECT_TRUE(q.markers.empty());
    const auto crossings = std::count(taps.begin(), taps.end(), "Boat");
    const char* stop = crossings % 2 == 1 ? "BoatRight" : "BoatLeft";
    EXPECT_NEAR(q.At("Boat").x, q.At(stop).x, 1e-3);
  }
}

TEST(Quest51, FarBankAndThirdPassengerTapsAreIgnored) {
  QuestLevel q(51);
  Play(q, {"Tiger", "Grass", "Buffalo"});  // the boat is full
  EXPECT_EQ(q.Find("Buffalo").transform().parent(), nullptr);
  EXPECT_NEAR(q.At("Buffalo").x, q.At("TransBuffaloLeft").x, 1e-3);
  Play(q, {"Tiger", "Grass", "Buffalo", "Boat", "Buffalo", "Boat", "Buffalo"});
  EXPECT_NEAR(q.At("Buffalo").x, q.At("TransBuffaloRight").x, 1e-3);  // on the far bank
  EXPECT_EQ(q.Find("Buffalo").transform().parent(), nullptr);
  EXPECT_TRUE(q.markers.empty());
}

TEST(Quest51, AnAnimalBoardsTheFrontSeatWhenItIsFree) {
  QuestLevel q(51);
  Play(q, {"Tiger", "Grass", "Tiger", "Tiger"});  // the tiger gets off and on again
  std::string parent;
  ParentOf(q, "Tiger", &parent);
  EXPECT_EQ(parent, "Seat0");
  ParentOf(q, "Grass", &parent);
  EXPECT_EQ(parent, "Seat1");
}

TEST(Quest51, TheRestartPutsEverythingBackEvenMovesMadeWhileItWaits) {
  QuestLevel q(51);
  Play(q, {"Grass", "Buffalo"});
  q.driver.Tap(q.At("Boat"));  // lost in mid-river 0.68 s later; the restart comes 3 s after
  q.driver.Wait(2.0);          // taps are back 1.37 s after the boat left
  q.driver.Tap(q.At("Boat"));  // turns back: lost again, with a restart of its own due later
  q.driver.Wait(1.35);
  q.driver.Tap(q.At("Tiger"));  // boards the returning boat; the restart lands mid-hop
  q.driver.Wait(1.0);
  EXPECT_EQ(q.markers, (std::vector<std::string>{"wrong", "wrong"}));
  for (const char* name : {"Tiger", "Grass", "Buffalo"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(q.Shown(name));
    EXPECT_EQ(q.Find(name).transform().parent(), nullptr);
    const std::string spot = std::string("Trans") + name + "Left";
    EXPECT_NEAR(q.At(name).x, q.At(spot.c_str()).x, 1e-3);
    EXPECT_NEAR(q.At(name).y, q.At(spot.c_str()).y, 1e-3);
  }
  EXPECT_FALSE(q.Shown("SpriteBuffaloEatGrass"));
  EXPECT_FALSE(q.Shown("SpriteTigerEatBuffalo"));
  EXPECT_NEAR(q.At("Boat").x, q.At("BoatLeft").x, 1e-3);
  // The fresh attempt is not cut short by the second loss's restart.
  Play(q, {"Tiger", "Grass", "Boat", "Tiger", "Grass"});
  EXPECT_NEAR(q.At("Tiger").x, q.At("TransTigerRight").x, 1e-3);
  EXPECT_NEAR(q.At("Boat").x, q.At("BoatRight").x, 1e-3);
  EXPECT_EQ(q.markers.size(), 2u);
}

TEST(Quest51, TheBoatWaitsUntilEveryHopHasLanded) {
  QuestLevel q(51);
  q.driver.Tap(q.At("Tiger"));
  q.driver.Wait(0.3);
  q.driver.Tap(q.At("Grass"));
  q.driver.Wait(0.3);  // the tiger has landed, the grass is still in the air
  const float left = q.At("Boat").x;
  q.driver.Tap(q.At("Boat"));
  q.driver.Wait(0.5);
  EXPECT_NEAR(q.At("Boat").x, left, 1e-3);
  q.driver.Tap(q.At("Boat"));
  q.driver.Wait(1.5);
  EXPECT_NEAR(q.At("Boat").x, q.At("BoatRight").x, 1e-3);
  std::string parent;
  ParentOf(q, "Grass", &parent);
  EXPECT_EQ(parent, "Seat1");
}

TEST(Quest51, APassengerThatBoardedOnTheRightCountsThereForTheWin) {
  QuestLevel q(51);
  Play(q, {"Tiger", "Grass", "Boat", "Tiger", "Grass", "Boat", "Buffalo", "Boat"});
  Play(q, {"Tiger"});  // back into the boat from the right bank
  EXPECT_EQ(q.victories, 0);
  Play(q, {"Buffalo"});
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  EXPECT_EQ(q.victories, 1);
}

}  // namespace
