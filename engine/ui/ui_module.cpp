/*
 * Lays out the active canvas trees, numbers their drawables, and finds the element under a touch.
 * LayoutAll runs through a flat list of steps, parents before children, which Plan rebuilds only
 * when the world's structure version or the sorted canvases change. HitTest walks the trees itself
 * but relies on the rectangles left by the last layout; stale_ makes Pointer run one first when
 * canvases came or went. Canvases are held as plain pointers, so each must be removed before it
 * dies.
 */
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
// Parents come before their children, so HitTest reads the list backwards to meet the topmost
// graphic first.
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
  // The tester captures this, so it must not outlive the module.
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
  SortInto(out);
  return out;
}

void UiModule::SortInto(std::vector<Canvas*>& out) const {
  out.clear();
  for (Canvas* c : canvases_)
    if (!c->destroying() && !c->entity().destroying() && c->entity().ActiveInTree())
      out.push_back(c);
  // Insertion sort: stable, and there are only a few.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
      std::swap(out[j], out[j - 1]);
}

// Every active element below each canvas, depth first: its rectangle is laid out in its parent's,
// its layout group arranges its children, and its drawables take the next sorting orders.
void UiModule::LayoutAll() {
  stale_ = false;
  std::vector<Canvas*>& canvases = sorted_;
  SortInto(canvases);
  bool samePlan = world_.structureVersion() == planVersion_ && canvases.size() == plan_.size() &&
                  std::equal(canvases.begin(), canvases.end(), plan_.begin(),
                             [](Canvas* c, const CanvasSteps& p) { return c == p.canvas; });
  if (!samePlan) Plan(canvases);
  // Sized before the loop, because parent below may refer into this vector.
  boxes_.resize(steps_.size());
  for (const CanvasSteps& p : plan_) {
    p.canvas->Refresh();
    const Box canvasBox = p.canvas->box();
    int order = 0;
    // Canvas order 2 starts at 200000, which keeps canvases apart up to 100000 drawables each. A
    // 32-bit int holds the product up to a sortingOrder of 21474.
    const int base = p.canvas->sortingOrder * 100000;
    for (size_t i = p.first; i < p.first + p.count; ++i) {
      const Step& s = steps_[i];
      const Box& parent = s.parent < 0 ? canvasBox : boxes_[static_cast<size_t>(s.parent)];
      s.entity->layer = kUiLayer;
      if (s.rect) s.rect->Layout(parent);
      // Arrange needs the size Layout has just stored, and must write the children's placement
      // before their own steps come.
      if (s.group) s.group->Arrange();
      for (uint32_t d = 0; d < s.drawableCount; ++d)
        drawables_[s.firstDrawable + d]->sortingOrder = base + order++;
      // Read after Arrange, since fitHeight may have changed the height.
      boxes_[i] = s.rect ? s.rect->local() : parent;
    }
  }
}

void UiModule::Plan(const std::vector<Canvas*>& canvases) {
  plan_.clear();
  steps_.clear();
  drawables_.clear();
  for (Canvas* canvas : canvases) {
    size_t first = steps_.size();
    for (Transform* c : canvas->transform().children()) PlanTree(c->entity(), -1);
    plan_.push_back({canvas, first, steps_.size() - first});
  }
  planVersion_ = world_.structureVersion();
}

void UiModule::PlanTree(Entity& e, int parent) {
  if (!e.ActiveInTree() || e.destroying() || e.Get<Camera>()) return;
  auto first = static_cast<uint32_t>(drawables_.size());
  // Added before the recursion, so that one start and one count cover the entity's own drawables.
  e.ForEach<Drawable>([&](Drawable& d) { drawables_.push_back(&d); });
  steps_.push_back({&e, e.Get<Rect>(), e.Get<LayoutGroup>(), parent, first,
                    static_cast<uint32_t>(drawables_.size()) - first});
  // An index, because steps_ can move in memory as it grows. A panel with children A and B, where
  // A has one child, gives the parents -1, 0, 1, 0.
  int self = static_cast<int>(steps_.size()) - 1;
  for (Transform* c : e.transform().children()) PlanTree(c->entity(), self);
}

bool UiModule::ClipOf(Entity& e, Box& clip) const {
  bool clipped = false;
  // Starts at the parent, so a mask does not clip graphics on its own entity.
  for (Transform* t = e.transform().parent(); t; t = t->parent()) {
    Entity& a = t->entity();
    if (!a.Get<RectMask>() || !a.Get<Rect>()) continue;
    Box b = a.Get<Rect>()->WorldBox();
    if (!clipped) {
      clip = b;
      clipped = true;
    } else {
      // Masks that do not overlap give a min above the max, and such a box contains no point.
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
      // Climbs to the nearest entity with an enabled Interactive, so a touch on a button's label
      // reaches the button.
      for (Transform* t = &graphic->transform(); t; t = t->parent())
        for (auto& comp : t->entity().components())
          if (dynamic_cast<Interactive*>(comp.get()) && comp->IsActiveAndEnabled())
            return &t->entity();
      // A raycast target with no Interactive above it still takes the touch, and so covers what
      // lies beneath.
      return &graphic->entity();
    }
  }
  return nullptr;
}

}  // namespace engine::ui
