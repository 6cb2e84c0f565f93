/*
 * Tests three pointer components placed together on one box, so that the same gesture can be
 * compared across them. The level writes each raised event into a journal, and tests check its
 * counts or its order after a press, drag or hold. Clicks are filtered by time, movement and
 * victory, while the touch and hold events are not held back by victory.
 */
#include "game/components/click_component.hpp"

#include <gtest/gtest.h>

#include "component_fixture.hpp"

namespace {
using componenttest::Level;
using Journal = std::vector<std::string>;

struct ClickLevel : Level {
  ClickLevel() {
    auto& e = Box("Button", {0, 0});
    Note(e.Add<game::ClickComponent>().ClickEvent(), "click");
    auto& touch = e.Add<game::TouchComponent>();
    Note(touch.onPointerDownEvent, "touch.down");
    Note(touch.onPointerUpEvent, "touch.up");
    auto& hold = e.Add<game::TouchDownEnter>();
    Note(hold.ClickEventDown, "hold.down");
    Note(hold.ClickEventUp, "hold.up");
    driver.Frames(1);
  }
};

TEST(ClickComponent, OnlyAShortStillPressClicks) {
  struct Case {
    double holdSeconds;
    int clicks;
  };
  // The time limit lies above 0.2 s and no higher than 0.25 s. Each case builds a new level, so
  // its counts start at zero.
  for (Case c : {Case{0.05, 1}, Case{0.2, 1}, Case{0.25, 0}, Case{1.0, 0}}) {
    ClickLevel f;
    f.driver.Hold({0.2f, 0.2f}, c.holdSeconds);
    EXPECT_EQ(f.Count("click"), c.clicks) << c.holdSeconds;
    EXPECT_EQ(f.Count("touch.up"), 1) << c.holdSeconds;  // the touch events are unfiltered
  }
}

TEST(ClickComponent, AShortDragIsNoClickAndTheNextTapIs) {
  ClickLevel f;
  f.driver.Drag({0, 0}, {0.3f, 0}, 0.1);  // 30 px: beyond the drag threshold, within the box
  EXPECT_EQ(f.Count("click"), 0);
  f.driver.Tap({0, 0});
  EXPECT_EQ(f.Count("click"), 1);
}

TEST(ClickComponent, NothingClicksAfterVictory) {
  ClickLevel f;
  f.controller->MarkIsVictory();
  f.driver.Tap({0, 0});
  EXPECT_EQ(f.Count("click"), 0);
  EXPECT_EQ(f.Count("touch.down"), 1);  // unguarded
  EXPECT_EQ(f.Count("hold.down"), 1);
}

TEST(TouchDownEnter, SlidingOffEndsTheHoldWhileStillPressed) {
  ClickLevel f;
  f.driver.Press({0, 0});
  f.driver.Move({2, 0});
  // The pointer leaves the box, which reaches only 0.5 from its centre; touch.up is missing
  // because the finger is still down.
  EXPECT_EQ(f.journal, (Journal{"touch.down", "hold.down", "hold.up"}));
  f.driver.Release();
  EXPECT_EQ(f.Count("hold.up"), 1);
}

TEST(TouchDownEnter, LiftingEndsTheHold) {
  ClickLevel f;
  f.driver.Hold({0, 0}, 0.5);
  EXPECT_EQ(f.Count("hold.up"), 1);
}

}  // namespace
