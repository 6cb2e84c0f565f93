/*
 * Carries entities, components and modules through their lives, one frame at a time. Frame runs
 * the module phases and the component hooks in a fixed order, with pending OnStart calls made
 * before the fixed steps and again before the updates. Destruction has two stages: Destroy marks
 * and queues, and FlushDestroys later calls the hooks, unlinks and frees, so raw pointers gathered
 * during a phase hold until that flush. Since hooks can create, disable or destroy things, the
 * loops here walk copies or moved-out lists and test each item again before calling it.
 */
#include "engine/core/world.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/timers.hpp"

namespace engine {
namespace {
World* gCurrent = nullptr;

// A copy of the module list, on the stack while there are no more modules than usual, so that a
// phase walks the list as it stood when the phase began.
class ModuleSnapshot {
 public:
  explicit ModuleSnapshot(const std::vector<Module*>& modules) : count_(modules.size()) {
    if (count_ > kOnStack)
      heap_ = modules;
    else
      std::copy(modules.begin(), modules.end(), stack_);
  }
  ModuleSnapshot(const ModuleSnapshot&) = delete;
  // The count alone picks the store: 32 modules fit in stack_, 33 go to heap_.
  Module* const* begin() const { return count_ > kOnStack ? heap_.data() : stack_; }
  Module* const* end() const { return begin() + count_; }

 private:
  static constexpr size_t kOnStack = 32;
  size_t count_;
  Module* stack_[kOnStack];
  std::vector<Module*> heap_;
};

// Marks the whole subtree at once, though Destroy queues only its top; ReleaseEntity reaches the
// rest through the child lists.
void MarkTree(Entity& e) {
  e.MarkDestroying();
  for (auto& c : e.components()) c->MarkDestroying();
  for (Transform* child : e.transform().children()) MarkTree(child->entity());
}
}  // namespace

World::World(WorldSettings settings)
    : platform_(settings.platform),
      scenes_(*this),
      timers_(std::make_unique<Timers>(*this)),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      previous_(gCurrent) {
  gCurrent = this;
}

World::~World() {
  // Everything goes, kept-alive entities included, with the usual OnDisable/OnDestroy calls.
  World* outer = gCurrent;
  gCurrent = this;
  for (Entity* r : Roots()) Destroy(*r);
  FlushDestroys();
  // Routines go only after the flush, because TearDown still calls StopAll on them.
  routines_.reset();
  // The ordered lists hold raw pointers, so they are emptied before the modules they point to are
  // freed.
  moduleOrder_.clear();
  for (auto& list : phaseModules_) list.clear();
  // Newest first; a module being destroyed is no longer found.
  for (auto id = moduleIds_.rbegin(); id != moduleIds_.rend(); ++id) {
    std::unique_ptr<Module> going = std::move(modules_[*id]);
    going.reset();
  }
  modules_.clear();
  // If this world was the current one, the world that was current when it was built takes over;
  // otherwise the current world is left as it was.
  gCurrent = outer == this ? previous_ : outer;
}

World* World::Current() { return gCurrent; }

Entity& World::Create(EntitySettings s) {
  if (s.parent && s.parent->entity().destroying()) {
    Log::Warning("Create: parent of '" + s.name + "' is destroyed; created at the root");
    s.parent = nullptr;
  }
  Restructured();
  entities_.push_back(std::make_unique<Entity>(*this, std::move(s.name)));
  Entity& e = *entities_.back();
  e.tag = std::move(s.tag);
  e.layer = s.layer;
  e.activeSelf_ = s.active;
  e.transform_.localPosition = s.position;
  e.transform_.localEuler = s.euler;
  e.transform_.localScale = s.scale;
  // The links and the active flag are set directly rather than through SetParent: the position is
  // already local to the parent, and a new entity has no components to refresh.
  if (s.parent) {
    e.transform_.parent_ = s.parent;
    s.parent->children_.push_back(&e.transform_);
    e.activeInTree_ = s.active && s.parent->entity().ActiveInTree();
  } else {
    roots_.push_back(&e);
    e.activeInTree_ = s.active;
  }
  return e;
}

std::vector<Entity*> World::Roots() const { return roots_; }

// A child destroyed before its parent puts both in the queue; released_ then keeps the child from
// being torn down twice.
void World::Destroy(Entity& entity) {
  if (entity.destroying()) return;
  Restructured();
  MarkTree(entity);
  destroyQueue_.push_back(&entity);
}

void World::Destroy(Component& component) {
  if (component.destroying()) return;
  Restructured();
  component.MarkDestroying();
  componentDestroyQueue_.push_back(&component);
}

Entity& World::Clone(Entity& source, Transform* parent) {
  // Each recursive call nests its own build, so OnCreate waits for the outermost EndBuild, when
  // the whole copied tree is in place.
  BeginBuild();
  Entity& copy = Create({.name = source.name,
                         .parent = parent,
                         .position = source.transform().localPosition,
                         .euler = source.transform().localEuler,
                         .scale = source.transform().localScale,
                         .tag = source.tag,
                         .layer = source.layer,
                         .active = source.activeSelf()});
  for (auto& c : source.components()) {
    if (c->destroying()) continue;
    if (auto dup = c->Clone())
      copy.Attach(std::move(dup));
    else
      Log::Warning("Clone: " + c->TypeName() + " on '" + source.name + "' cannot be copied");
  }
  auto children = source.transform().children();
  for (Transform* child : children)
    if (!child->entity().destroying()) Clone(child->entity(), &copy.transform());
  EndBuild();
  return copy;
}

// Entities are tried in creation order, and when the rest of a path fails below one, the search
// moves on: with two entities named A, only the second holding B, "A/B" still finds that B.
Entity* World::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  for (auto& e : entities_) {
    if (e->destroying() || !e->ActiveInTree() || e->name != first) continue;
    if (slash == std::string_view::npos) return e.get();
    Transform* t = e->transform().Find(nameOrPath.substr(slash + 1));
    if (t && t->entity().ActiveInTree()) return &t->entity();
  }
  return nullptr;
}

Entity* World::FindWithTag(std::string_view tag) const {
  for (auto& e : entities_)
    if (!e->destroying() && e->ActiveInTree() && e->tag == tag) return e.get();
  return nullptr;
}

std::vector<Entity*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Entity*> out;
  for (auto& e : entities_)
    if (!e->destroying() && e->ActiveInTree() && e->tag == tag) out.push_back(e.get());
  return out;
}

// The counter is shared by all worlds, so a world may leave gaps: if its first module has id 5,
// modules_ grows to 6 with five null slots.
size_t World::NextModuleId() {
  static size_t next = 0;
  return next++;
}

void World::AddModule(size_t id, std::unique_ptr<Module> module, unsigned phases) {
  moduleOrder_.push_back(module.get());
  modulePhases_.emplace_back(module.get(), phases);
  if (modules_.size() <= id) modules_.resize(id + 1);
  modules_[id] = std::move(module);
  moduleIds_.push_back(id);
  // The stable sort keeps modules of equal Order in creation order.
  std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                   [](Module* a, Module* b) { return a->Order() < b->Order(); });
  // Each phase list is built anew so that it follows the sorted order. A mask of 5 (bits 0 and 2)
  // puts a module in kBeginFrame and kPointer.
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    phaseModules_[phase].clear();
    for (Module* m : moduleOrder_)
      for (auto& [candidate, in] : modulePhases_)
        if (candidate == m && (in & (1u << phase))) phaseModules_[phase].push_back(m);
  }
}

void World::RunPhase(Phase phase, void (Module::*hook)(World&)) {
  for (Module* m : ModuleSnapshot(phaseModules_[phase])) (m->*hook)(*this);
}

void World::ComponentAttached(Component& c) {
  Restructured();
  if (building_ > 0) {
    pendingCreate_.push_back(&c);
    return;
  }
  // Set before OnCreate because RefreshComponents skips components not yet created; if OnCreate
  // leads to activation, the live_ test in Activate prevents a second OnEnable.
  c.created_ = true;
  c.OnCreate();
  if (c.IsActiveAndEnabled()) Activate(c);
}

void World::EndBuild() {
  if (--building_ > 0) return;
  // Once building_ is back to 0, components attached by these hooks get their own hooks at once
  // instead of joining this list.
  auto created = std::move(pendingCreate_);
  pendingCreate_.clear();
  for (auto& r : created)
    if (Component* c = r.Get()) {
      c->created_ = true;
      c->OnCreate();
    }
  // A second pass, so that no OnEnable from this batch's loop runs before the OnCreate loop has
  // finished.
  for (auto& r : created)
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) Activate(*c);
}

void World::Activate(Component& c) {
  if (c.live_) return;
  c.live_ = true;
  c.OnEnable();
  // A component switched off and on before it starts is queued twice; StartPending checks
  // started_, so OnStart still runs once.
  if (!c.started_) pendingStart_.push_back(&c);
}

void World::Deactivate(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisable();
  for (Module* m : ModuleSnapshot(moduleOrder_)) m->ComponentDisabled(c);
}

void World::RefreshComponents(Entity& e) {
  // Walked by index, since a hook may attach a component and grow the vector.
  for (size_t i = 0; i < e.components_.size(); ++i) {
    Component& c = *e.components_[i];
    if (!c.created_) continue;
    bool should = c.enabled_ && e.activeInTree_ && !c.destroying();
    if (should)
      Activate(c);
    else
      Deactivate(c);
    // Routines stop when the entity is inactive in the tree; disabling just the component leaves
    // them running.
    if (!e.activeInTree_) routines_->StopAll(c);
  }
}

// Repeats until the queue is empty, so components that come alive inside an OnStart start in the
// same call. One that is disabled when its turn comes is dropped, and Activate queues it again
// later.
void World::StartPending() {
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : batch)
      if (Component* c = r.Get(); c && !c->started_ && c->live_ && c->IsActiveAndEnabled()) {
        c->started_ = true;
        c->OnStart();
      }
  }
}

void World::HooksGained(Entity& e) {
  // A new entity comes last; one that gained its hooks later has its place found at the next
  // phase.
  if (!hookedStale_ && !entities_.empty() && entities_.back().get() == &e)
    hooked_.push_back(&e);
  else
    hookedStale_ = true;
}

template <class F>
void World::ForEachLive(unsigned char hook, F&& f) {
  if (hookedStale_) {
    hooked_.clear();
    for (auto& e : entities_)
      if (e->hooks_ & component_types::kFrameHooks) hooked_.push_back(e.get());
    hookedStale_ = false;
  }
  scratch_.clear();
  for (Entity* e : hooked_) {
    if (!(e->hooks_ & hook) || !e->activeInTree_ || e->destroying()) continue;
    for (auto& c : e->components_)
      if (c->live_ && c->started_ && (component_types::HooksOf(c->typeId_) & hook))
        scratch_.push_back(c.get());
  }
  // The buffer is moved out so that a nested call cannot overwrite the batch, and handed back
  // afterwards to reuse its memory. The batch holds raw pointers, so f must not cause a flush.
  auto batch = std::move(scratch_);
  for (Component* c : batch)
    if (c->live_ && c->IsActiveAndEnabled()) f(*c);
  scratch_ = std::move(batch);
}

void World::Frame(double realDelta) {
  World* outer = gCurrent;
  gCurrent = this;
  int steps = clock.Advance(realDelta);
  // A module created during a phase (the first collider of a world made in a click, say) joins
  // from the next phase on; the phases walk a copy of the list.
  RunPhase(kBeginFrame, &Module::BeginFrame);
  StartPending();
  // Zero steps skip this loop altogether; three run it three times before the single update below.
  for (int i = 0; i < steps; ++i) {
    ForEachLive(component_types::kFixedStep, [](Component& c) { c.OnFixedStep(); });
    RunPhase(kFixedStep, &Module::FixedStep);
    ++fixedSteps_;
    routines_->Run(true);
  }
  RunPhase(kPointer, &Module::Pointer);
  // Catches components that came alive during the fixed steps or pointer handling, so that they
  // start before this frame's updates.
  StartPending();
  ForEachLive(component_types::kUpdate, [](Component& c) { c.OnUpdate(); });
  timers_->Run();
  routines_->Run(false);
  RunPhase(kAnimate, &Module::Animate);
  ForEachLive(component_types::kLateUpdate, [](Component& c) { c.OnLateUpdate(); });
  RunPhase(kRender, &Module::Render);
  FlushDestroys();
  scenes_.EndFrame();
  ++clock.frame;
  // A world run while none was current stays current.
  gCurrent = outer ? outer : this;
}

// A component destroyed before its build ended was never created, so it gets no OnDestroy, but the
// modules are still told.
void World::TearDown(Component& c) {
  Deactivate(c);
  if (c.created_) c.OnDestroy();
  for (Module* m : ModuleSnapshot(moduleOrder_)) m->ComponentRemoved(c);
  routines_->StopAll(c);
}

void World::ReleaseEntity(Entity& e) {
  if (e.released_) return;
  e.released_ = true;
  // Copied because each child erases itself from this list as it is released. Children are torn
  // down before their parent's components.
  auto children = e.transform_.children_;
  for (Transform* child : children) ReleaseEntity(child->entity());
  for (auto& c : e.components_) TearDown(*c);
  if (Transform* p = e.transform_.parent_) {
    auto& list = p->children_;
    list.erase(std::remove(list.begin(), list.end(), &e.transform_), list.end());
    e.transform_.parent_ = nullptr;
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &e), roots_.end());
  }
  e.transform_.children_.clear();
}

void World::FlushDestroys() {
  bool any = false;
  // OnDisable and OnDestroy may destroy more, so both queues are drained until nothing new
  // arrives.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    any = true;
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      Entity& e = c->entity();
      if (e.destroying()) continue;  // goes with its entity
      TearDown(*c);
      auto& list = e.components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                 list.end());
      // The mask is a union, so one component's bits cannot simply be cleared: another may declare
      // the same hook.
      e.hooks_ = 0;
      for (auto& left : list) e.hooks_ |= component_types::HooksOf(left->typeId_);
      if (!(e.hooks_ & component_types::kFrameHooks)) hookedStale_ = true;
    }
    auto ents = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (Entity* e : ents) ReleaseEntity(*e);
  }
  if (!any) return;
  Restructured();
  // Must come before the entities are freed, since the test reads them.
  std::erase_if(hooked_, [](Entity* e) { return e->destroying(); });
  entities_.erase(
      std::remove_if(entities_.begin(), entities_.end(), [](auto& e) { return e->destroying(); }),
      entities_.end());
}

void World::NotifySceneUnloading() {
  for (Module* m : ModuleSnapshot(moduleOrder_)) m->SceneUnloading(*this);
}

void World::NotifySceneLoaded() {
  for (Module* m : ModuleSnapshot(moduleOrder_)) m->SceneLoaded(*this);
}

void World::ClearScene() {
  // Only the root's own keepAlive_ counts; everything below a root shares its fate.
  for (Entity* r : Roots())
    if (!r->keepAlive_) Destroy(*r);
  FlushDestroys();
}

}  // namespace engine
