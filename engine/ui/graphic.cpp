/*
 * Takes a graphic's bounds from its entity's rectangle and its drawing limit from the UI module.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_module.hpp"

namespace engine::ui {

Bounds Graphic::LocalBounds() const {
  Box b = LocalBoxOf(entity());
  return {b.center(), b.size()};
}

bool Graphic::ClipTo(RenderContext& ctx) const {
  UiModule* ui = world().Find<UiModule>();
  Box clip;
  if (!ui || !ui->ClipOf(entity(), clip)) return true;
  // Returns before SetClip, so a caller that gets false has no clip to reset.
  if (clip.max.x <= clip.min.x || clip.max.y <= clip.min.y) return false;
  Bounds b{clip.center(), clip.size()};
  ctx.SetClip(&b);
  return true;
}

}  // namespace engine::ui
