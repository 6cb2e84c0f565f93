/*
 * Numbers classes by first request: the size read before insertion becomes the id, so ids have no
 * gaps.
 */
#include "engine/core/component_types.hpp"

#include <typeindex>
#include <unordered_map>

namespace engine::component_types {

int IdOf(const std::type_info& type) {
  static std::unordered_map<std::type_index, int> ids;
  auto [it, added] = ids.try_emplace(type, static_cast<int>(ids.size()));
  return it->second;
}

}  // namespace engine::component_types
