/*
 * Drives fingers over test objects and checks which pointer events each object gets, and in what
 * order. A finger position goes to the hit testers in ascending priority and then to the
 * colliders, and the entity found becomes the one hovered and, on a press, the one pressed. Hover
 * follows the finger from object to object, while press, drag and release stay with the pressed
 * object until it lifts. Objects write their events to a shared journal, which is compared whole
 * or with repeats squashed.
 */
#include "engine/input/pointer_system.hpp"

#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "input_fixture.hpp"

namespace {
using engine::Entity;
using engine::Vec2;
using inputtest::Journal;
using inputtest::PointerJournal;
using inputtest::Squash;
using Kind = engine::RawInput::FingerEvent::Kind;

// A square that the test hit tester finds under a finger; later spots lie on top.
class Spot : public engine::Component {
 public:
  explicit Spot(float half) : half(half) {}
  float half;
  // Edges count as inside. Only position and half size matter: turn and scale are ignored. The
  // cast is there to reach transform() from a const method, and nothing is changed through it.
  bool Contains(Vec2 p) const {
    Vec2 c = const_cast<Spot*>(this)->transform().position().xy();
    return std::abs(p.x - c.x) <= half && std::abs(p.y - c.y) <= half;
  }
};

struct PointerFixture : inputtest::InputWorld {
  // The tester keeps a pointer to this fixture, so the fixture must stay where it was built for as
  // long as its world is used.
  explicit PointerFixture(engine::HeadlessSettings s = {}) : InputWorld(s) {
    input().AddHitTester(0, [this](Vec2 screen) -> Entity* {
      Vec2 p = input().ScreenToWorld(screen);
      Entity* top = nullptr;
      // Runs through all spots without stopping at a match, so the last one that contains the
      // point wins.
      for (Spot* s : world.FindAll<Spot>())
        if (s->Contains(p)) top = &s->entity();
      return top;
    });
  }
  PointerJournal& Object(const std::string& name, Vec2 at, float half = 0.5f) {
    Entity& e = world.Create(engine::EntitySettings{.name = name, .position = at});
    e.Add<Spot>(half);
    return e.Add<PointerJournal>(journal, name);
  }
  // Goes before the world, which belongs to the base class, so components must not write to it
  // while the world is torn down.
  Journal journal;
};

TEST(PointerEvents, TapIsEnterPressReleaseClickExit) {
  PointerFixture f;
  f.Object("A", {0, 0});
  // The exit comes last: the object is still hovered when the click is decided, and a lifted
  // finger then hovers nothing.
  f.driver.Tap({0.1f, 0.1f});
  EXPECT_EQ(f.journal, (Journal{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
}

TEST(PointerEvents, DragStartsStepsAndEndsAfterTheRelease) {
  PointerFixture f;
  auto& a = f.Object("A", {0, 0}, 0.4f);
  // A reaches 40 pixels from its centre and a drag starts at 10, so the drag begins while the
  // finger is still on A. Leaving A then ends the hover but not the drag.
  f.driver.Drag({0, 0}, {3, 0}, 0.3);
  EXPECT_EQ(Squash(f.journal), (Journal{"A.enter", "A.down", "A.begin", "A.drag", "A.exit",
                                        "A.drag", "A.up", "A.end"}));
  // The steps add up to the whole movement (100 px per unit) and the last is at the end point.
  EXPECT_NEAR(a.dragDelta.x, 300, 0.5);
  EXPECT_NEAR(a.dragDelta.y, 0, 0.5);
  // World positions are in units and press positions in screen pixels, where world x 0 lies at
  // 360.
  EXPECT_NEAR(a.lastDrag.worldPosition.x, 3, 1e-3);
  EXPECT_NEAR(a.lastDrag.pressPosition.x, 360, 1e-3);
  EXPECT_EQ(a.lastDrag.current, nullptr);  // the finger has left A
}

TEST(PointerEvents, SlidingOntoAnotherObjectMovesHoverButNotThePress) {
  PointerFixture f;
  auto& a = f.Object("A", {-0.5f, 0});
  f.Object("B", {0.5f, 0});
  Entity* bEntity = f.world.Find("B");
  // A covers x from -1 to 0 and B from 0 to 1, so the finger passes from one to the other without
  // a gap.
  f.driver.Press({-0.5f, 0});
  f.driver.Move({0.5f, 0}, 0.2);
  // During a drag, current tells what lies under the finger and pressed what the drag began on,
  // which is what a drop target needs.
  EXPECT_EQ(a.lastDrag.current, bEntity);
  EXPECT_EQ(a.lastDrag.pressed, &a.entity());
  f.driver.Release();
  EXPECT_EQ(Squash(f.journal), (Journal{"A.enter", "A.down", "A.begin", "A.drag", "A.exit",
                                        "B.enter", "A.drag", "A.up", "A.end", "B.exit"}));
}

TEST(PointerEvents, PressOnNothingPressesNothing) {
  PointerFixture f;
  f.Object("A", {0, 0});
  f.driver.Tap({2, 2});
  EXPECT_TRUE(f.journal.empty());
  // The release over A is neither an up nor a click for it, since the press did not begin there.
  f.driver.Drag({2, 2}, {0, 0});  // onto A: it only sees the finger pass in
  f.driver.Frames(1);
  EXPECT_EQ(f.journal, (Journal{"A.enter", "A.exit"}));
}

TEST(PointerEvents, ReleaseAwayFromThePressedObjectWithoutDragIsNoClick) {
  PointerFixture f;
  f.Object("A", {0, 0}, 0.02f);  // 2 px either side of the centre: smaller than a drag
  f.Finger(Kind::Down, 0, {360, 640});
  f.driver.Frames(1);
  // The lift itself brings the new position. Six pixels is too short for a drag but already off A,
  // so A gets its exit and the up that ends its press, but no click.
  f.Finger(Kind::Up, 0, {366, 640});
  f.driver.Frames(1);
  EXPECT_EQ(f.journal, (Journal{"A.enter", "A.down", "A.exit", "A.up"}));
}

TEST(PointerEvents, DragThresholdIsTenPixelsAtTheDesignHeight) {
  struct Case {
    int screenHeight;
    float pixels;
    bool drags;
  };
  // The threshold is 10 pixels times height / 1280: 5 at 640 and 20 at 2560. Reaching it exactly
  // is enough.
  for (Case c : {Case{1280, 9.5f, false}, Case{1280, 10, true}, Case{640, 4.5f, false},
                 Case{640, 5, true}, Case{2560, 19, false}, Case{2560, 20, true}}) {
    SCOPED_TRACE(testing::Message() << c.screenHeight << " px high, moved " << c.pixels);
    PointerFixture f({.width = c.screenHeight * 9 / 16, .height = c.screenHeight});
    // Large enough for the finger to stay on A in each case, so a missing click can come only from
    // the drag.
    f.Object("A", {0, 0}, 3);
    Vec2 centre{c.screenHeight * 9 / 32.0f, c.screenHeight / 2.0f};
    f.Finger(Kind::Down, 0, centre);
    f.driver.Frames(1);
    // Diagonal, so the distance (not one axis) is what counts.
    Vec2 step = Vec2{0.6f, 0.8f} * c.pixels;
    // A step of 10 pixels is 6 across and 8 down, so neither axis alone would reach the threshold.
    f.Finger(Kind::Move, 0, centre + step);
    f.driver.Frames(1);
    f.Finger(Kind::Up, 0, centre + step);
    f.driver.Frames(1);
    bool dragged = std::count(f.journal.begin(), f.journal.end(), "A.begin") == 1;
    bool clicked = std::count(f.journal.begin(), f.journal.end(), "A.click") == 1;
    // A press ends as either a drag or a click: once it has dragged, it gives no click even when
    // released over the same object.
    EXPECT_EQ(dragged, c.drags);
    EXPECT_EQ(clicked, !c.drags);
  }
}

// Destroys its entity when the named event arrives.
class DestroyOn : public engine::Component {
 public:
  explicit DestroyOn(std::string when) : when_(std::move(when)) {}
  void OnPointerDown(const engine::PointerEvent&) override { Maybe("down"); }
  void OnBeginDrag(const engine::PointerEvent&) override { Maybe("begin"); }
  void OnDrag(const engine::PointerEvent&) override { Maybe("drag"); }

 private:
  // Destroying is deferred to the end of the frame, so this component is still valid when its hook
  // returns.
  void Maybe(const char* what) {
    if (when_ == what) world().Destroy(entity());
  }
  std::string when_;
};

TEST(PointerEvents, ObjectDestroyedMidPressGetsNothingMore) {
  struct Case {
    const char* when;
    Journal expected;
  };
  // The journal sits after the destroyer, so it misses the fatal event and all that follows.
  for (const Case& c : {Case{"down", {"A.enter"}}, Case{"begin", {"A.enter", "A.down"}},
                        Case{"drag", {"A.enter", "A.down", "A.begin"}}}) {
    SCOPED_TRACE(c.when);
    PointerFixture f;
    Entity& e = f.world.Create("A");
    e.Add<Spot>(0.5f);
    // Has to come before the journal, as components get an event in the order they were added.
    e.Add<DestroyOn>(c.when);
    e.Add<PointerJournal>(f.journal, "A");
    f.driver.Drag({0, 0}, {1, 0});
    f.driver.Frames(2);
    EXPECT_EQ(Squash(f.journal), c.expected);
  }
}

TEST(PointerEvents, ObjectDestroyedBetweenFramesWhilePressed) {
  PointerFixture f;
  f.Object("A", {0, 0});
  f.driver.Press({0, 0});
  // The press is still held here, and the entity is gone for the pointer system before the next
  // event: it gets no drag, exit or up.
  f.world.Destroy(*f.world.Find("A"));
  f.driver.Move({1, 0});
  f.driver.Release();
  EXPECT_EQ(f.journal, (Journal{"A.enter", "A.down"}));
}

TEST(PointerEvents, InactiveObjectsAndDisabledComponentsReceiveNothing) {
  PointerFixture f;
  // Inactive from the start. Its tester below has priority -1 and is asked before the fixture's
  // own at 0, so the search has to go on after an inactive answer.
  Entity& hidden = f.world.Create(engine::EntitySettings{.name = "Hidden", .active = false});
  hidden.Add<PointerJournal>(f.journal, "Hidden");
  // A tester that answers an inactive entity: the pointer system passes over it.
  f.input().AddHitTester(-1, [&](Vec2) { return &hidden; });
  auto& off = f.Object("Off", {0, 0});
  // Disables only this journal. The entity is still hit, and the second journal added to it gets
  // the events.
  off.SetEnabled(false);
  f.world.Find("Off")->Add<PointerJournal>(f.journal, "On");
  f.driver.Tap({0, 0});
  EXPECT_EQ(f.journal, (Journal{"On.enter", "On.down", "On.up", "On.click", "On.exit"}));
}

TEST(PointerEvents, DeactivatedWhilePressedEndsThePress) {
  PointerFixture f;
  f.Object("A", {0, 0});
  f.driver.Press({0, 0});
  Entity* a = f.world.Find("A");
  // Deactivating drops both hover and press without any event. Once active again, A is entered
  // anew by the finger that is still down, but the release brings no up or click.
  a->SetActive(false);
  a->SetActive(true);  // back before the release, but the press is over
  f.driver.Release();
  EXPECT_EQ(f.journal, (Journal{"A.enter", "A.down", "A.enter", "A.exit"}));
}

TEST(PointerEvents, FingersPressTheirOwnObjects) {
  PointerFixture f;
  f.Object("A", {-1, 0});
  f.Object("B", {1, 0});
  f.driver.Press({-1, 0});
  f.driver.Finger2Down({1, 0});
  // Presses are kept by finger id, so the second finger does not take over or end the first one's
  // press.
  EXPECT_EQ(f.input().pointers().Pressed(0), f.world.Find("A"));
  EXPECT_EQ(f.input().pointers().Pressed(1), f.world.Find("B"));
  f.driver.Finger2Up();
  f.driver.Release();
  EXPECT_EQ(f.journal, (Journal{"A.enter", "A.down", "B.enter", "B.down", "B.up", "B.click",
                                "B.exit", "A.up", "A.click", "A.exit"}));
}

TEST(PointerEvents, HitTestersAreAskedInAscendingPriority) {
  PointerFixture f;
  Entity& low = f.world.Create("Low");
  Entity& high = f.world.Create("High");
  bool lowAnswers = true;
  // Registered before the tester at -5 yet asked after it: priority decides, not the order of
  // adding.
  int highId = f.input().AddHitTester(5, [&](Vec2) { return &high; });
  f.input().AddHitTester(-5, [&](Vec2) { return lowAnswers ? &low : nullptr; });
  auto& pointers = f.input().pointers();
  EXPECT_EQ(pointers.HitTest({0, 0}), &low);
  // A null answer passes the question on, first to the fixture's tester at 0, which has no spots
  // to find, then to the one at 5.
  lowAnswers = false;
  EXPECT_EQ(pointers.HitTest({0, 0}), &high);
  f.input().RemoveHitTester(highId);
  EXPECT_EQ(pointers.HitTest({0, 0}), nullptr);  // the fixture's tester finds no spot
}

TEST(PointerEvents, LiftAndPressInOneFrameAreBothDelivered) {
  PointerFixture f;
  f.Object("A", {0, 0});
  // Two whole taps wait in one queue. Looking only at the state at the end of the frame would lose
  // them, so each must give its full run of events, the second enter included.
  f.Finger(Kind::Down, 0, {360, 640});
  f.Finger(Kind::Up, 0, {360, 640});
  f.Finger(Kind::Down, 0, {360, 640});
  f.Finger(Kind::Up, 0, {360, 640});
  f.driver.Frames(2);
  EXPECT_EQ(f.journal, (Journal{"A.enter", "A.down", "A.up", "A.click", "A.exit", "A.enter",
                                "A.down", "A.up", "A.click", "A.exit"}));
}

// Colliders are found when no hit tester answers; the primary finger also notifies them.
struct ColliderFixture : inputtest::InputWorld {
  // Adds no spot, and this fixture adds no hit tester, so an object can be found only through its
  // collider.
  PointerJournal& Box(const std::string& name, engine::Vec3 at) {
    Entity& e = world.Create(engine::EntitySettings{.name = name, .position = at});
    e.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1, 1}});
    return e.Add<PointerJournal>(journal, name);
  }
  Journal journal;
};

TEST(PointerEvents, ColliderPressHoldAndReleaseNotifyTheCollider) {
  ColliderFixture f;
  f.Box("A", {0, 0});
  f.driver.Hold({0, 0}, 0.05);
  // The mouse drag repeats while the finger is held, even without movement, unlike the pointer
  // drag, which does not appear here. The mouse release follows the click.
  EXPECT_EQ(f.journal, (Journal{"A.enter", "A.down", "A.mdown", "A.mdrag", "A.mdrag", "A.up",
                                "A.click", "A.mup", "A.exit"}));
}

TEST(PointerEvents, ColliderNotificationsFollowThePressedObjectOnly) {
  ColliderFixture f;
  f.Box("A", {-1, 0});
  f.Box("B", {1, 0});
  f.driver.Drag({-1, 0}, {1, 0}, 0.1);
  Journal b;
  // Keeps only B's lines, told by the first letter of the name.
  for (auto& s : f.journal)
    if (s[0] == 'B') b.push_back(s);
  EXPECT_EQ(b, (Journal{"B.enter", "B.exit"}));
  // The finger lifts over B, but the mouse release goes to A, where the press began.
  EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "A.mup"), 1);
  // A second finger presses colliders too, without the mouse notifications.
  f.journal.clear();
  f.driver.Finger2Down({1, 0});
  f.driver.Finger2Up();
  EXPECT_EQ(f.journal, (Journal{"B.enter", "B.down", "B.up", "B.click", "B.exit"}));
}

TEST(PointerEvents, HitTestersComeBeforeColliders) {
  ColliderFixture f;
  f.Box("A", {0, 0});
  Entity& ui = f.world.Create("Button");
  ui.Add<PointerJournal>(f.journal, "Button");
  // Answers for every position, so it covers the collider below it completely.
  int id = f.input().AddHitTester(0, [&](Vec2) { return &ui; });
  f.driver.Tap({0, 0});
  EXPECT_EQ(f.journal,
            (Journal{"Button.enter", "Button.down", "Button.up", "Button.click", "Button.exit"}));
  f.input().RemoveHitTester(id);
  // With the tester gone the same spot reaches the collider. HitTest takes screen pixels, hence
  // the conversion.
  EXPECT_EQ(f.input().pointers().HitTest(f.input().WorldToScreen({0, 0})), f.world.Find("A"));
}

}  // namespace
