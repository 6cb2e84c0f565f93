#pragma once
// Finds the entity under each finger and delivers the pointer hooks of engine::Component to
// every active and enabled component of that entity (events do not bubble to parents).
//
// Under a finger: the first non-null answer of the hit testers, asked in ascending priority
// (the UI registers one), else the top-most collider at the finger's world position. A collider
// hit pressed by the primary finger (id 0) also gets OnMouseDown, OnMouseDrag (every later
// frame while held) and OnMouseUp.
//
// Per finger and frame, in this order:
//   touching down:  enter, press (OnPointerDown), OnMouseDown
//   while held:     exit/enter as it slides over entities, drag start (once it has moved
//                   dragThreshold() px from the press), drag step (when it moved), OnMouseDrag
//   lifting:        release (OnPointerUp, to the pressed entity), click (released over the
//                   pressed entity without a drag), drag end, OnMouseUp, exit
// A cancelled finger ends like a lift without the click. An entity that is destroyed or made
// inactive while pressed or hovered gets nothing more from that finger.
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/input/pointer_event.hpp"

namespace engine {

class World;
class Entity;
class Component;
class Input;
struct Touch;

class PointerSystem {
 public:
  using HitTester = std::function<Entity*(Vec2 screenPoint)>;

  PointerSystem(World& world, Input& input) : world_(world), input_(input) {}

  // Returns an id for RemoveHitTester. Testers of equal priority are asked in the order added.
  int AddHitTester(int priority, HitTester tester);
  void RemoveHitTester(int id);

  // The entity under a screen point (null for none); collider tells whether physics found it.
  Entity* HitTest(Vec2 screenPoint, bool* collider = nullptr) const;

  // Delivers this frame's events for the given touches (Input calls it in the Pointer phase).
  void Update(const std::vector<Touch>& touches);
  void EntityDisabled(Entity& entity);

  // What finger `fingerId` pressed (null if nothing, or if it is gone) and whether it drags.
  Entity* Pressed(int fingerId) const;
  bool Dragging(int fingerId) const;

 private:
  struct Tester {
    int id, priority;
    HitTester fn;
  };
  struct Finger {
    int id = 0;
    Ref<Entity> pressed, hover;
    bool mouse = false;  // OnMouse* notifications go to the pressed entity
    bool dragging = false;
    bool seen = false;
    Vec2 pressPosition, position;
  };
  Finger* Find(int id);
  const Finger* Find(int id) const;
  PointerEvent Event(const Finger& f, Vec2 delta) const;
  void Begin(Finger& f, const Touch& t);
  void Hold(Finger& f, const Touch& t);
  void End(Finger& f, const Touch* t, bool canceled);
  void Hover(Finger& f, Entity* current, Vec2 delta);
  void Send(Ref<Entity> target, void (Component::*hook)(const PointerEvent&),
            const PointerEvent& e);
  void Send(Ref<Entity> target, void (Component::*hook)());
  // Calls `call` on every active, enabled component of a target that still takes events.
  void SendEach(Ref<Entity> target, const std::function<void(Component&)>& call);

  World& world_;
  Input& input_;
  std::vector<Tester> testers_;
  int nextTesterId_ = 1;
  std::vector<Finger> fingers_;
};

}  // namespace engine
