/*
 * Turns the platform's raw events into touches, key edges and a primary pointer that follows
 * finger 0. BeginFrame first ages or clears the previous frame's state and then applies the new
 * events, so each edge flag lasts one frame; the Pointer phase later hands the touches to
 * pointers_. Fingers refused or cancelled go on an ignore list until they lift. Conversions
 * between screen and world use the main camera, or a fixed design view when there is none.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"

namespace engine {
namespace {
constexpr float kDesignHeight = 1280;
constexpr float kDesignPixelsPerUnit = 100;
constexpr float kDesignDragThreshold = 10;
}  // namespace

Input::Input(World& world) : world_(world), pointers_(world, *this) {}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::BeginFrame(World&) {
  DropFinishedTouches();
  pointerDown_ = pointerUp_ = false;
  anyKeyDown_ = false;
  // keyEdges_ spares the walk over the key table when no key changed in the last frame.
  if (keyEdges_)
    for (KeyState& k : keys_) k.down = k.up = false;
  keyEdges_ = false;
  text_.clear();
  wheel_ = 0;
  Platform* platform = world_.platform();
  if (!platform) return;
  const RawInput& raw = platform->raw();
  // A finger that lifts and touches down again within one frame keeps its second touch for the
  // next frame, so that both the lift and the new press are seen.
  std::vector<RawInput::FingerEvent> events = std::move(deferred_);
  deferred_.clear();
  events.insert(events.end(), raw.fingers.begin(), raw.fingers.end());
  // Once one event of a finger is deferred, its later ones follow, which keeps their order: for
  // Down, Up, Down, Up in one frame, the first pair applies now and the second in the next frame.
  std::vector<int> deferredIds;
  for (const auto& e : events) {
    bool defer = std::find(deferredIds.begin(), deferredIds.end(), e.id) != deferredIds.end();
    const Touch* t = FindTouch(e.id);
    if (!defer && e.kind == RawInput::FingerEvent::Down && t && !t->active()) {
      deferredIds.push_back(e.id);
      defer = true;
    }
    if (defer)
      deferred_.push_back(e);
    else
      ApplyFinger(e);
  }
  const Touch* primary = FindTouch(0);
  pointerHeld_ = primary && primary->active();
  ApplyKeys(raw);
  acceleration_ = raw.acceleration;
  orientation_ = raw.orientation;
  text_ = raw.text;
  wheel_ = raw.wheel;
}

// An ended or cancelled touch thus stays readable for the rest of its frame and goes at the start
// of the next.
void Input::DropFinishedTouches() {
  std::erase_if(touches_, [](const Touch& t) { return !t.active(); });
  for (Touch& t : touches_) {
    t.deltaPosition = {};
    t.phase = TouchPhase::Stationary;
  }
}

bool Input::Ignored(int fingerId) const {
  return std::find(ignoredFingers_.begin(), ignoredFingers_.end(), fingerId) !=
         ignoredFingers_.end();
}

void Input::ApplyFinger(const RawInput::FingerEvent& e) {
  using Kind = RawInput::FingerEvent::Kind;
  if (Ignored(e.id)) {
    if (e.kind == Kind::Up) std::erase(ignoredFingers_, e.id);
    return;
  }
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == e.id; });
  Touch* t = it == touches_.end() ? nullptr : &*it;
  if (e.kind == Kind::Down && !t) {
    bool othersHeld =
        std::any_of(touches_.begin(), touches_.end(), [](const Touch& o) { return o.active(); });
    // In single-touch mode a second finger is ignored until it lifts, even if the first one lifts
    // earlier.
    if (!multiTouch_ && othersHeld) {
      ignoredFingers_.push_back(e.id);
      return;
    }
    touches_.push_back({.fingerId = e.id, .position = e.position, .phase = TouchPhase::Began});
    if (e.id == 0) {
      pointerDown_ = true;
      pointerPosition_ = e.position;
    }
    return;
  }
  // The primary pointer follows finger 0 in contact, and a hovering mouse.
  if (e.id == 0 && (t || e.kind == Kind::Move)) pointerPosition_ = e.position;
  if (!t || !t->active()) return;
  // A Down for a finger already in contact (a lost lift) only moves it.
  if (t->phase != TouchPhase::Began) t->deltaPosition += e.position - t->position;
  t->position = e.position;
  // A tap within one frame ends as Ended, with pointerDown_ and pointerUp_ both set for finger 0.
  if (e.kind == Kind::Up) {
    t->phase = TouchPhase::Ended;
    if (e.id == 0) pointerUp_ = true;
  } else if (t->phase != TouchPhase::Began) {
    t->phase = TouchPhase::Moved;
  }
}

// Repeated downs of a held key are dropped. A press and release in one frame leaves down and up
// both true and held false.
void Input::ApplyKeys(const RawInput& raw) {
  for (const auto& e : raw.keys) {
    KeyState& k = keys_[static_cast<size_t>(e.key)];
    if (e.down && !k.held) {
      k.down = k.held = true;
      anyKeyDown_ = keyEdges_ = true;
    } else if (!e.down && k.held) {
      k.up = true;
      k.held = false;
      keyEdges_ = true;
    }
  }
}

void Input::Cancel(Touch& t) {
  t.phase = TouchPhase::Canceled;
  // The finger is still on the screen, so its events are swallowed until its real Up arrives.
  ignoredFingers_.push_back(t.fingerId);
  if (t.fingerId == 0) {
    pointerUp_ = true;
    pointerHeld_ = false;
  }
}

void Input::SetMultiTouch(bool on) {
  if (multiTouch_ == on) return;
  multiTouch_ = on;
  if (on) return;
  // The first active touch in the list survives; the others are cancelled.
  bool first = true;
  for (Touch& t : touches_) {
    if (!t.active()) continue;
    if (!first) Cancel(t);
    first = false;
  }
}

void Input::Pointer(World&) { pointers_.Update(touches_); }

void Input::ComponentDisabled(Component& c) {
  // Pointers are told only when the entity itself goes inactive or is being destroyed, not when
  // one component is switched off.
  if (!c.entity().ActiveInTree() || c.entity().destroying()) pointers_.EntityDisabled(c.entity());
}

Vec2 Input::screenSize() const {
  Platform* p = world_.platform();
  return p ? Vec2{static_cast<float>(p->screenWidth()), static_cast<float>(p->screenHeight())}
           : Vec2{720, kDesignHeight};
}

Vec2 Input::ScreenToWorld(Vec2 screen) const {
  if (Camera* cam = Camera::Main(world_)) return cam->ScreenToWorld(screen);
  Vec2 size = screenSize();
  // The design view is 1280 / 100 = 12.8 units high. At 720 x 1280 a pixel is 0.01 units, so (460,
  // 540) becomes (1, 1); y flips because screen y grows downwards.
  float unitsPerPixel = size.y > 0 ? kDesignHeight / kDesignPixelsPerUnit / size.y : 0.01f;
  return {(screen.x - size.x / 2) * unitsPerPixel, (size.y / 2 - screen.y) * unitsPerPixel};
}

Vec2 Input::WorldToScreen(Vec2 world) const {
  if (Camera* cam = Camera::Main(world_)) return cam->WorldToScreen(world);
  Vec2 size = screenSize();
  float pixelsPerUnit = size.y / (kDesignHeight / kDesignPixelsPerUnit);
  return {size.x / 2 + world.x * pixelsPerUnit, size.y / 2 - world.y * pixelsPerUnit};
}

// Scales with screen height: 10 pixels at 1280, 20 at 2560.
float Input::dragThreshold() const { return kDesignDragThreshold * screenSize().y / kDesignHeight; }

}  // namespace engine
