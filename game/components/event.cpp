/*
 * Stores listeners under ids and calls them in order; Invoke walks a copy, so a listener may
 * change the list while it runs.
 */
#include "game/components/event.hpp"

#include <algorithm>

namespace game {

int Event::AddListener(Listener fn) {
  entries_.push_back({nextId_, false, {}, std::make_shared<Listener>(std::move(fn))});
  return nextId_++;
}

int Event::AddListener(const engine::Object& owner, Listener fn) {
  auto* target = const_cast<engine::Object*>(&owner);
  entries_.push_back({nextId_, true, target, std::make_shared<Listener>(std::move(fn))});
  return nextId_++;
}

void Event::RemoveListener(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void Event::RemoveAllListeners() { entries_.clear(); }

void Event::Invoke() {
  std::erase_if(entries_, [](const Entry& e) { return !e.Alive(); });
  // The copied entries share their functions through shared_ptr, so a listener that removes itself
  // stays valid until it returns.
  const auto snapshot = entries_;
  for (const Entry& e : snapshot) {
    // Checked again before each call, since an earlier listener may have removed this one.
    bool stillListed =
        std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == e.id; });
    if (stillListed && e.Alive() && *e.fn) (*e.fn)();
  }
}

int Event::listenerCount() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Alive(); }));
}

}  // namespace game
