#include "engine/core/templates.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/SkipPopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<SkipPopup>(
                                               world, {.title = StringKey::Popup_Skip_Title,
                                                       .panelHeight = 420});
                                         });
}  // namespace
}  // namespace game
