#include "engine/core/world.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace {
using enginetest::LogCatcher;
using enginetest::Recorder;
using Journal = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60;

TEST(World, LifecycleOrderAcrossFrames) {
  Journal j;  // outlives the world, which still reports on its way out
  engine::World world;
  world.Create("a").Add<Recorder>(j, "a");
  EXPECT_EQ(j, (Journal{"a.create", "a.enable"}));
  j.clear();
  world.Frame(0.02);  // exactly one fixed step
  EXPECT_EQ(j, (Journal{"a.start", "a.fixed", "a.update", "a.late"}));
  j.clear();
  world.Frame(0.001);  // no fixed step falls in this frame
  EXPECT_EQ(j, (Journal{"a.update", "a.late"}));
}

// Entities whose components have no frame hooks are passed over; one that gains or loses its
// hooks later keeps its place in creation order.
TEST(World, FrameHooksFollowCreationOrderAsComponentsComeAndGo) {
  Journal j;  // outlives the world, which still reports on its way out
  engine::World world;
  auto& early = world.Create("early");
  early.Add<engine::Component>();  // declares no hook
  auto& late = world.Create("late");
  auto* lateRecorder = &late.Add<Recorder>(j, "late");
  world.Frame(0.001);
  auto updates = [&j] {
    Journal u;
    for (auto& line : j)
      if (line.ends_with(".update")) u.push_back(line);
    j.clear();
    return u;
  };
  EXPECT_EQ(updates(), (Journal{"late.update"}));
  early.Add<Recorder>(j, "early");
  world.Frame(0.001);
  world.Frame(0.001);
  EXPECT_EQ(updates(), (Journal{"early.update", "late.update", "early.update", "late.update"}));
  world.Destroy(*lateRecorder);
  world.Frame(0.001);
  world.Frame(0.001);
  EXPECT_EQ(updates(), (Journal{"early.update", "early.update"}));
  late.Add<Recorder>(j, "late again");
  world.Create("newest").Add<Recorder>(j, "newest");
  world.Frame(0.001);
  world.Frame(0.001);
  EXPECT_EQ(updates(), (Journal{"early.update", "late again.update", "newest.update",
                                "early.update", "late again.update", "newest.update"}));
}

TEST(World, BuildDefersCreateUntilEveryComponentExists) {
  Journal j;  // outlives the world, which still reports on its way out
  engine::World world;
  world.BeginBuild();
  auto& e = world.Create("e");
  e.Add<Recorder>(j, "first");
  e.Add<Recorder>(j, "second");
  EXPECT_TRUE(j.empty());
  world.EndBuild();
  EXPECT_EQ(j, (Journal{"first.create", "second.create", "first.enable", "second.enable"}));
}

TEST(World, DestroyIsDeferredButHandlesDieAtOnce) {
  Journal j;  // outlives the world, which still reports on its way out
  engine::World world;
  auto& parent = world.Create("parent");
  auto& child = world.Create("child", &parent.transform());
  auto& rec = child.Add<Recorder>(j, "child");
  engine::Ref<engine::Entity> parentRef(&parent);
  engine::Ref<Recorder> recRef(&rec);
  world.Frame(kFrame);
  j.clear();
  world.Destroy(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(recRef.GetEvenIfDying(), &rec);  // memory stays valid until the frame ends
  EXPECT_EQ(world.Find("child"), nullptr);
  world.Frame(kFrame);
  EXPECT_EQ(j, (Journal{"child.disable", "child.destroy"}));
  EXPECT_EQ(recRef.GetEvenIfDying(), nullptr);
  EXPECT_EQ(world.entityCount(), 0u);
}

TEST(World, DestroyingParentAndChildTogetherDestroysEachOnce) {
  Journal j;  // outlives the world, which still reports on its way out
  engine::World world;
  auto& parent = world.Create("parent");
  auto& child = world.Create("child", &parent.transform());
  child.Add<Recorder>(j, "child");
  world.Destroy(child);
  world.Destroy(parent);
  world.Frame(kFrame);
  EXPECT_EQ(std::count(j.begin(), j.end(), "child.destroy"), 1);
}

TEST(World, SetActiveDisablesSubtreeAndFindSkipsIt) {
  Journal j;  // outlives the world, which still reports on its way out
  engine::World world;
  auto& root = world.Create("root");
  auto& child = world.Create("child", &root.transform());
  child.Add<Recorder>(j, "c");
  world.Frame(kFrame);
  j.clear();
  root.SetActive(false);
  EXPECT_FALSE(child.ActiveInTree());
  EXPECT_EQ(world.Find("root/child"), nullptr);
  world.Frame(kFrame);
  EXPECT_EQ(j, (Journal{"c.disable"}));
  j.clear();
  root.SetActive(true);
  EXPECT_EQ(world.Find("root/child"), &child);
  EXPECT_EQ(j, (Journal{"c.enable"}));
}

TEST(World, MisuseLogsAndDoesNothing) {
  Journal j;
  engine::World world;
  LogCatcher log;
  auto& e = world.Create("gone");
  world.Destroy(e);
  e.Add<Recorder>(j, "late");  // component asked of a destroyed object
  EXPECT_TRUE(j.empty());
  world.scenes().Load(5);  // no such build index
  world.Frame(kFrame);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("is destroyed"), std::string::npos);
  EXPECT_NE(log.lines[1].find("build index 5"), std::string::npos);
}

class Counter : public engine::Copyable<Counter> {
 public:
  int value = 0;
};

TEST(World, CloneCopiesTreeAndComponents) {
  Journal j;
  engine::World world;
  LogCatcher log;
  auto& src = world.Create({.name = "src", .position = {1, 2, 0}, .tag = "T"});
  src.Add<Counter>().value = 7;
  src.Add<Recorder>(j, "not copyable");  // logged, skipped
  world.Create({.name = "kid", .parent = &src.transform(), .position = {0, 1, 0}});
  auto& copy = world.Clone(src);
  EXPECT_EQ(copy.tag, "T");
  ASSERT_NE(copy.Get<Counter>(), nullptr);
  EXPECT_EQ(copy.Get<Counter>()->value, 7);
  EXPECT_NE(copy.Get<Counter>(), src.Get<Counter>());
  ASSERT_EQ(copy.transform().childCount(), 1);
  EXPECT_EQ(copy.transform().child(0)->position(), (engine::Vec3{1, 3, 0}));
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace

namespace {
Journal gGone;

template <int N>
class Service : public engine::Module {
 public:
  explicit Service(engine::World& world) : world_(world) {}
  // Going newest first: this one is no longer found, the older one still is.
  ~Service() override {
    gGone.push_back(std::to_string(N) + (world_.Find<Service>() ? " found" : "") +
                    (world_.Find<Service<1>>() ? " sees 1" : ""));
  }
  int Order() const override { return -N; }
  void BeginFrame(engine::World&) override { gGone.push_back("frame " + std::to_string(N)); }

 private:
  engine::World& world_;
};

TEST(World, ModulesBelongToTheirWorldAndGoNewestFirst) {
  gGone.clear();
  {
    engine::World first;
    engine::World second;
    auto& one = first.Get<Service<1>>();
    EXPECT_EQ(&first.Get<Service<1>>(), &one);
    EXPECT_EQ(first.Find<Service<1>>(), &one);
    EXPECT_EQ(second.Find<Service<1>>(), nullptr);
    first.Get<Service<2>>();
    EXPECT_EQ(second.Find<Service<2>>(), nullptr);
    first.Frame(kFrame);  // in their order, not their age
  }
  EXPECT_EQ(gGone, (Journal{"frame 2", "frame 1", "2 sees 1", "1"}));
}
}  // namespace

namespace {
// Modules take part in the phases whose hooks they declare, themselves or through a base, in
// their order within each phase.
class AnimatesOnly : public engine::Module {
 public:
  explicit AnimatesOnly(engine::World&) {}
  int Order() const override { return 5; }
  void Animate(engine::World&) override { gGone.push_back("animate"); }
};
class DrawsAndSteps : public engine::Module {
 public:
  explicit DrawsAndSteps(engine::World&) {}
  void FixedStep(engine::World&) override { gGone.push_back("fixed"); }
  void Render(engine::World&) override { gGone.push_back("render"); }
};
class InheritsItsHooks : public DrawsAndSteps {
 public:
  using DrawsAndSteps::DrawsAndSteps;
  int Order() const override { return -1; }
  void Pointer(engine::World&) override { gGone.push_back("pointer"); }
};

TEST(World, ModulesRunInThePhasesTheyDeclare) {
  gGone.clear();
  engine::World world;
  world.Get<AnimatesOnly>();
  world.Get<DrawsAndSteps>();
  world.Get<InheritsItsHooks>();
  world.Frame(0.02);  // one fixed step
  EXPECT_EQ(gGone, (Journal{"fixed", "fixed", "pointer", "animate", "render", "render"}));
}
}  // namespace
