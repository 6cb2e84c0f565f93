#include "engine/ui/graphic.hpp"

#include "engine/core/entity.hpp"
#include "engine/ui/rect.hpp"

namespace engine::ui {

Bounds Graphic::LocalBounds() const {
  Box b = LocalBoxOf(entity());
  return {b.center(), b.size()};
}

}  // namespace engine::ui
