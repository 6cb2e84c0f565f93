#pragma once
// A list of argument-less callbacks, each optionally bound to an owner: a callback whose owner
// has been destroyed is dropped, never called.
#include <functional>
#include <vector>

#include "engine/core/component.hpp"

namespace engine::ui {

class Signal {
 public:
  void Add(std::function<void()> fn, Component* owner = nullptr) {
    slots_.push_back({std::move(fn), owner, owner != nullptr});
  }
  void Clear() { slots_.clear(); }
  bool empty() const { return slots_.empty(); }
  void Fire() {
    auto slots = slots_;  // a callback may add or clear callbacks
    for (auto& s : slots)
      if (!s.bound || s.owner) s.fn();
    std::erase_if(slots_, [](const Slot& s) { return s.bound && !s.owner; });
  }

 private:
  struct Slot {
    std::function<void()> fn;
    Ref<Component> owner;
    bool bound;
  };
  std::vector<Slot> slots_;
};

}  // namespace engine::ui
