#pragma once
// A scene object: a name, a tag, a layer, a Transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/component_types.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class World;
class Bounded;
struct Bounds;

class Entity : public Object {
 public:
  Entity(World& world, std::string name);
  ~Entity() override;
  Entity(const Entity&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Adds a component built from its arguments (usually a settings struct).
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    component_types::NoteHooks<T>();
    Attach(std::move(c));
    return ref;
  }
  void Attach(std::unique_ptr<Component> component);

  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = component_types::As<T>(c.get(), c->typeId_); t && !c->destroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    ForEach<T>([&](T& t) { out.push_back(&t); });
    return out;
  }
  // Calls `f(T&)` for each live component of type T, in order, without making a list; an `f`
  // that returns bool stops the walk by returning true.
  template <class T, class F>
  void ForEach(F&& f) const {
    for (auto& c : components_)
      if (auto* t = component_types::As<T>(c.get(), c->typeId_); t && !c->destroying()) {
        if constexpr (std::is_same_v<std::invoke_result_t<F&, T&>, bool>) {
          if (f(*t)) return;
        } else {
          f(*t);
        }
      }
  }
  // Depth first, this entity included; inactive descendants only with includeInactive.
  template <class T>
  T* GetInChildren(bool includeInactive = false) {
    if (!includeInactive && !ActiveInTree()) return nullptr;
    if (auto* t = Get<T>()) return t;
    for (Transform* c : transform_.children())
      if (auto* t = c->entity().GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->entity().Get<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool ActiveInTree() const { return activeInTree_; }

  // Marks this entity's root to survive scene loads.
  void KeepAlive();
  bool keptAlive() const;
  // Slash-separated names from the root.
  std::string Path() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend Bounds DrawnBounds(const Entity& entity);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !ActiveInTree()) return;
    for (auto* t : GetAll<T>()) out.push_back(t);
    for (Transform* c : transform_.children()) c->entity().CollectInChildren(out, includeInactive);
  }
  void RefreshActiveInTree();
  World* world_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInTree_ = true;
  bool keepAlive_ = false;
  bool released_ = false;
  // The hooks its components' classes declare, together (component_types::Hooks): an entity
  // whose components declare none of a frame phase's hooks is passed over by that phase without
  // looking at them.
  unsigned char hooks_ = 0;
  // Its sized drawables, counted again only when the world's structure changed: the one there
  // is, or null with none or several (which are searched each time).
  mutable const Bounded* soleBounded_ = nullptr;
  mutable int boundedCount_ = 0;
  mutable uint64_t boundedVersion_ = ~uint64_t{0};
};

}  // namespace engine
