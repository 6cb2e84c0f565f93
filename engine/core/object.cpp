#include "engine/core/object.hpp"

namespace engine {
namespace {
std::vector<object_slots::Slot>& Slots() {
  auto& slots = object_slots::table;
  if (slots.empty()) slots.emplace_back();  // slot 0, never given out
  return slots;
}
// Constant-initialised like the table, so that an Object that dies at exit still finds it.
constinit std::vector<uint32_t> gFree;
std::vector<uint32_t>& FreeSlots() { return gFree; }
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (free.empty()) {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  } else {
    slot_ = free.back();
    free.pop_back();
  }
  slots[slot_].object = this;
  generation_ = slots[slot_].generation;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  auto& s = Slots()[slot_];
  s.object = nullptr;
  ++s.generation;
  FreeSlots().push_back(slot_);
}

}  // namespace engine
