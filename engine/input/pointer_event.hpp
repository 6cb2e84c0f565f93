#pragma once
// What a component's pointer hooks (OnPointerDown, OnDrag, ...) are told about a finger.
// Entity pointers are valid for the duration of the call; keep a Ref<Entity> to hold on to one.
#include "engine/core/math.hpp"

namespace engine {

class Entity;

struct PointerEvent {
  int fingerId = 0;           // 0 is the mouse or the first finger
  Vec2 position;              // screen pixels, origin top-left, y down
  Vec2 worldPosition;         // through the main camera
  Vec2 delta;                 // screen pixels moved this frame
  Vec2 pressPosition;         // screen pixels where the finger touched down
  Entity* pressed = nullptr;  // what the finger pressed, if it is still alive and active
  Entity* current = nullptr;  // what is under the finger now
  bool dragging = false;      // the press has become a drag
};

}  // namespace engine
