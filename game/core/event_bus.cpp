/*
 * Keeps a list of handlers for each event and runs them when that event is posted. The static
 * calls find the bus through gInstance, and adding or posting creates it when there is none; the
 * work is then done by the member functions on listeners_. An ActionCallback serves both as the
 * stored list and as the single binding that a caller passes to add or remove. Removal finds its
 * binding by owner and handler identity, so a caller can bind the same method afresh instead of
 * keeping the original callback.
 */
#include "game/core/event_bus.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace game {
namespace {
constexpr const char* kBusName = "Singleton - EventDispatcher";
engine::Ref<EventDispatcher> gInstance;
}  // namespace

const char* EventName(EventID id) {
  switch (id) {
    case EventID::Pass_New_Level: return "Pass_New_Level";
    case EventID::Hint_Changed: return "Hint_Changed";
    case EventID::Language_Changed: return "Language_Changed";
    case EventID::RewardVideo_Available: return "RewardVideo_Available";
    case EventID::RewardVideo_Unavailable: return "RewardVideo_Unavailable";
    case EventID::Banner_Available: return "Banner_Available";
    case EventID::Banner_Unavailable: return "Banner_Unavailable";
    case EventID::Banner_Show: return "Banner_Show";
    case EventID::Banner_Hide: return "Banner_Hide";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Unknown";
}

// Starts with exactly one binding, the form RemoveLast needs; longer lists come from Append.
ActionCallback::ActionCallback(engine::Ref<engine::Component> owner, HandlerId id, Call call) {
  Binding& b = bindings_.emplace_back();
  b.owner = owner;
  b.handler = std::move(id);
  b.call = std::move(call);
}

void ActionCallback::Append(const ActionCallback& other) {
  bindings_.insert(bindings_.end(), other.bindings_.begin(), other.bindings_.end());
}

bool ActionCallback::RemoveLast(const ActionCallback& other) {
  // An empty or combined callback removes nothing.
  if (other.bindings_.size() != 1) return false;
  const Binding& target = other.bindings_.front();
  auto found = std::find_if(bindings_.rbegin(), bindings_.rend(),
                            [&](const Binding& b) { return b.SameAs(target); });
  if (found == bindings_.rend()) return false;
  // A reverse iterator's base() lies one element further on, so next() is needed to erase the
  // match itself. Removing A from A, B, A leaves A, B.
  bindings_.erase(std::next(found).base());
  return true;
}

void ActionCallback::Invoke(const Param& param) const {
  // The owner is looked up right before its call, so one that an earlier handler destroyed is
  // skipped.
  for (const Binding& b : bindings_)
    if (engine::Component* owner = b.owner.Get()) b.call(*owner, param);
}

bool ActionCallback::operator==(const ActionCallback& other) const {
  // Compares length and order too: A, B differs from B, A.
  return std::equal(bindings_.begin(), bindings_.end(), other.bindings_.begin(),
                    other.bindings_.end(),
                    [](const Binding& a, const Binding& b) { return a.SameAs(b); });
}

EventDispatcher* EventDispatcher::Instance() { return gInstance.Get(); }

EventDispatcher* EventDispatcher::Create() {
  engine::World* world = engine::World::Current();
  // Callers get null here and drop their registration or event.
  if (!world) {
    engine::Log::Error("EventDispatcher: no world to create the event bus in");
    return nullptr;
  }
  engine::Entity& e = world->Create(kBusName);
  auto& bus = e.Add<EventDispatcher>();
  // During a scene build OnCreate is deferred; the bus is usable at once all the same.
  if (!gInstance) gInstance = &bus;
  return gInstance.Get();
}

void EventDispatcher::OnCreate() {
  // A second bus removes its own entity and leaves gInstance and its listeners untouched.
  if (gInstance && gInstance.Get() != this) {
    world().Destroy(entity());
    return;
  }
  gInstance = this;
  entity().KeepAlive();
  engine::Log::Info(std::string("Create singleton : ") + entity().name);
}

void EventDispatcher::OnDestroy() {
  // A duplicate being destroyed must not count as the bus going away.
  if (gInstance == engine::Ref<EventDispatcher>(this)) ClearAllListener();
}

void EventDispatcher::AddListener(EventID id, const ActionCallback& callback) {
  EventDispatcher* bus = Instance();
  if (!bus) bus = Create();
  if (bus) bus->Register(id, callback);
}

void EventDispatcher::RemoveListener(EventID id, const ActionCallback& callback) {
  if (EventDispatcher* bus = Instance()) bus->Unregister(id, callback);
}

void EventDispatcher::PostEvent(EventID id, const ActionCallback::Param& param) {
  EventDispatcher* bus = Instance();
  if (!bus) bus = Create();
  if (bus) bus->Post(id, param);
}

void EventDispatcher::Register(EventID id, const ActionCallback& callback) {
  // Duplicates are kept: a handler added twice runs twice per post and needs two removals.
  listeners_[id].Append(callback);
}

void EventDispatcher::Unregister(EventID id, const ActionCallback& callback) {
  auto it = listeners_.find(id);
  // The map entry stays even when its last binding goes; Post treats an empty list like a missing
  // one.
  if (it != listeners_.end()) it->second.RemoveLast(callback);
}

void EventDispatcher::Post(EventID id, const ActionCallback::Param& param) const {
  auto it = listeners_.find(id);
  if (it == listeners_.end() || it->second.empty()) return;
  // Handlers that register or unregister while running change later posts, not this one.
  ActionCallback snapshot = it->second;
  snapshot.Invoke(param);
}

void EventDispatcher::ClearAllListener() { listeners_.clear(); }

size_t EventDispatcher::ListenerCount(EventID id) const {
  auto it = listeners_.find(id);
  return it == listeners_.end() ? 0 : it->second.size();
}

}  // namespace game
