#pragma once
// Component lookups by type without a dynamic_cast over every component: each component carries
// a small id of its class, given when it is attached, and each looked-up type remembers per id
// whether that class is one. Only a hit on a type that is not itself a component class (an
// interface such as Tinted) still casts. Used on the main thread only.
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace component_types {

// A dense id (0, 1, 2, ...) per distinct class.
int IdOf(const std::type_info& type);

template <class T>
struct Fits {
  static inline std::vector<signed char> byId;  // -1 not asked yet, 0 no, 1 yes
};

// `c` as a T, or null; `id` is the id of c's class, or -1 when it has none.
template <class T>
T* As(Component* c, int id) {
  if (id < 0) return dynamic_cast<T*>(c);
  auto& fits = Fits<T>::byId;
  if (static_cast<size_t>(id) >= fits.size()) fits.resize(static_cast<size_t>(id) + 1, -1);
  signed char& known = fits[static_cast<size_t>(id)];
  if (known < 0) known = dynamic_cast<T*>(c) != nullptr;
  if (!known) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

}  // namespace component_types
}  // namespace engine
