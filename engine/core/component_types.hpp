#pragma once
// Component lookups by type without a dynamic_cast over every component: each component carries
// a small id of its class, given when it is attached, and each looked-up type remembers per id
// whether that class is one, and for a type that is not itself a component class (an interface
// such as Tinted) where it sits in such an object. Used on the main thread only.
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class Collider;
struct Collision;

namespace component_types {

// A dense id (0, 1, 2, ...) per distinct class.
int IdOf(const std::type_info& type);

template <class T>
struct Fits {
  struct Known {
    signed char fits = -1;      // -1 not asked yet, 0 no, 1 yes
    std::ptrdiff_t offset = 0;  // bytes from the Component part to the T part, when it fits
  };
  static inline std::vector<Known> byId;
};

// `c` as a T, or null; `id` is the id of c's class, or -1 when it has none.
template <class T>
T* As(Component* c, int id) {
  if (id < 0) return dynamic_cast<T*>(c);
  auto& known = Fits<T>::byId;
  if (static_cast<size_t>(id) >= known.size()) known.resize(static_cast<size_t>(id) + 1);
  auto& k = known[static_cast<size_t>(id)];
  if (k.fits < 0) {
    T* t = dynamic_cast<T*>(c);
    k.fits = t != nullptr;
    // The place of a base in an object is fixed by the object's own class, whose id this is.
    if (t) k.offset = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
  }
  if (!k.fits) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset);
}

// The per-frame and contact hooks a component class declares (itself or a base between it and
// Component), known from its type where it is added with Entity::Add; a class attached only
// otherwise is taken to declare them all. A hook it does not declare is the empty one and need
// not be called.
enum Hooks : unsigned char {
  kFixedStep = 1,
  kUpdate = 2,
  kLateUpdate = 4,
  kTriggerEnter = 8,
  kTriggerStay = 16,
  kTriggerExit = 32,
  kCollisionEnter = 64,
  kCollisionExit = 128,
  kAllHooks = 255,
  kFrameHooks = kFixedStep | kUpdate | kLateUpdate
};

inline std::vector<unsigned char> hooksById;  // kAllHooks where not known

inline unsigned char HooksOf(int id) {
  return id >= 0 && static_cast<size_t>(id) < hooksById.size()
             ? hooksById[static_cast<size_t>(id)]
             : static_cast<unsigned char>(kAllHooks);
}

template <class T>
void NoteHooks() {
  static const bool noted = [] {
    using Plain = void (Component::*)();
    using Touch = void (Component::*)(Collider&);
    using Hit = void (Component::*)(const Collision&);
    unsigned char hooks = 0;
    if (!std::is_same_v<decltype(&T::OnFixedStep), Plain>) hooks |= kFixedStep;
    if (!std::is_same_v<decltype(&T::OnUpdate), Plain>) hooks |= kUpdate;
    if (!std::is_same_v<decltype(&T::OnLateUpdate), Plain>) hooks |= kLateUpdate;
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), Touch>) hooks |= kTriggerEnter;
    if (!std::is_same_v<decltype(&T::OnTriggerStay), Touch>) hooks |= kTriggerStay;
    if (!std::is_same_v<decltype(&T::OnTriggerExit), Touch>) hooks |= kTriggerExit;
    if (!std::is_same_v<decltype(&T::OnCollisionEnter), Hit>) hooks |= kCollisionEnter;
    if (!std::is_same_v<decltype(&T::OnCollisionExit), Hit>) hooks |= kCollisionExit;
    auto id = static_cast<size_t>(IdOf(typeid(T)));
    if (hooksById.size() <= id) hooksById.resize(id + 1, kAllHooks);
    hooksById[id] = hooks;
    return true;
  }();
  (void)noted;
}

}  // namespace component_types
}  // namespace engine
