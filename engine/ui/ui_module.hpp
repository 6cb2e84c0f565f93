#pragma once
// Lays out, orders and hit-tests every canvas. Created by the first Canvas.
#include <vector>

#include "engine/core/module.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect.hpp"

namespace engine {
class Entity;
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;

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
  void LayoutTree(Entity& e, const Box& parent, int& order, int base);
  // The active canvases, in ascending sorting order (creation order among equals).
  std::vector<Canvas*> Sorted() const;
  World& world_;
  std::vector<Canvas*> canvases_;  // every live canvas, in creation order
  int hitTester_ = 0;
  bool stale_ = true;  // a canvas came or went since the last layout
};

}  // namespace engine::ui
