#pragma once
// Object templates by path ("Popups/HintPopup"): a builder makes a fresh entity tree.
#include <functional>
#include <string>

namespace engine {

class World;
class Entity;
class Transform;

using TemplateBuilder = std::function<Entity&(World&)>;

class Templates {
 public:
  static void Register(const std::string& path, TemplateBuilder builder);
  static bool Has(const std::string& path);
  // Builds the template under parent (or at the root); null and a log line if unknown.
  static Entity* Spawn(World& world, const std::string& path, Transform* parent = nullptr);
};

struct RegisterTemplate {
  RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    Templates::Register(path, std::move(builder));
  }
};

}  // namespace engine
