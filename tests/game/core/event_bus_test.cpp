/*
 * Exercises the event bus through its static add, remove and post calls. The listeners are
 * components that append their names to one shared journal, so the order and number of handler
 * runs can be compared as a list. Each test gets a fresh world, and the bus lives in it as an
 * entity that the first add or post creates. The later tests cover lifetimes: a destroyed owner, a
 * destroyed bus, and lists that change or handlers that throw during a post.
 */
#include "game/core/event_bus.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/world.hpp"

namespace {
using game::ActionCallback;
using game::EventDispatcher;
using game::EventID;
using Journal = std::vector<std::string>;

// An abstract base, there so that one handler can be named either through it or through the class
// that overrides it.
class Shows : public engine::Component {
 public:
  virtual void OnEvent() = 0;
};

class Listener : public Shows {
 public:
  Listener(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void OnEvent() override { journal_.push_back(name_); }
  void OnOther() { journal_.push_back(name_ + ".other"); }
  void OnParam(const std::any& p) {
    // The cast needs exactly a std::string and throws for any other type, so the poster must wrap
    // the text as std::string("x"); a bare literal would arrive as a const char*.
    journal_.push_back(name_ + "=" + std::any_cast<std::string>(p));
  }
  void Throw() { throw std::runtime_error("handler failed"); }
  // Builds a new callback on every call. Removal still finds the registered one, because callbacks
  // are compared by owner and handler, not by identity.
  ActionCallback Handler() { return ActionCallback::Bind(this, &Listener::OnEvent); }

 private:
  Journal& journal_;
  std::string name_;
};

class EventBusTest : public ::testing::Test {
 protected:
  Listener& Make(const std::string& name) {
    return world.Create(name).Add<Listener>(journal, name);
  }
  engine::World world;
  Journal journal;
};

TEST_F(EventBusTest, HandlersRunInRegistrationOrderWithTheArgument) {
  auto& a = Make("a");
  auto& b = Make("b");
  auto& c = Make("c");
  // Registered as c, a, b while created as a, b, c, so a bus that ran handlers by creation or by
  // name would fail.
  EventDispatcher::AddListener(EventID::Hint_Changed, c.Handler());
  EventDispatcher::AddListener(EventID::Hint_Changed, a.Handler());
  EventDispatcher::AddListener(EventID::Hint_Changed, b.Handler());
  EventDispatcher::AddListener(EventID::Pass_New_Level,
                               ActionCallback::Bind(&a, &Listener::OnParam));
  EventDispatcher::PostEvent(EventID::Hint_Changed);
  EventDispatcher::PostEvent(EventID::Pass_New_Level, std::string("x"));
  EXPECT_EQ(journal, (Journal{"c", "a", "b", "a=x"}));
}

TEST_F(EventBusTest, DoubleRegistrationRunsTwiceAndRemovalTakesTheLastOne) {
  auto& a = Make("a");
  auto& b = Make("b");
  EventDispatcher::AddListener(EventID::Language_Changed, a.Handler());
  EventDispatcher::AddListener(EventID::Language_Changed, b.Handler());
  EventDispatcher::AddListener(EventID::Language_Changed, a.Handler());
  EventDispatcher::PostEvent(EventID::Language_Changed);
  EXPECT_EQ(journal, (Journal{"a", "b", "a"}));

  journal.clear();
  // With a, b, a registered, taking the last match leaves a, b; taking the first would leave b, a.
  EventDispatcher::RemoveListener(EventID::Language_Changed, a.Handler());
  EventDispatcher::PostEvent(EventID::Language_Changed);
  EXPECT_EQ(journal, (Journal{"a", "b"}));  // the later "a" went

  journal.clear();
  EventDispatcher::RemoveListener(EventID::Language_Changed, a.Handler());
  EventDispatcher::RemoveListener(EventID::Language_Changed, b.Handler());
  EventDispatcher::PostEvent(EventID::Language_Changed);
  EXPECT_TRUE(journal.empty());
  // An identifier once registered keeps an empty entry.
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::Language_Changed), 0u);
}

TEST_F(EventBusTest, RemovalMatchesOwnerAndHandlerOnly) {
  auto& a = Make("a");
  auto& b = Make("b");
  EventDispatcher::AddListener(EventID::Hint_Changed, a.Handler());
  // None of these three removals matches, so each must leave the list as it is and raise no error.
  EventDispatcher::RemoveListener(EventID::Hint_Changed, b.Handler());  // other owner
  EventDispatcher::RemoveListener(EventID::Hint_Changed,
                                  ActionCallback::Bind(&a, &Listener::OnOther));  // other method
  EventDispatcher::RemoveListener(EventID::Pass_New_Level, a.Handler());  // never registered
  EventDispatcher::PostEvent(EventID::Hint_Changed);
  EXPECT_EQ(journal, (Journal{"a"}));
  EXPECT_EQ(a.Handler(), a.Handler());
  EXPECT_EQ(a.Handler(), ActionCallback::Bind(&a, &Shows::OnEvent));  // named through the base
  EXPECT_FALSE(a.Handler() == b.Handler());
  // Named handlers compare by name.
  auto named = [&](const char* n) { return ActionCallback::Bind(&a, n, [](const std::any&) {}); };
  EXPECT_EQ(named("x"), named("x"));
  EXPECT_FALSE(named("x") == named("y"));
}

TEST_F(EventBusTest, DestroyedOwnerIsSkipped) {
  auto& a = Make("a");
  auto& b = Make("b");
  EventDispatcher::AddListener(EventID::Hint_Changed, a.Handler());
  EventDispatcher::AddListener(EventID::Hint_Changed, b.Handler());
  world.Destroy(a.entity());
  // Two stages are covered: here the owner still exists but is marked as dying, and after the next
  // frame it is gone, so the bus must skip it without touching its memory. Handler b runs both
  // times.
  EventDispatcher::PostEvent(EventID::Hint_Changed);  // a is dying this frame
  world.Frame(1.0 / 60);                              // a's memory is released
  EventDispatcher::PostEvent(EventID::Hint_Changed);
  EXPECT_EQ(journal, (Journal{"b", "b"}));
}

TEST_F(EventBusTest, BusIsCreatedByAddOrPostButNotByRemove) {
  auto& a = Make("a");
  // A removal has nothing to do when there is no bus, so it must not create one.
  EventDispatcher::RemoveListener(EventID::Hint_Changed, a.Handler());
  EXPECT_EQ(EventDispatcher::Instance(), nullptr);
  EXPECT_EQ(world.Find("Singleton - EventDispatcher"), nullptr);

  EventDispatcher::PostEvent(EventID::Hint_Changed);  // silent with nobody listening
  EventDispatcher* bus = EventDispatcher::Instance();
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(&bus->entity(), world.Find("Singleton - EventDispatcher"));
  EXPECT_TRUE(bus->entity().keptAlive());

  world.ClearScene();  // a scene load keeps the bus
  EXPECT_EQ(EventDispatcher::Instance(), bus);

  // A second bus removes itself.
  auto& second = world.Create("another bus").Add<EventDispatcher>();
  // The newcomer is the one that goes, so the instance and its registered listeners stay in place.
  EXPECT_TRUE(second.destroying());
  EXPECT_EQ(EventDispatcher::Instance(), bus);
}

TEST_F(EventBusTest, DestroyedBusIsReplacedWithoutItsListeners) {
  auto& a = Make("a");
  EventDispatcher::AddListener(EventID::Hint_Changed, a.Handler());
  world.Destroy(EventDispatcher::Instance()->entity());
  world.Frame(1.0 / 60);
  // This post creates a new bus. Listeners are held by the bus itself, so a is no longer
  // registered and would have to be added again.
  EventDispatcher::PostEvent(EventID::Hint_Changed);
  EXPECT_NE(EventDispatcher::Instance(), nullptr);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventBusTest, PostRunsTheListPresentWhenItBegan) {
  auto& a = Make("a");
  auto& b = Make("b");
  auto& adder = world.Create("adder").Add<Listener>(journal, "adder");
  // While the post is running, this handler adds b and removes a. Neither change may affect that
  // post: the journal reads adder, a, where a live list would have given adder, b.
  auto addB = ActionCallback::Bind(&adder, "addB", [&](const std::any&) {
    journal.push_back("adder");
    EventDispatcher::AddListener(EventID::Hint_Changed, b.Handler());
    EventDispatcher::RemoveListener(EventID::Hint_Changed, a.Handler());
  });
  EventDispatcher::AddListener(EventID::Hint_Changed, addB);
  EventDispatcher::AddListener(EventID::Hint_Changed, a.Handler());
  EventDispatcher::PostEvent(EventID::Hint_Changed);
  EXPECT_EQ(journal, (Journal{"adder", "a"}));
}

TEST_F(EventBusTest, FailingHandlerStopsThePostAndReachesThePoster) {
  auto& a = Make("a");
  auto& b = Make("b");
  EventDispatcher::AddListener(EventID::Hint_Changed, ActionCallback::Bind(&a, &Listener::Throw));
  EventDispatcher::AddListener(EventID::Hint_Changed, b.Handler());
  // The exception is not swallowed or put off: it leaves PostEvent at once, so b, registered after
  // the failing handler, does not run.
  EXPECT_THROW(EventDispatcher::PostEvent(EventID::Hint_Changed), std::runtime_error);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
