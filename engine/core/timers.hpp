#pragma once
// Timed calls by name and the routine scheduler, both on the game clock.
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class World;

class Timers {
 public:
  explicit Timers(World& world) : world_(world) {}
  void Schedule(Component& owner, const std::string& name, double delay, double period);
  void Cancel(Component& owner, const std::string& name);
  void CancelAll(Component& owner);
  bool Pending(const Component& owner, const std::string& name) const;
  // Runs every call that is due; calls whose owner is gone are dropped.
  void Run();

 private:
  struct Entry {
    Ref<Component> owner;
    std::string name;
    double due;
    double period;  // < 0: once
    bool cancelled = false;
  };
  World& world_;
  std::vector<Entry> entries_;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool Running(RoutineId id) const;
  // Resumes routines waiting for a fixed step (fixedStep) or for anything else.
  void Run(bool fixedStep);
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    RoutineId id;
    Ref<Component> owner;
    Routine::Handle handle;
  };
  bool Ready(const Routine::promise_type& p, bool fixedStep) const;
  World& world_;
  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
};

}  // namespace engine
