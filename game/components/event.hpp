#pragma once
// An event without arguments: a list of listeners that Invoke() calls in the order they were
// added. A listener added with an owner is skipped, and dropped, once that owner is destroyed,
// so an event never calls into a dead object. Listeners added or removed by a listener take
// effect from the next Invoke; a listener removed during Invoke is not called.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"

namespace game {

class Event {
 public:
  using Listener = std::function<void()>;

  // Returns an id for RemoveListener.
  int AddListener(Listener fn);
  int AddListener(const engine::Object& owner, Listener fn);
  void RemoveListener(int id);
  void RemoveAllListeners();
  void Invoke();
  // Listeners whose owner (if any) is alive.
  int listenerCount() const;

 private:
  struct Entry {
    int id;
    bool owned;
    engine::Ref<engine::Object> owner;
    std::shared_ptr<Listener> fn;
    bool Alive() const { return !owned || owner; }
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace game
