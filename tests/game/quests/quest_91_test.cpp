// Quest 91: the question is a bridge only once it has been dropped, and the level takes its
// drag and its collider off the persistent question text again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/save/save_load_data.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

constexpr engine::Vec2 kOverTheGap{0, -0.35f};
constexpr float kBelowTheCliffs = -2.0f;  // a ball this low has fallen into the chasm

engine::Entity& Question(QuestLevel& q) { return *q.controller->QuestionTextObject(); }

void DropOverGap(QuestLevel& q) {
  q.driver.Drag(Question(q).transform().position().xy(), kOverTheGap, 0.5);
  q.driver.Wait(0.2);
}

// Holds the right button with the second finger for `seconds` and returns the lowest height
// the ball reached meanwhile.
float LowestWhileRollingRight(QuestLevel& q, double seconds) {
  q.driver.Finger2Down(q.At("ButtonRight"));
  float lowest = q.At("Q91Ball").y;
  for (int i = q.driver.FramesFor(seconds); i > 0; --i) {
    q.driver.Frames(1);
    lowest = std::min(lowest, q.At("Q91Ball").y);
  }
  q.driver.Finger2Up();
  return lowest;
}

TEST(Quest91, TheQuestionCarriesTheBallOnlyOnceDropped) {
  const struct {
    const char* what;
    std::function<void(QuestLevel&)> setUp;
    bool carried;
  } cases[] = {
      {"no bridge", [](QuestLevel&) {}, false},
      {"dropped across the gap", DropOverGap, true},
      {"still held over the gap",
       [](QuestLevel& q) {
         q.driver.Press(Question(q).transform().position().xy());
         q.driver.Move(kOverTheGap, 0.5);
       },
       false},
      {"dropped, then the language changed",
       [](QuestLevel& q) {
         DropOverGap(q);
         game::SaveLoadData::ChangeLanguage(2);
         q.driver.Frames(2);
       },
       false},
      {"restarted, then dropped",
       [](QuestLevel& q) {
         DropOverGap(q);
         q.controller->RestartLevel();
         q.driver.Wait(0.5);
         DropOverGap(q);
       },
       true},
      {"language changed, then dropped again",
       [](QuestLevel& q) {
         DropOverGap(q);
         game::SaveLoadData::ChangeLanguage(2);
         q.driver.Frames(2);
         DropOverGap(q);
       },
       true},
  };
  for (const auto& c : cases) {
    QuestLevel q(91);
    engine::Vec3 start = q.Find("Q91Ball").transform().position();
    c.setUp(q);
    float lowest = LowestWhileRollingRight(q, 2.4);
    if (c.carried) {
      EXPECT_GT(lowest, kBelowTheCliffs) << c.what;
      EXPECT_GT(q.At("Q91Ball").x, -1.0f) << c.what << ": over the gap";
    } else {
      EXPECT_LT(lowest, kBelowTheCliffs) << c.what;
      EXPECT_LT(q.At("Q91Ball").x, start.x + 0.5f) << c.what << ": back at its start";
    }
    EXPECT_TRUE(q.markers.empty()) << c.what;
  }
}

TEST(Quest91, ABallDroppedFromTheTopLandsOnTheBridge) {
  QuestLevel q(91);
  DropOverGap(q);
  engine::Entity& ball = q.Find("Q91Ball");
  ball.Get<engine::Body>()->SetVelocity({});
  ball.transform().SetPosition({0.3f, 2.7f, 0});
  q.driver.Wait(1.5);
  float bridgeTop = kOverTheGap.y;  // the text's centre; its top is higher still
  EXPECT_GT(ball.transform().position().y, bridgeTop);
  EXPECT_LT(ball.transform().position().y, 1.0f);
}

// Resting on the bridge, the ball is not left hanging when the bridge is picked up: what lets
// things through is no ground to stand on.
TEST(Quest91, PickingUpTheBridgeUnderTheBallLetsItFall) {
  QuestLevel q(91);
  DropOverGap(q);
  q.driver.Press(q.At("ButtonRight"));
  q.driver.Wait(2.3);
  q.driver.Release();
  q.driver.Wait(0.3);
  float onBridge = q.At("Q91Ball").y;
  ASSERT_GT(onBridge, kBelowTheCliffs);
  engine::Vec2 grip = Question(q).transform().position().xy() + engine::Vec2{1.2f, 0};
  q.driver.Press(grip);
  q.driver.Move(grip + engine::Vec2{0, 0.3f}, 0.2);  // lifted a little, and held
  float lowest = onBridge;
  for (int i = q.driver.FramesFor(1.5); i > 0; --i) {
    q.driver.Frames(1);
    lowest = std::min(lowest, q.At("Q91Ball").y);
  }
  q.driver.Release();
  EXPECT_LT(lowest, kBelowTheCliffs);
}

TEST(Quest91, LeavingTheLevelTakesTheDragAndTheColliderOffTheQuestion) {
  QuestLevel q(91);
  engine::Entity& question = Question(q);
  ASSERT_TRUE(question.Get<game::DragDropComponent>());
  ASSERT_TRUE(question.Get<engine::BoxCollider>());
  DropOverGap(q);
  q.controller->PlayLevel(game::LevelOfQuest(10));
  q.driver.Frames(2);
  EXPECT_FALSE(question.Get<game::DragDropComponent>());
  EXPECT_FALSE(question.Get<engine::BoxCollider>());
  EXPECT_FALSE(question.ActiveInTree());
}

}  // namespace
