#include "engine/ui/ui_module.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout.hpp"

namespace engine::ui {
namespace {
void CollectGraphics(Entity& e, std::vector<Graphic*>& out) {
  if (!e.ActiveInTree() || e.destroying()) return;
  for (Graphic* g : e.GetAll<Graphic>()) out.push_back(g);
  for (Transform* c : e.transform().children()) CollectGraphics(c->entity(), out);
}
}  // namespace

UiModule::UiModule(World& world) : world_(world) {
  hitTester_ = world.Get<Input>().AddHitTester(0, [this](Vec2 screen) { return HitTest(screen); });
}

UiModule::~UiModule() {
  if (Input* input = world_.Find<Input>()) input->RemoveHitTester(hitTester_);
}

void UiModule::AddCanvas(Canvas& canvas) {
  canvases_.push_back(&canvas);
  stale_ = true;
}

void UiModule::RemoveCanvas(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  stale_ = true;
}

std::vector<Canvas*> UiModule::Sorted() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (!c->destroying() && !c->entity().destroying() && c->entity().ActiveInTree())
      out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UiModule::LayoutAll() {
  stale_ = false;
  for (Canvas* canvas : Sorted()) {
    canvas->Refresh();
    int order = 0;
    int base = canvas->sortingOrder * 100000;
    for (Transform* c : canvas->transform().children())
      LayoutTree(c->entity(), canvas->box(), order, base);
  }
}

void UiModule::LayoutTree(Entity& e, const Box& parent, int& order, int base) {
  if (!e.ActiveInTree() || e.destroying() || e.Get<Camera>()) return;
  e.layer = kUiLayer;
  Rect* rect = e.Get<Rect>();
  if (rect) rect->Layout(parent);
  if (auto* group = e.Get<LayoutGroup>()) group->Arrange();
  e.ForEach<Drawable>([&](Drawable& d) { d.sortingOrder = base + order++; });
  Box box = rect ? rect->local() : parent;  // a plain entity passes its parent's rectangle on
  for (Transform* c : e.transform().children()) LayoutTree(c->entity(), box, order, base);
}

bool UiModule::ClipOf(Entity& e, Box& clip) const {
  bool clipped = false;
  for (Transform* t = e.transform().parent(); t; t = t->parent()) {
    Entity& a = t->entity();
    if (!a.Get<RectMask>() || !a.Get<Rect>()) continue;
    Box b = a.Get<Rect>()->WorldBox();
    if (!clipped) {
      clip = b;
      clipped = true;
    } else {
      clip.min = {std::max(clip.min.x, b.min.x), std::max(clip.min.y, b.min.y)};
      clip.max = {std::min(clip.max.x, b.max.x), std::min(clip.max.y, b.max.y)};
    }
  }
  return clipped;
}

Entity* UiModule::HitTest(Vec2 screen) {
  auto canvases = Sorted();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    Camera* cam = canvas->camera();
    if (!cam) continue;
    Vec2 point = cam->ScreenToWorld(screen);
    std::vector<Graphic*> graphics;
    for (Transform* c : canvas->transform().children()) CollectGraphics(c->entity(), graphics);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      Graphic* graphic = *g;
      if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
      Rect* rect = graphic->entity().Get<Rect>();
      if (!rect || !rect->WorldBox().Contains(point)) continue;
      Box clip;
      if (ClipOf(graphic->entity(), clip) && !clip.Contains(point)) continue;
      for (Transform* t = &graphic->transform(); t; t = t->parent())
        for (auto& comp : t->entity().components())
          if (dynamic_cast<Interactive*>(comp.get()) && comp->IsActiveAndEnabled())
            return &t->entity();
      return &graphic->entity();
    }
  }
  return nullptr;
}

}  // namespace engine::ui
