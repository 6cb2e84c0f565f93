/*
 * Builds entity trees with builders registered by path in one process-wide map, attaching each
 * tree to the given parent, if any.
 */
#include "engine/core/templates.hpp"

#include <map>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {
std::map<std::string, TemplateBuilder>& Registry() {
  static std::map<std::string, TemplateBuilder> r;
  return r;
}
}  // namespace

void Templates::Register(const std::string& path, TemplateBuilder builder) {
  Registry()[path] = std::move(builder);
}

bool Templates::Has(const std::string& path) { return Registry().count(path) > 0; }

Entity* Templates::Spawn(World& world, const std::string& path, Transform* parent) {
  auto it = Registry().find(path);
  if (it == Registry().end()) {
    Log::Error("Templates: no template at '" + path + "'");
    return nullptr;
  }
  world.BeginBuild();
  Entity& e = it->second(world);
  // Done before EndBuild, so the build closes with the tree already under its parent.
  if (parent) e.transform().SetParent(parent, false);
  world.EndBuild();
  return &e;
}

}  // namespace engine
