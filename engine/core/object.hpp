#pragma once
// Identity and weak handles for everything that can be destroyed while others still refer to it.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace object_slots {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The process-wide table, by slot. Constant-initialised, so it exists before any Object and
// outlives every one of them. Slot 0 is never given out: a default Ref resolves to nothing.
inline constinit std::vector<Slot> table;
}  // namespace object_slots

// Every Object owns one slot of a process-wide table. A slot's generation changes when its
// object dies, so a Ref taken before that tests false afterwards and never reaches freed memory.
class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new identity
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  // True between Destroy() and the end of the frame; such objects are still valid memory.
  bool destroying() const { return destroying_; }
  void MarkDestroying() { destroying_ = true; }

  static Object* Resolve(uint32_t slot, uint32_t generation) {
    const auto& table = object_slots::table;
    if (slot == 0 || slot >= table.size()) return nullptr;
    const object_slots::Slot& s = table[slot];
    return s.generation == generation ? s.object : nullptr;
  }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  bool destroying_ = false;
};

// A weak handle: false once its target is destroyed (or marked for destruction).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      slot_ = target->slot();
      generation_ = target->generation();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const {
    Object* o = Object::Resolve(slot_, generation_);
    return (o && !o->destroying()) ? static_cast<T*>(o) : nullptr;
  }
  // Like Get(), but also returns an object marked for destruction this frame.
  T* GetEvenIfDying() const { return static_cast<T*>(Object::Resolve(slot_, generation_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { slot_ = generation_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
