/*
 * Turns the frame's touches into hook calls on entities, with one record per finger kept between
 * frames. Update sends an unknown finger through Begin and a known one through Hold; a finger that
 * has lifted goes on to End in the same pass. Event builds what the hooks see from that record, so
 * state is stored before the hook that reports it runs. Hooks may disable or destroy entities
 * midway, so a target is checked again before each call.
 */
#include "engine/input/pointer_system.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"

namespace engine {
namespace {

bool Receives(Entity* e) { return e && !e->destroying() && e->ActiveInTree(); }

Entity* ColliderAt(World& world, Vec2 worldPoint) {
  Collider* c = Physics::OverlapPoint(world, worldPoint, ~0u);
  return c ? &c->entity() : nullptr;
}

}  // namespace

int PointerSystem::AddHitTester(int priority, HitTester tester) {
  int id = nextTesterId_++;
  // Finds the first tester of greater priority, which keeps the list sorted with equals in order
  // of arrival: adding 5 to 0, 5, 10 inserts before the 10.
  auto at = std::upper_bound(testers_.begin(), testers_.end(), priority,
                             [](int p, const Tester& t) { return p < t.priority; });
  testers_.insert(at, {id, priority, std::move(tester)});
  return id;
}

void PointerSystem::RemoveHitTester(int id) {
  std::erase_if(testers_, [id](const Tester& t) { return t.id == id; });
}

// A tester's answer that cannot receive events is passed over and the next tester is asked.
// Physics is asked once: if the collider it finds belongs to such an entity, the result is null.
Entity* PointerSystem::HitTest(Vec2 screenPoint, bool* collider) const {
  if (collider) *collider = false;
  // A tester may add or remove testers; ask a snapshot.
  auto testers = testers_;
  for (const Tester& t : testers)
    if (Entity* e = t.fn ? t.fn(screenPoint) : nullptr; Receives(e)) return e;
  Entity* e = ColliderAt(world_, input_.ScreenToWorld(screenPoint));
  if (!Receives(e)) return nullptr;
  if (collider) *collider = true;
  return e;
}

PointerSystem::Finger* PointerSystem::Find(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

const PointerSystem::Finger* PointerSystem::Find(int id) const {
  return const_cast<PointerSystem*>(this)->Find(id);
}

Entity* PointerSystem::Pressed(int fingerId) const {
  const Finger* f = Find(fingerId);
  return f ? f->pressed.Get() : nullptr;
}

bool PointerSystem::Dragging(int fingerId) const {
  const Finger* f = Find(fingerId);
  return f && f->dragging;
}

PointerEvent PointerSystem::Event(const Finger& f, Vec2 delta) const {
  Entity* pressed = f.pressed.Get();
  Entity* current = f.hover.Get();
  return {.fingerId = f.id,
          .position = f.position,
          .worldPosition = input_.ScreenToWorld(f.position),
          .delta = delta,
          .pressPosition = f.pressPosition,
          .pressed = Receives(pressed) ? pressed : nullptr,
          .current = Receives(current) ? current : nullptr,
          .dragging = f.dragging};
}

void PointerSystem::Send(Ref<Entity> target, void (Component::*hook)(const PointerEvent&),
                         const PointerEvent& e) {
  SendEach(target, [&](Component& c) { (c.*hook)(e); });
}

void PointerSystem::Send(Ref<Entity> target, void (Component::*hook)()) {
  SendEach(target, [&](Component& c) { (c.*hook)(); });
}

// The target is taken by value, because EntityDisabled may empty the finger's own Ref while this
// loop still runs.
void PointerSystem::SendEach(Ref<Entity> target, const std::function<void(Component&)>& call) {
  Entity* entity = target.Get();
  if (!Receives(entity)) return;
  // Handlers may add, remove or disable components, or destroy the entity: walk a snapshot
  // and check each receiver before its call.
  std::vector<Ref<Component>> receivers;
  for (auto& c : entity->components()) receivers.emplace_back(c.get());
  for (auto& r : receivers) {
    if (!Receives(target.Get())) return;
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) call(*c);
  }
}

void PointerSystem::Hover(Finger& f, Entity* current, Vec2 delta) {
  if (f.hover.Get() == current) return;
  Ref<Entity> old = f.hover;
  // Set before either call, so both events name the new entity as current. If the exit hook
  // disables that entity, the enter call sends nothing.
  f.hover = current;
  Send(old, &Component::OnPointerExit, Event(f, delta));
  Send(f.hover, &Component::OnPointerEnter, Event(f, delta));
}

void PointerSystem::Begin(Finger& f, const Touch& t) {
  f.position = f.pressPosition = t.position;
  bool collider = false;
  Entity* hit = HitTest(t.position, &collider);
  Hover(f, hit, {});
  f.pressed = hit;
  f.mouse = hit && collider && f.id == 0;
  Send(f.pressed, &Component::OnPointerDown, Event(f, {}));
  if (f.mouse) Send(f.pressed, &Component::OnMouseDown);
}

void PointerSystem::Hold(Finger& f, const Touch& t) {
  Vec2 delta = t.position - f.position;
  f.position = t.position;
  Hover(f, HitTest(t.position), delta);
  if (!f.pressed) return;
  // Measured from the press point, not from last frame, so slow movement adds up: with a threshold
  // of 10 and steps of 4 px along a line, the distances are 4, 8 and 12, and the third frame
  // starts the drag. The flag stays set even if the finger returns.
  if (!f.dragging && Distance(f.position, f.pressPosition) >= input_.dragThreshold()) {
    f.dragging = true;
    Send(f.pressed, &Component::OnBeginDrag, Event(f, delta));
  }
  if (f.dragging && delta != Vec2{}) Send(f.pressed, &Component::OnDrag, Event(f, delta));
  if (f.mouse && t.active()) Send(f.pressed, &Component::OnMouseDrag);
}

void PointerSystem::End(Finger& f, const Touch* t, bool canceled) {
  PointerEvent e = Event(f, {});
  // Tested before the release hook runs, so a hook that moves or hides things does not change what
  // counts as under the finger.
  Entity* under = t ? HitTest(t->position) : nullptr;
  Send(f.pressed, &Component::OnPointerUp, e);
  if (!canceled && !f.dragging && f.pressed && under == f.pressed.Get())
    Send(f.pressed, &Component::OnPointerClick, Event(f, {}));
  if (f.dragging) Send(f.pressed, &Component::OnEndDrag, Event(f, {}));
  if (f.mouse) Send(f.pressed, &Component::OnMouseUp);
  Ref<Entity> hover = f.hover;
  f.hover.Reset();
  Send(hover, &Component::OnPointerExit, Event(f, {}));
}

void PointerSystem::Update(const std::vector<Touch>& touches) {
  for (Finger& f : fingers_) f.seen = false;
  for (const Touch& t : touches) {
    Finger* f = Find(t.fingerId);
    // Decided by the missing record, not by the phase, so a finger that touches down and lifts
    // within one frame still gets Begin and then End.
    bool began = !f;
    if (began) {
      fingers_.push_back({.id = t.fingerId});
      f = &fingers_.back();
      Begin(*f, t);
    } else {
      Hold(*f, t);
    }
    // Handlers run above may not touch fingers_, so f is still valid here.
    f->seen = true;
    if (!t.active()) End(*f, &t, t.phase == TouchPhase::Canceled);
  }
  // Fingers no longer listed (they ended last frame, or vanished) are done.
  for (Finger& f : fingers_)
    if (!f.seen && (f.pressed || f.hover)) End(f, nullptr, true);
  std::erase_if(fingers_, [&](const Finger& f) {
    const Touch* t = nullptr;
    for (const Touch& x : touches)
      if (x.fingerId == f.id) t = &x;
    return !t || !t->active();
  });
}

// Clears the references without sending exit or release. The finger's record stays, so the next
// Hold can still send enter to whatever lies under it, but press and drag hooks stop until a new
// press.
void PointerSystem::EntityDisabled(Entity& entity) {
  for (Finger& f : fingers_) {
    if (f.pressed.GetEvenIfDying() == &entity) {
      f.pressed.Reset();
      f.mouse = false;
    }
    if (f.hover.GetEvenIfDying() == &entity) f.hover.Reset();
  }
}

}  // namespace engine
