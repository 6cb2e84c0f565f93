/*
 * Runs named calls and coroutines when the game clock reaches them. Timers looks a name up in its
 * owner's callables when the call falls due. For routines, each awaitable writes its wake
 * condition into the promise of the coroutine that waits, and RoutineScheduler::Run tests that
 * condition and resumes the coroutine. Both lists can grow while they run, so the loops use
 * indices, stop at the starting count and erase finished entries only at the end.
 */
#include "engine/core/timers.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

// --- timed calls ---

void Timers::Schedule(Component& owner, const std::string& name, double delay, double period) {
  entries_.push_back({&owner, name, world_.clock.time + std::max(delay, 0.0), period});
}

void Timers::Cancel(Component& owner, const std::string& name) {
  Ref<Component> r(&owner);
  // Only flags the entries: this may be called from inside Run, where erasing would shift the
  // entries still to be visited.
  for (auto& e : entries_)
    if (e.owner == r && e.name == name) e.cancelled = true;
}

void Timers::CancelAll(Component& owner) {
  Ref<Component> r(&owner);
  for (auto& e : entries_)
    if (e.owner == r) e.cancelled = true;
}

bool Timers::Pending(const Component& owner, const std::string& name) const {
  Ref<Component> r(const_cast<Component*>(&owner));
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.cancelled && e.owner == r && e.name == name;
  });
}

void Timers::Run() {
  const double now = world_.clock.time + 1e-9;
  size_t count = entries_.size();  // calls scheduled while running wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].cancelled || entries_[i].due > now) continue;
    Component* owner = entries_[i].owner.Get();
    if (!owner) {
      entries_[i].cancelled = true;
      continue;
    }
    std::string name = entries_[i].name;
    // The entry is updated before the call, so the call can cancel or reschedule its own name. A
    // repeating entry runs at most once per Run and keeps its missed periods: due 1.0, period 0.1
    // and time 1.35 runs once and becomes due at 1.1, so later Runs catch up. The 1e-4 floor keeps
    // a zero period moving forward.
    if (entries_[i].period < 0)
      entries_[i].cancelled = true;
    else
      entries_[i].due += std::max(entries_[i].period, 1e-4);
    auto it = owner->callables_.find(name);
    if (it == owner->callables_.end()) continue;
    auto fn = it->second;  // the call may replace its own registration
    fn();
  }
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
      entries_.end());
}

// --- routines ---

void Routine::promise_type::unhandled_exception() { Log::Error("Routine ended by an exception"); }

namespace {
// The world that runs the routine; a routine resumed outside any scheduler falls back to the
// current world.
World& OwningWorld(const Routine::promise_type& p) {
  return p.world ? *p.world : *World::Current();
}
}  // namespace

void Wait::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  World& w = OwningWorld(p);
  p.wait = Routine::WaitKind::Seconds;
  p.wakeTime = w.clock.time + seconds;
  // Makes even Wait(0) last until the next frame. At time 2 and frame 100, Wait(0.5) needs both
  // time 2.5 and frame 101.
  p.wakeFrame = w.clock.frame + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::WaitKind::Frame;
  p.wakeFrame = OwningWorld(p).clock.frame + 1;
}

void NextFixedStep::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::WaitKind::FixedStep;
  p.wakeFixedStep = OwningWorld(p).fixedStepCount() + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::WaitKind::Until;
  p.until = condition;
  p.wakeFrame = OwningWorld(p).clock.frame + 1;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  // Ids start at 1, so 0 never names a routine.
  if (!routine.valid()) return 0;
  RoutineId id = nextId_++;
  Routine::Handle h = routine.Release();
  h.promise().world = &world_;
  // Stored before the first resume, so the routine can already be stopped while it runs up to its
  // first wait.
  entries_.push_back({id, &owner, h});
  h.resume();
  // The entry may have moved (routines started inside) or been stopped by the routine itself.
  for (auto& e : entries_)
    if (e.id == id && e.handle && e.handle.done()) {
      // The emptied entry stays until the next Run erases it, because Start may itself be called
      // from a routine that Run is resuming.
      e.handle.destroy();
      e.handle = nullptr;
    }
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id && e.handle) {
      e.owner.Reset();  // destroyed by the next Run, never while it is executing
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
  Ref<Component> r(const_cast<Component*>(&owner));
  for (auto& e : entries_)
    if (e.owner == r || (e.owner.GetEvenIfDying() == &owner)) e.owner.Reset();
}

bool RoutineScheduler::Running(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.id == id && e.handle && e.owner.GetEvenIfDying();
  });
}

// Fixed-step waits are ready only in Run(true), all others only in Run(false). The 1e-6 absorbs
// rounding in the summed clock time.
bool RoutineScheduler::Ready(const Routine::promise_type& p, bool fixedStep) const {
  const Clock& c = world_.clock;
  switch (p.wait) {
    case Routine::WaitKind::FixedStep:
      return fixedStep && world_.fixedStepCount() >= p.wakeFixedStep;
    case Routine::WaitKind::Seconds:
      return !fixedStep && c.frame >= p.wakeFrame && c.time + 1e-6 >= p.wakeTime;
    case Routine::WaitKind::Frame: return !fixedStep && c.frame >= p.wakeFrame;
    case Routine::WaitKind::Until:
      return !fixedStep && c.frame >= p.wakeFrame && p.until && p.until();
    case Routine::WaitKind::None: return !fixedStep;
  }
  return false;
}

void RoutineScheduler::Run(bool fixedStep) {
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Routine::Handle root = entries_[i].handle;
    if (!root) continue;
    Component* owner = entries_[i].owner.Get();
    if (!owner || !owner->entity().ActiveInTree()) {
      // An inactive owner ends the routine for good rather than pausing it. Destroying the root
      // also destroys a child awaited as a temporary, which lives in the root's frame.
      root.destroy();
      entries_[i].handle = nullptr;
      continue;
    }
    // Only the innermost routine holds the current wait; resuming the root would continue it past
    // a child that has not ended.
    Routine::Handle inner = root;
    while (inner.promise().child) inner = inner.promise().child;
    if (!Ready(inner.promise(), fixedStep)) continue;
    inner.promise().wait = Routine::WaitKind::None;
    // If the child ends here, its final awaiter clears the parent's link and continues the parent
    // within this same call.
    inner.resume();
    // Looked up again by index, as routines started during the resume may have reallocated the
    // vector.
    if (entries_[i].handle && entries_[i].handle.done()) {
      entries_[i].handle.destroy();
      entries_[i].handle = nullptr;
    }
  }
  // Stopped routines are destroyed here, outside their own execution.
  for (auto& e : entries_)
    if (e.handle && !e.owner.GetEvenIfDying()) {
      e.handle.destroy();
      e.handle = nullptr;
    }
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
      entries_.end());
}

}  // namespace engine
