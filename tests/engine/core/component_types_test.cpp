/*
 * Checks two things an entity must get right about the classes of its components: finding an
 * interface inside an object, and calling the frame hooks a class overrides. The first test mixes
 * classes whose Sized part lies at different places, then walks and looks them up twice. The
 * second brings components in by Add, Attach and Clone, runs three frames and reads the counters
 * they share with the test.
 */
#include "engine/core/component_types.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace {

// Interfaces that sit at different places in different classes, one of them behind a virtual base.
struct Sized {
  virtual ~Sized() = default;
  virtual int size() const = 0;
};
// Carries data, so a pointer to the wrong place inside an object would show up as a wrong label,
// not only as a wrong call.
struct Named {
  virtual ~Named() = default;
  std::string label = "named";
};
// With a virtual base the distance from Shared to its Sized part depends on the complete object,
// so it has to be found at run time.
struct Shared : virtual Sized {};

class SizedFirst : public engine::Component, public Sized {
 public:
  int size() const override { return 1; }
};
// Named stands between Component and Sized, which puts Sized at another place than in SizedFirst.
class SizedLast : public engine::Component, public Named, public Sized {
 public:
  int size() const override { return 2; }
};
class SizedVirtually : public engine::Component, public Named, public Shared {
 public:
  int size() const override { return 3; }
};
class Plain : public engine::Component {};

// Each lookup gives the object's own part, again and again, whatever class asked first.
TEST(ComponentTypes, InterfaceLookupsFindTheObjectsOwnPart) {
  engine::World world;
  auto& e = world.Create("Things");
  // Braces evaluate left to right, so the array follows the order of adding. Plain has no Sized
  // part and is skipped, which leaves sizes 2, 1, 3, 2.
  engine::Component* parts[] = {&e.Add<Plain>(), &e.Add<SizedLast>(), &e.Add<SizedFirst>(),
                                &e.Add<SizedVirtually>(), &e.Add<SizedLast>()};
  // The second round must give the same answers now that every class has been looked up once.
  for (int round = 0; round < 2; ++round) {
    std::vector<int> sizes;
    e.ForEach<Sized>([&](Sized& s) { sizes.push_back(s.size()); });
    EXPECT_EQ(sizes, (std::vector<int>{2, 1, 3, 2}));
    sizes.clear();
    e.ForEach<Sized>([&](Sized& s) {
      sizes.push_back(s.size());
      return s.size() == 3;  // a walk told it is done stops there
    });
    EXPECT_EQ(sizes, (std::vector<int>{2, 1, 3}));
    std::vector<Named*> named = e.GetAll<Named>();
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[0], dynamic_cast<Named*>(parts[1]));
    EXPECT_EQ(named[1], dynamic_cast<Named*>(parts[3]));
    EXPECT_EQ(named[2], dynamic_cast<Named*>(parts[4]));
    for (Named* n : named) EXPECT_EQ(n->label, "named");
    EXPECT_EQ(e.Get<Sized>(), dynamic_cast<Sized*>(parts[1]));
  }
}

// Every class that declares a frame hook gets it called, however it came to the entity.
struct Calls {
  int fixed = 0, update = 0, late = 0;
};
class AllHooks : public engine::Component {
 public:
  explicit AllHooks(Calls& calls) : calls_(calls) {}
  void OnFixedStep() override { ++calls_.fixed; }
  void OnUpdate() override { ++calls_.update; }
  void OnLateUpdate() override { ++calls_.late; }

 private:
  Calls& calls_;
};
class LateOnly : public engine::Component {
 public:
  explicit LateOnly(Calls& calls) : calls_(calls) {}
  void OnLateUpdate() override { ++calls_.late; }

 private:
  Calls& calls_;
};
class Updater : public engine::Component {
 public:
  Updater() = default;
  // A pointer rather than a reference, so that a clone can be given a counter of its own
  // afterwards.
  explicit Updater(Calls& calls) : calls(&calls) {}
  void OnUpdate() override { ++calls->update; }
  Calls* calls = nullptr;
};
// Overrides nothing itself; the hook must be found in its base.
class InheritsItsUpdate : public Updater {
 public:
  using Updater::Updater;
};
class Copied : public engine::Copyable<Copied, Updater> {
 public:
  // Assigned in the body because `calls` belongs to Updater, and an initialiser list cannot set an
  // inherited member.
  explicit Copied(Calls& c) { calls = &c; }
};
// Reaches an entity only through Attach, so no Add of this class can have made its hooks known
// first.
class AttachedOnly : public Updater {
 public:
  using Updater::Updater;
};

TEST(ComponentTypes, FrameHooksReachEveryClassThatDeclaresThem) {
  engine::World world;
  Calls all, late, inherited, original, copy, attached;
  auto& e = world.Create("Hooks");
  e.Add<AllHooks>(all);
  e.Add<LateOnly>(late);
  e.Add<InheritsItsUpdate>(inherited);
  e.Attach(std::make_unique<AttachedOnly>(attached));
  auto& source = world.Create("Source");
  source.Add<Copied>(original);
  engine::Entity& twin = world.Clone(source);
  // Done before the first frame, so the two are counted apart; one counter for both would read 6.
  twin.Get<Copied>()->calls = &copy;
  // Each 0.02 s frame is expected to bring exactly one fixed step, hence 3 for every hook.
  for (int i = 0; i < 3; ++i) world.Frame(0.02);
  EXPECT_EQ(all.fixed, 3);
  EXPECT_EQ(all.update, 3);
  EXPECT_EQ(all.late, 3);
  EXPECT_EQ(late.late, 3);
  EXPECT_EQ(inherited.update, 3);
  EXPECT_EQ(original.update, 3);
  EXPECT_EQ(copy.update, 3);
  EXPECT_EQ(attached.update, 3);
}

}  // namespace
