/*
 * Keeps an entity's components and active state, and gives components their timed calls, routines
 * and readable names. Attach sets a component's owner and class id, merges its hooks into the
 * entity's set and then tells the World. SetActive changes one entity's own flag, and
 * RefreshActiveInTree carries the result down the Transform tree. A timed call needs its function
 * registered with Callable first, since CallEvery refuses unknown names.
 */
#include "engine/core/entity.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/log.hpp"
#include "engine/core/timers.hpp"
#include "engine/core/visual.hpp"
#include "engine/core/world.hpp"

namespace engine {

Entity::Entity(World& world, std::string n)
    : name(std::move(n)), world_(&world), transform_(*this) {}
Entity::~Entity() = default;

void Entity::Attach(std::unique_ptr<Component> component) {
  if (destroying()) {
    Log::Error("Add: entity '" + name + "' is destroyed; component " + component->TypeName() +
               " not added");
    return;
  }
  Component& c = *component;
  c.entity_ = this;
  c.typeId_ = component_types::IdOf(typeid(c));
  const unsigned char frame = component_types::kFrameHooks;
  // Read before the new hooks are merged, so HooksGained is called on the step from no frame hooks
  // to some; adding kLateUpdate to an entity that has kUpdate does not call it again.
  bool hadFrameHooks = hooks_ & frame;
  hooks_ |= component_types::HooksOf(c.typeId_);
  components_.push_back(std::move(component));
  if ((hooks_ & frame) && !hadFrameHooks) world_->HooksGained(*this);
  world_->ComponentAttached(c);
}

void Entity::SetActive(bool active) {
  if (activeSelf_ == active || destroying()) return;
  activeSelf_ = active;
  RefreshActiveInTree();
}

void Entity::RefreshActiveInTree() {
  Transform* p = transform_.parent();
  bool now = activeSelf_ && (!p || p->entity().ActiveInTree());
  // A descendant depends on this entity through activeInTree_ alone, so an unchanged result ends
  // the walk here.
  if (now == activeInTree_) {
    return;
  }
  // Set before the children are visited, because each of them reads its parent's flag.
  activeInTree_ = now;
  world_->Restructured();
  world_->RefreshComponents(*this);
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->entity().RefreshActiveInTree();
}

void Entity::KeepAlive() {
  Entity* root = this;
  while (root->transform_.parent()) root = &root->transform_.parent()->entity();
  root->keepAlive_ = true;
}

bool Entity::keptAlive() const {
  const Entity* root = this;
  while (root->transform_.parent()) root = &root->transform_.parent()->entity();
  return root->keepAlive_;
}

std::string Entity::Path() const {
  std::string p = name;
  for (Transform* t = transform_.parent(); t; t = t->parent()) p = t->entity().name + "/" + p;
  return p;
}

// --- Component ---

Transform& Component::transform() const { return entity_->transform(); }
World& Component::world() const { return entity_->world(); }

std::string Component::TypeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // The longest prefix comes first: stripping "engine::" earlier would turn "engine::ui::Label"
  // into "ui::Label".
  for (const char* prefix : {"engine::ui::", "engine::", "game::"})
    if (out.rfind(prefix, 0) == 0) out = out.substr(std::string(prefix).size());
  return out;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (entity_) entity_->world().RefreshComponents(*entity_);
}

bool Component::IsActiveAndEnabled() const {
  return entity_ && enabled_ && !destroying() && entity_->ActiveInTree() && !entity_->destroying();
}

bool Component::Declares(unsigned char hooks) const {
  return (component_types::HooksOf(typeId_) & hooks) != 0;
}

void Component::Callable(const std::string& name, std::function<void()> fn) {
  callables_[name] = std::move(fn);
}

// Shares CallEvery's name check and passes a period of -1 in place of a repeat time.
void Component::CallAfter(const std::string& name, double delay) { CallEvery(name, delay, -1); }

void Component::CallEvery(const std::string& name, double delay, double period) {
  if (!callables_.count(name)) {
    Log::Error(TypeName() + ": no timed call named '" + name + "'");
    return;
  }
  world().timers().Schedule(*this, name, delay, period);
}

bool Component::Call(const std::string& name) {
  auto it = callables_.find(name);
  if (it == callables_.end()) return false;
  // Runs a copy, so a function that registers a new one under its own name does not destroy itself
  // while running.
  auto fn = it->second;
  fn();
  return true;
}

void Component::Cancel(const std::string& name) { world().timers().Cancel(*this, name); }
void Component::CancelAll() { world().timers().CancelAll(*this); }
bool Component::IsCalling(const std::string& name) const {
  return world().timers().Pending(*this, name);
}

RoutineId Component::StartRoutine(Routine routine) {
  // Looks at the entity's activity but not at the component's own enabled flag; a refused start
  // returns 0.
  if (!entity_ || destroying() || !entity_->ActiveInTree()) {
    Log::Warning(
        TypeName() + ": routine not started, " +
        (entity_ ? "'" + entity_->name + "' is inactive" : "the component is not attached"));
    return 0;
  }
  return world().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }
void Component::StopAllRoutines() { world().routines().StopAll(*this); }

Bounds DrawnBounds(const Entity& entity) {
  uint64_t version = entity.world().structureVersion();
  // The cache holds which component to ask, not its bounds, so a drawable that changes size is
  // still measured afresh on each call.
  if (entity.boundedVersion_ != version) {
    entity.boundedCount_ = 0;
    entity.ForEach<Bounded>([&entity](const Bounded& b) {
      entity.soleBounded_ = ++entity.boundedCount_ == 1 ? &b : nullptr;
    });
    entity.boundedVersion_ = version;
  }
  Bounds first;
  if (entity.boundedCount_ == 1)
    first = entity.soleBounded_->LocalBounds();
  else if (entity.boundedCount_ > 1)
    entity.ForEach<Bounded>([&first](const Bounded& b) {
      // Returning true stops ForEach, so the first drawable with non-empty bounds wins.
      first = b.LocalBounds();
      return !first.empty();
    });
  return first.empty() ? Bounds{} : first;
}

Vec2 FeetOf(const Entity& entity) {
  Bounds b = DrawnBounds(entity);
  // The middle of the lower edge: centre y 2 and height 3 give y 0.5.
  return {b.center.x, b.center.y - b.size.y / 2};
}

Vec2 CentreOf(const Entity& entity) { return DrawnBounds(entity).center; }

}  // namespace engine
