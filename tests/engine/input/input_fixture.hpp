#pragma once
// A headless world driven by a Driver, and components that note what the input system tells
// them, for the input and driver tests.
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/platform/driver.hpp"
#include "engine/platform/headless_platform.hpp"

namespace inputtest {

using Journal = std::vector<std::string>;

struct InputWorld {
  explicit InputWorld(engine::HeadlessSettings s = {})
      : platform(s), world({.platform = &platform}), driver(world, platform) {}
  engine::Input& input() { return world.Get<engine::Input>(); }
  // Queues a raw finger event in screen pixels for the next frame.
  void Finger(engine::RawInput::FingerEvent::Kind kind, int id, engine::Vec2 pixels) {
    platform.raw().fingers.push_back({kind, id, pixels});
  }
  engine::HeadlessPlatform platform;
  engine::World world;
  engine::Driver driver;
};

// Appends "<name>.<event>" for every pointer hook; keeps the last drag event.
class PointerJournal : public engine::Component {
 public:
  PointerJournal(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void OnPointerDown(const engine::PointerEvent&) override { Note("down"); }
  void OnPointerUp(const engine::PointerEvent&) override { Note("up"); }
  void OnPointerClick(const engine::PointerEvent&) override { Note("click"); }
  void OnBeginDrag(const engine::PointerEvent&) override { Note("begin"); }
  void OnDrag(const engine::PointerEvent& e) override {
    Note("drag");
    dragDelta += e.delta;
    lastDrag = e;
  }
  void OnEndDrag(const engine::PointerEvent&) override { Note("end"); }
  void OnPointerEnter(const engine::PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const engine::PointerEvent&) override { Note("exit"); }
  void OnMouseDown() override { Note("mdown"); }
  void OnMouseDrag() override { Note("mdrag"); }
  void OnMouseUp() override { Note("mup"); }

  engine::Vec2 dragDelta;
  engine::PointerEvent lastDrag;

 private:
  void Note(const char* what) { journal_.push_back(name_ + "." + what); }
  Journal& journal_;
  std::string name_;
};

// Consecutive repeats collapsed ("A.drag" x 9 -> "A.drag"), for order checks.
inline Journal Squash(const Journal& j) {
  Journal out;
  for (auto& s : j)
    if (out.empty() || out.back() != s) out.push_back(s);
  return out;
}

}  // namespace inputtest
