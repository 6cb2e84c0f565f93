#include "engine/core/templates.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/ResetGamePopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<ResetGamePopup>(
                                               world, {.title = StringKey::Popup_Reset_Game_Title,
                                                       .panelHeight = 420});
                                         });
}  // namespace
}  // namespace game
