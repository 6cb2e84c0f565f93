#pragma once
// Lays out, orders and hit-tests every canvas. Created by the first Canvas.
#include <cstdint>
#include <vector>

#include "engine/core/module.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect.hpp"

namespace engine {
class Drawable;
class Entity;
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;
class LayoutGroup;

class UiModule : public Module {
 public:
  explicit UiModule(World& world);
  ~UiModule() override;
  int Order() const override { return -100; }  // before the renderer and the pointer events
  // Touches meet the layout that was last drawn; only canvases made or replaced since (a scene
  // loaded at the end of the frame) are laid out before them.
  void Pointer(World&) override {
    if (stale_) LayoutAll();
  }
  void Render(World&) override { LayoutAll(); }
  void SceneLoaded(World&) override { stale_ = true; }

  // Lays out every canvas now (also done before drawing, and before touches when a canvas is new).
  void LayoutAll();
  // The element that takes a touch at this screen point, or null.
  Entity* HitTest(Vec2 screen);
  // The screen-space clip of an entity from its RectMask ancestors (false: not clipped).
  bool ClipOf(Entity& e, Box& worldClip) const;
  // Canvases announce themselves, so that no frame searches the world for them.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  // One element of a canvas's tree, in the depth-first order the layout visits them.
  struct Step {
    Entity* entity;
    Rect* rect;          // null for a plain entity, which passes its parent's rectangle on
    LayoutGroup* group;  // null when it arranges no children
    int parent;          // the step whose rectangle it is laid out in; -1: the canvas's
    uint32_t firstDrawable, drawableCount;  // its drawables, in drawables_
  };
  struct CanvasSteps {
    Canvas* canvas;
    size_t first, count;  // its steps, in steps_
  };
  // Collects the laid-out elements of these canvases again (after the hierarchy changed).
  void Plan(const std::vector<Canvas*>& canvases);
  void PlanTree(Entity& e, int parent);
  // The active canvases, in ascending sorting order (creation order among equals).
  std::vector<Canvas*> Sorted() const;
  void SortInto(std::vector<Canvas*>& out) const;
  World& world_;
  std::vector<Canvas*> canvases_;  // every live canvas, in creation order
  // What the layout visits, valid while the world's structure version is planVersion_ and the
  // sorted canvases are those of plan_. Pointers die with their components, which changes the
  // version first.
  std::vector<CanvasSteps> plan_;
  std::vector<Step> steps_;
  std::vector<Drawable*> drawables_;
  std::vector<Box> boxes_;       // scratch: each step's rectangle for its children
  std::vector<Canvas*> sorted_;  // scratch: the canvases of this layout
  uint64_t planVersion_ = ~uint64_t{0};
  int hitTester_ = 0;
  bool stale_ = true;  // a canvas came or went since the last layout
};

}  // namespace engine::ui
