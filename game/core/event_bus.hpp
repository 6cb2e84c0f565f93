#pragma once
// The process-wide publish/subscribe bus. Handlers are bound to an owner component and one of its
// methods; they run synchronously, in registration order, when their event is posted. A handler
// whose owner has been destroyed is skipped.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace game {

// Keys in memory only; never stored.
enum class EventID {
  Pass_New_Level = 1,
  Hint_Changed = 2,
  Language_Changed = 3,
  RewardVideo_Available = 4,
  RewardVideo_Unavailable = 5,
  Banner_Available = 6,
  Banner_Unavailable = 7,
  Banner_Show = 8,
  Banner_Hide = 9,
};

const char* EventName(EventID id);

// One or more (owner, handler) bindings, invoked in order. Two bindings are equal when they name
// the same owner object and the same handler, whatever the callable itself holds.
class ActionCallback {
 public:
  using Param = std::any;  // empty for every event of the game

  ActionCallback() = default;

  // `method` may be declared in a base class of the owner's.
  template <class T, class C>
  static ActionCallback Bind(T* owner, void (C::*method)()) {
    return Make(owner, method, [method](T& o, const Param&) { (o.*method)(); });
  }
  template <class T, class C>
  static ActionCallback Bind(T* owner, void (C::*method)(const Param&)) {
    return Make(owner, method, [method](T& o, const Param& p) { (o.*method)(p); });
  }
  // A handler that is not a member function, told apart from the owner's others by `handlerName`.
  template <class T>
  static ActionCallback Bind(T* owner, std::string handlerName,
                             std::function<void(const Param&)> fn) {
    HandlerId id;
    id.type = typeid(std::string);
    id.name = std::move(handlerName);
    return ActionCallback(engine::Ref<engine::Component>(owner), std::move(id),
                          [fn = std::move(fn)](engine::Component&, const Param& p) { fn(p); });
  }

  bool empty() const { return bindings_.empty(); }
  size_t size() const { return bindings_.size(); }
  // Appends every binding of `other`.
  void Append(const ActionCallback& other);
  // Removes the last binding equal to `other`'s single binding; false when there was none.
  bool RemoveLast(const ActionCallback& other);
  // Runs each binding with a live owner, in order. A handler that throws stops the rest.
  void Invoke(const Param& param) const;
  bool operator==(const ActionCallback& other) const;

 private:
  struct HandlerId {
    std::type_index type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    std::string name;
    bool operator==(const HandlerId&) const = default;
  };
  struct Binding {
    engine::Ref<engine::Component> owner;
    HandlerId handler;
    std::function<void(engine::Component&, const Param&)> call;
    bool SameAs(const Binding& o) const { return owner == o.owner && handler == o.handler; }
  };
  using Call = std::function<void(engine::Component&, const Param&)>;
  ActionCallback(engine::Ref<engine::Component> owner, HandlerId id, Call call);

  template <class T, class C, class... A, class F>
  static ActionCallback Make(T* owner, void (C::*method)(A...), F fn) {
    static_assert(std::is_base_of_v<engine::Component, C>, "owners are components");
    // Seen as a member of Component, a method named through the owner's class or one of its
    // bases is one and the same handler.
    using Normal = void (engine::Component::*)(A...);
    Normal normal = static_cast<Normal>(method);
    static_assert(sizeof(Normal) <= sizeof(HandlerId::bytes), "member pointer too large");
    HandlerId id;
    id.type = typeid(Normal);
    std::memcpy(id.bytes.data(), &normal, sizeof(Normal));
    return ActionCallback(
        engine::Ref<engine::Component>(owner), std::move(id),
        [fn](engine::Component& c, const Param& p) { fn(static_cast<T&>(c), p); });
  }

  std::vector<Binding> bindings_;
};

// The bus itself: one component on the kept-alive entity "Singleton - EventDispatcher" of the
// current world, created on first use.
class EventDispatcher : public engine::Component {
 public:
  // The live bus, or null.
  static EventDispatcher* Instance();

  // Creates the bus when needed, then registers.
  static void AddListener(EventID id, const ActionCallback& callback);
  // Does nothing (and creates nothing) when there is no bus.
  static void RemoveListener(EventID id, const ActionCallback& callback);
  // Creates the bus when needed, then runs every handler registered for `id`.
  static void PostEvent(EventID id, const ActionCallback::Param& param = {});

  void Register(EventID id, const ActionCallback& callback);
  void Unregister(EventID id, const ActionCallback& callback);
  void Post(EventID id, const ActionCallback::Param& param) const;
  void ClearAllListener();
  // Handlers registered for `id` (dead owners included); 0 when it never was registered.
  size_t ListenerCount(EventID id) const;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  static EventDispatcher* Create();
  std::map<EventID, ActionCallback> listeners_;
};

}  // namespace game
