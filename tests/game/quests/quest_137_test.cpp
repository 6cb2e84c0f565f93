// Quest 137: what a lost crossing eats and the reload that follows, the empty boat, landings that
// never lose and passengers counted on neither bank, a loss on the right bank, and the victory
// 2 s after the sixth landing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/game_popup.hpp"
#include "tests/game/quests/quest_fixture.hpp"
#include "tests/game/quests/river_taps.hpp"

namespace {

using questtest::QuestLevel;
constexpr auto Play = questtest::PlayTaps;

void ExpectAt(QuestLevel& q, const char* name, engine::Vec2 at) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(q.Shown(name));
  EXPECT_NEAR(q.At(name).x, at.x, 1e-3);
  EXPECT_NEAR(q.At(name).y, at.y, 1e-3);
}

const std::vector<const char*> kAnimals = {"Wolf1",    "Wolf2",    "Wolf3",
                                           "Buffalo1", "Buffalo2", "Buffalo3"};

TEST(Quest137, TwoBuffaloFirstLeaveOneToTheWolvesAndTheSceneStartsOver) {
  QuestLevel q(137);
  const engine::Vec2 lastBuffalo = q.At("Buffalo3");
  Play(q, {"Buffalo1", "Buffalo2"});
  q.driver.Tap(q.At("Boat"));
  q.driver.Wait(0.75);
  EXPECT_EQ(q.markers, std::vector<std::string>{"wrong"});
  EXPECT_FALSE(q.Shown("Buffalo3"));
  ExpectAt(q, "SpriteWolfEatBuffalo[0]", lastBuffalo);
  EXPECT_FALSE(q.Shown("SpriteWolfEatBuffalo[1]"));
  EXPECT_FALSE(q.Shown("Wolf1"));
  EXPECT_TRUE(q.Shown("Wolf2") && q.Shown("Wolf3"));
  for (const char* rider : {"Buffalo1", "Buffalo2"}) {
    ASSERT_TRUE(q.Shown(rider));
    EXPECT_NE(q.Find(rider).transform().parent(), nullptr) << rider << " is still aboard";
  }

  q.driver.Wait(3.1);  // the reload comes 3 s after the loss
  for (const char* name : kAnimals) {
    const std::string n = name;
    const std::string spot = "Trans" + n.substr(0, n.size() - 1) + "Left" + n.back();
    ExpectAt(q, name, q.At(spot.c_str()));
    EXPECT_EQ(q.Find(name).transform().parent(), nullptr);
  }
  EXPECT_FALSE(q.Shown("SpriteWolfEatBuffalo[0]"));
  EXPECT_NEAR(q.At("Boat").x, q.At("BoatLeft").x, 1e-3);
  EXPECT_EQ(q.markers.size(), 1u);
}

TEST(Quest137, TheEmptyBoatDoesNotRow) {
  QuestLevel q(137);
  Play(q, {"Boat"});
  EXPECT_NEAR(q.At("Boat").x, q.At("BoatLeft").x, 1e-3);
  Play(q, {"Wolf1", "Wolf1", "Boat"});  // on and off again: empty once more
  EXPECT_NEAR(q.At("Boat").x, q.At("BoatLeft").x, 1e-3);
  EXPECT_TRUE(q.markers.empty());
}

TEST(Quest137, LandingsNeverLoseAndPassengersCountOnNeitherBank) {
  QuestLevel q(137);
  Play(q, {"Buffalo1", "Wolf1", "Boat", "Buffalo1", "Wolf1"});  // right bank: a wolf, a buffalo
  Play(q, {"Wolf1", "Boat", "Wolf1"});  // left bank: three wolves, two buffalo, after landing
  EXPECT_TRUE(q.markers.empty());
  Play(q, {"Wolf1", "Boat"});  // without its passenger the left bank holds two and two
  EXPECT_TRUE(q.markers.empty());
  EXPECT_NEAR(q.At("Boat").x, q.At("BoatRight").x, 1e-3);
  Play(q, {"Wolf1"});  // two wolves with one buffalo, and still no loss
  EXPECT_TRUE(q.markers.empty());
  EXPECT_TRUE(q.Shown("Buffalo1"));
}

TEST(Quest137, ARightBankLossEatsItsBuffaloAndTheOneRidingFromIt) {
  QuestLevel q(137);
  Play(q, {"Wolf1", "Wolf2", "Boat", "Wolf1", "Wolf2", "Wolf1", "Boat", "Wolf1"});
  Play(q, {"Wolf1", "Wolf3", "Boat", "Wolf1", "Wolf3", "Wolf1", "Boat", "Wolf1"});
  Play(q, {"Buffalo1", "Buffalo2", "Boat", "Buffalo2"});  // Buffalo1 stays aboard
  ASSERT_TRUE(q.markers.empty());
  const engine::Vec2 riderSeat = q.At("Buffalo1") - q.At("Boat");
  const engine::Vec2 landed = q.At("Buffalo2");
  q.driver.Tap(q.At("Boat"));
  q.driver.Wait(0.75);  // the right bank keeps two wolves with one buffalo
  EXPECT_EQ(q.markers, std::vector<std::string>{"wrong"});
  ExpectAt(q, "SpriteWolfEatBuffalo[0]", q.At("BoatMid") + riderSeat);
  ExpectAt(q, "SpriteWolfEatBuffalo[1]", landed);
  for (const char* gone : {"Buffalo1", "Buffalo2", "Wolf2", "Wolf3"})
    EXPECT_FALSE(q.Shown(gone)) << gone;
  EXPECT_TRUE(q.Shown("Wolf1") && q.Shown("Buffalo3"));
}

TEST(Quest137, TheNextAnimalTakesTheFrontSeatWhenItIsFree) {
  QuestLevel q(137);
  Play(q, {"Wolf1", "Wolf2", "Wolf1", "Buffalo1"});
  EXPECT_EQ(q.Find("Buffalo1").transform().parent()->entity().name, "Seat0");
  EXPECT_EQ(q.Find("Wolf2").transform().parent()->entity().name, "Seat1");
}

TEST(Quest137, TheSixthLandingWinsAndTheVictoryFollowsTwoSecondsLater) {
  QuestLevel q(137);
  const std::vector<std::vector<std::string>> crossings = {
      {"Wolf1", "Wolf2"},       {"Wolf1"},
      {"Wolf1", "Wolf3"},       {"Wolf1"},
      {"Buffalo1", "Buffalo2"}, {"Wolf2", "Buffalo1"},
      {"Buffalo1", "Buffalo3"}, {"Wolf3"},
      {"Wolf1", "Wolf2"},       {"Wolf1"},
      {"Wolf1", "Wolf3"}};
  for (const auto& riders : crossings) {
    Play(q, riders);
    Play(q, {"Boat"});
    Play(q, riders);
  }
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  EXPECT_FALSE(game::GamePopup::IsHavePopupOpen());
  q.driver.Wait(0.6);  // 1.3 s after the landing
  EXPECT_FALSE(game::GamePopup::IsHavePopupOpen());
  q.driver.Wait(1.0);
  EXPECT_TRUE(game::GamePopup::IsHavePopupOpen());
}

}  // namespace
