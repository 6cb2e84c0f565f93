/*
 * Checks a skeleton that builds one child entity per bone and poses those parts from keyframes.
 * Most tests share a fixture with a three-bone puppet, start an animation on a numbered track,
 * step it with Update or with world frames, and then read the transforms and the sprite visibility
 * of the parts. The rest parse JSON documents and check the resulting data or the error text.
 * Expected poses are worked out by hand from the puppet's keys, so changing a key there changes
 * numbers in several tests.
 */
#include "engine/anim/skeleton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/engine/anim/anim_test_support.hpp"

namespace {
using engine::BoneData;
using engine::BoneTimeline;
using engine::Skeleton;
using engine::SkeletonAnimation;
using engine::SkeletonData;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec2;

// A body with an arm and a hand (a joint without a sprite). "wave" turns the arm up and back
// over one second while the body slides right; "blink" hides the arm's sprite for a moment.
SkeletonData Puppet() {
  // Parents are listed before their children. Positions are relative to the parent, so the hand
  // rests at x 0.5 + 0.4 = 0.9.
  SkeletonData d;
  d.bones = {
      BoneData{.name = "body", .sprite = Sprite::Rect({1, 1})},
      BoneData{.name = "arm",
               .parent = "body",
               .sprite = Sprite::Rect({0.5f, 0.1f}),
               .position = {0.5f, 0},
               .order = 1},
      BoneData{.name = "hand", .parent = "arm", .position = {0.4f, 0}, .scale = {2, 2}},
  };
  // The wave sets no duration, so its length comes from its last key, at 1 s.
  BoneTimeline arm{.bone = "arm", .rotate = {{0, 0}, {0.5f, 90}, {1, 0}}};
  BoneTimeline body{.bone = "body", .translate = {{0, {0, 0}}, {1, {1, 0}}}};
  // Scale keys multiply the rest scale: with a rest scale of 2, the hand goes from 2 * 1 = 2 down
  // to 2 * 0.5 = 1.
  BoneTimeline hand{.bone = "hand", .scale = {{0, {1, 1}}, {1, {0.5f, 0.5f}}}};
  d.animations.push_back(SkeletonAnimation{.name = "wave", .timelines = {arm, body, hand}});
  // The duration of 0.5 s reaches past the last key at 0.4 s, so the arm stays shown for another
  // 0.1 s before a loop starts over.
  BoneTimeline blink{.bone = "arm", .show = {{0, true}, {0.2f, false}, {0.4f, true}}};
  d.animations.push_back(
      SkeletonAnimation{.name = "blink", .duration = 0.5f, .timelines = {blink}});
  return d;
}

struct SkeletonFixture : ::testing::Test {
  engine::World world;
  // Initialised from the world, so it must stay declared after it.
  Skeleton& skeleton = world.Create("Puppet").Add<Skeleton>(
      engine::SkeletonSettings{.data = Puppet(), .sortingOrder = 10});

  // These helpers dereference part(), which gives nullptr for an unknown bone, so use them only
  // while the skeleton holds the puppet's data.
  float ArmAngle() { return skeleton.part("arm")->transform().localEuler.z; }
  Vec2 HandWorld() { return skeleton.part("hand")->transform().position().xy(); }
  bool ArmShown() { return skeleton.part("arm")->Get<SpriteRenderer>()->enabled(); }
};

TEST_F(SkeletonFixture, BuildsOnePartPerBoneInTheBonesHierarchy) {
  engine::Entity* body = skeleton.part("body");
  engine::Entity* arm = skeleton.part("arm");
  engine::Entity* hand = skeleton.part("hand");
  ASSERT_TRUE(body && arm && hand);
  EXPECT_EQ(hand->Path(), "Puppet/body/arm/hand");
  EXPECT_EQ(skeleton.part("tail"), nullptr);
  // The skeleton's sorting order of 10 plus the bone's own order of 1.
  EXPECT_EQ(arm->Get<SpriteRenderer>()->sortingOrder, 11);
  EXPECT_EQ(hand->Get<SpriteRenderer>(), nullptr);  // a joint draws nothing
  EXPECT_FLOAT_EQ(HandWorld().x, 0.9f);             // rest pose: 0.5 + 0.4
  EXPECT_FLOAT_EQ(hand->transform().localScale.x, 2);
}

TEST_F(SkeletonFixture, ReachesItsKeyframeValues) {
  ASSERT_TRUE(skeleton.SetAnimation(0, "wave", false));
  // Each advance adds to the ones before, so the rows stand at 0, 0.25, 0.5, 1 and 1.5 s. At 0.25
  // s the arm is half way to 90, and the hand's factor is 0.875, which gives 2 * 0.875 = 1.75.
  struct Step {
    float advance, angle, bodyX, handScale;
  } steps[] = {
      {0, 0, 0, 2},    {0.25f, 45, 0.25f, 1.75f}, {0.25f, 90, 0.5f, 1.5f},
      {0.5f, 0, 1, 1}, {0.5f, 0, 1, 1},  // held on the last pose
  };
  float t = 0;
  for (const Step& s : steps) {
    skeleton.Update(s.advance);
    t += s.advance;
    SCOPED_TRACE("at " + std::to_string(t) + " s");
    EXPECT_NEAR(ArmAngle(), s.angle, 1e-4);
    EXPECT_NEAR(skeleton.part("body")->transform().localPosition.x, s.bodyX, 1e-5);
    EXPECT_NEAR(skeleton.part("hand")->transform().localScale.x, s.handScale, 1e-5);
  }
  EXPECT_TRUE(skeleton.complete(0));
}

TEST_F(SkeletonFixture, ChildrenFollowTheirTurnedParent) {
  skeleton.SetAnimation(0, "wave", false);
  skeleton.Update(0.5f);  // arm straight up, body at x 0.5
  // The arm's joint is at 0.5 + 0.5 = 1, and the hand's offset of 0.4 along the arm now points up,
  // so it adds to y instead of x.
  EXPECT_NEAR(HandWorld().x, 1.0f, 1e-5);
  EXPECT_NEAR(HandWorld().y, 0.4f, 1e-5);
}

TEST_F(SkeletonFixture, LoopsOrStopsAtTheEnd) {
  std::vector<std::string> done;
  skeleton.onComplete = [&](int track, const std::string& name) {
    done.push_back(std::to_string(track) + ":" + name);
  };
  skeleton.SetAnimation(0, "wave", true);
  // A quarter second past the end wraps to 0.25 s, where the arm is at 45 degrees.
  skeleton.Update(1.25f);
  EXPECT_NEAR(skeleton.trackTime(0), 0.25f, 1e-5);
  EXPECT_NEAR(ArmAngle(), 45, 1e-3);
  // 0.25 + 3 s is three whole passes and the same quarter again. Looping passes do not call
  // onComplete.
  skeleton.Update(3.0f);  // several passes in one step
  EXPECT_NEAR(ArmAngle(), 45, 1e-3);
  EXPECT_FALSE(skeleton.complete(0));
  EXPECT_TRUE(done.empty());

  // Without looping, the first update runs past the end and reports completion; the second must
  // not report it again.
  skeleton.SetAnimation(0, "wave", false);
  skeleton.Update(1.25f);
  skeleton.Update(1.0f);
  EXPECT_NEAR(ArmAngle(), 0, 1e-4);
  EXPECT_EQ(done, std::vector<std::string>{"0:wave"});
}

TEST_F(SkeletonFixture, PlaysOnTheGameClock) {
  skeleton.SetAnimation(0, "wave", true);
  animtest::Advance(world, 0.5);
  // The arm turns at 180 degrees per second, so one degree of tolerance allows for roughly 0.006 s
  // of drift in the frame times.
  EXPECT_NEAR(ArmAngle(), 90, 1.0);
  world.clock.scale = 0;
  animtest::Advance(world, 0.5);
  EXPECT_NEAR(ArmAngle(), 90, 1.0);
  world.clock.scale = 1;
  // 0.25 s of world time at double speed is 0.5 s of animation, which brings the wave to its end.
  // The angle is close to 0 on both sides of the wrap, so it does not matter on which side the
  // last frame lands.
  skeleton.timeScale = 2;
  animtest::Advance(world, 0.25);
  EXPECT_NEAR(ArmAngle(), 0, 1.5);
}

// Track 1 stands at 0.1, 0.25, 0.45 and, after wrapping at 0.5, 0.1 s. Show keys switch and hold
// rather than blend, so the arm is hidden only from 0.2 to 0.4 s.
TEST_F(SkeletonFixture, HigherTracksWinAndShowHideHolds) {
  skeleton.SetAnimation(0, "wave", true);
  skeleton.SetAnimation(1, "blink", true);
  struct Step {
    float advance;
    bool shown;
  } steps[] = {{0.1f, true}, {0.15f, false}, {0.2f, true}, {0.15f, true}};
  for (const Step& s : steps) {
    skeleton.Update(s.advance);
    EXPECT_EQ(ArmShown(), s.shown) << "track 1 at " << skeleton.trackTime(1);
  }
  // The arm falls from 90 to 0 between 0.5 and 1 s; a fifth of the way down leaves 90 * 0.8 = 72.
  EXPECT_NEAR(ArmAngle(), 72, 1e-3);  // track 0 still turns the arm: 0.6 s into wave
  // Clearing a track changes the pose at once, without an Update in between.
  skeleton.ClearTrack(0);
  EXPECT_NEAR(ArmAngle(), 0, 1e-5);  // back to rest where no track keys it
  EXPECT_EQ(skeleton.animation(0), "");
  EXPECT_EQ(skeleton.animation(1), "blink");
}

TEST_F(SkeletonFixture, UnknownAnimationChangesNothing) {
  skeleton.SetAnimation(0, "wave", true);
  skeleton.Update(0.25f);
  // An unknown name and a negative track are both refused with false, and the running wave keeps
  // its name and its time.
  EXPECT_FALSE(skeleton.SetAnimation(0, "dance", true));
  EXPECT_FALSE(skeleton.SetAnimation(-1, "wave", true));
  EXPECT_EQ(skeleton.animation(0), "wave");
  EXPECT_NEAR(skeleton.trackTime(0), 0.25f, 1e-6);
}

TEST_F(SkeletonFixture, SetDataRebuildsThePartsAndRefusesBadData) {
  skeleton.SetAnimation(0, "wave", true);
  // The reference turns empty when its entity is destroyed, which shows that the old parts are not
  // reused.
  engine::Ref<engine::Entity> oldArm = skeleton.part("arm");
  SkeletonData bird;
  bird.bones = {BoneData{.name = "wing", .sprite = Sprite::Emoji("🪶")}};
  // SetData returns the error text; an empty string means the data was taken.
  EXPECT_EQ(skeleton.SetData(bird), "");
  EXPECT_FALSE(oldArm);
  EXPECT_EQ(skeleton.part("arm"), nullptr);
  ASSERT_NE(skeleton.part("wing"), nullptr);
  EXPECT_EQ(skeleton.animation(0), "");
  world.Frame(animtest::kFrame);
  EXPECT_EQ(skeleton.entity().transform().childCount(), 1);

  SkeletonData broken;
  broken.bones = {BoneData{.name = "claw", .parent = "leg"}};
  // The parent "leg" is not among the bones. The error names it, and the wing from the last good
  // data stays in place.
  EXPECT_NE(skeleton.SetData(broken).find("leg"), std::string::npos);
  EXPECT_NE(skeleton.part("wing"), nullptr);
}

TEST(SkeletonJson, ReadsBonesSpritesAndKeys) {
  std::string error;
  // The rotate keys are out of time order and some coordinates are left out, to check sorting and
  // defaults: a translate coordinate left out counts as 0, a scale one as 1.
  auto data = SkeletonData::FromJson(R"({
    "bones": [
      {"name": "body", "sprite": {"emoji": "🐻", "height": 1.2}},
      {"name": "arm", "parent": "body", "x": 0.5, "y": 0.2, "rotation": 10, "scaleX": 2,
       "order": 3, "sprite": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>",
       "width": 0.6, "height": 0.2}}
    ],
    "animations": {
      "wave": {"bones": {"arm": {
        "rotate": [{"time": 0.5, "angle": 45}, {"time": 0, "angle": 0}],
        "translate": [{"time": 0.2, "x": 1}],
        "scale": [{"time": 0.1, "y": 3}],
        "show": [{"time": 0.7, "visible": false}]}}}
    }
  })",
                                     &error);
  ASSERT_TRUE(data) << error;
  ASSERT_EQ(data->bones.size(), 2u);
  const BoneData& arm = data->bones[1];
  EXPECT_EQ(arm.parent, "body");
  EXPECT_EQ(arm.position, (Vec2{0.5f, 0.2f}));
  EXPECT_FLOAT_EQ(arm.rotation, 10);
  EXPECT_EQ(arm.scale, (Vec2{2, 1}));
  EXPECT_EQ(arm.order, 3);
  EXPECT_EQ(arm.sprite.kind(), engine::SpriteKind::Svg);
  EXPECT_EQ(data->bones[0].sprite.kind(), engine::SpriteKind::Emoji);
  const SkeletonAnimation* wave = data->FindAnimation("wave");
  ASSERT_TRUE(wave);
  // No duration is given, so the latest key of the timeline's channels counts: show at 0.7 s,
  // after rotate at 0.5 s.
  EXPECT_FLOAT_EQ(wave->Length(), 0.7f);
  const BoneTimeline& t = wave->timelines.at(0);
  ASSERT_EQ(t.rotate.size(), 2u);
  EXPECT_FLOAT_EQ(t.rotate[0].time, 0);  // put in time order
  EXPECT_FLOAT_EQ(t.rotate[1].value, 45);
  EXPECT_EQ(t.translate[0].value, (Vec2{1, 0}));
  EXPECT_EQ(t.scale[0].value, (Vec2{1, 3}));
  EXPECT_FALSE(t.show[0].value);
}

TEST(SkeletonJson, BadDocumentsNameTheProblem) {
  // Each document has one fault, and the error must contain the given text, such as the path to
  // the faulty value. A parent listed after its child is refused even though it exists.
  struct Case {
    const char* json;
    const char* mentions;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[]", "JSON object"},
      {R"({"bones": {}})", "bones must be an array"},
      {R"({"bones": [{"name": "a", "x": "left"}]})", "bones[0].x"},
      {R"({"bones": [{"name": "a", "sprite": {"gif": "x"}}]})", "bones[0].sprite"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "twice"},
      {R"({"bones": [{"name": "b", "parent": "a"}, {"name": "a"}]})", "before it"},
      {R"({"bones": [{}]})", "no name"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"z": {}}}}})", "'z'"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"rotate": [{"time": -1}]}}}}})",
       "negative"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"show": [{"visible": 1}]}}}}})",
       "visible"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SkeletonData::FromJson(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
  }
  std::string error;
  EXPECT_FALSE(SkeletonData::Load("/nonexistent/puppet.json", &error));
  EXPECT_NE(error.find("/nonexistent/puppet.json"), std::string::npos);
}

}  // namespace
