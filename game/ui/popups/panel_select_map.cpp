#include "engine/core/templates.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/PanelSelectMap",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<PanelSelectMap>(
                                               world,
                                               {.title = StringKey::Level_X, .panelHeight = 420});
                                         });
}  // namespace
}  // namespace game
