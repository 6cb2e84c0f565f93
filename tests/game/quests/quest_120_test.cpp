// Quest 120 played by someone who watches the birds: parrots flying left count, a parrot flying
// right is wrong, the question's bird counts once, and after nine no parrot flies left until
// that bird is tapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/sprite_renderer.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

struct BirdWatcher {
  QuestLevel& q;

  engine::SpriteRenderer& Bird(int i) {
    return *q.Find(("birds[" + std::to_string(i) + "]").c_str()).Get<engine::SpriteRenderer>();
  }
  bool Parrot(engine::SpriteRenderer& bird) {
    return bird.sprite == q.Find("birdInTitle").Get<engine::SpriteRenderer>()->sprite;
  }
  // Waits, frame by frame, up to `seconds` for a parrot flying that way over the middle of the
  // screen and taps it; false when none came.
  bool TapParrot(bool flyingLeft, double seconds = 30) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      for (int i = 0; i < 3; ++i) {
        engine::SpriteRenderer& bird = Bird(i);
        const engine::Vec2 at = bird.transform().position().xy();
        if (Parrot(bird) && bird.flipX != flyingLeft && std::abs(at.x) < 1.5f) {
          q.driver.Tap(at);
          q.driver.Frames(1);
          return true;
        }
      }
      q.driver.Frames(1);
    }
    return false;
  }
  size_t Count(const std::string& marker) {
    return static_cast<size_t>(std::count(q.markers.begin(), q.markers.end(), marker));
  }
};

TEST(Quest120, ParrotsFlyingLeftCountAndTheTenthWaitsInTheQuestion) {
  QuestLevel q(120);
  BirdWatcher w{q};
  ASSERT_TRUE(w.TapParrot(false));  // flying right: wrong
  EXPECT_EQ(q.markers, std::vector<std::string>{"wrong"});
  for (int caught = 1; caught <= 9; ++caught) ASSERT_TRUE(w.TapParrot(true)) << caught;
  EXPECT_EQ(w.Count("right"), 9u);
  EXPECT_FALSE(w.TapParrot(true, 12));  // none flies left any more
  q.driver.Tap(q.At("birdInTitle"));
  q.driver.Frames(1);
  EXPECT_EQ(w.Count("right"), 10u);
  EXPECT_EQ(q.victories, 1);
}

TEST(Quest120, TheQuestionsBirdCountsOnlyOnce) {
  QuestLevel q(120);
  for (int tap = 0; tap < 2; ++tap) {
    q.driver.Tap(q.At("birdInTitle"));
    q.driver.Frames(2);
  }
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
}

}  // namespace
