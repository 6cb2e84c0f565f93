#pragma once
// Routines: C++20 coroutines that wait on the game clock.
//
//   Routine Blink() { co_await Wait(0.5); co_await NextFrame(); co_await Other(); }
//
// A Routine is started by Component::StartRoutine and owned by the World's scheduler from then
// on; awaiting another Routine runs it to its end first.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class World;

using RoutineId = uint64_t;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Seconds, Frame, FixedStep, Until };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    long wakeFrame = 0;
    long wakeFixedStep = 0;
    std::function<bool()> until;
    std::coroutine_handle<promise_type> parent;
    std::coroutine_handle<promise_type> child;
    World* world = nullptr;  // the world whose scheduler runs this routine (not owned)

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        auto parent = h.promise().parent;
        if (parent) {
          parent.promise().child = nullptr;
          return parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return bool(handle_); }

  // co_await on a child routine: runs it now, resumes the caller when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept {
    handle_.promise().parent = caller;
    handle_.promise().world = caller.promise().world;
    caller.promise().child = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Awaitables. They read the game clock of the current World.
struct Wait {
  double seconds;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
