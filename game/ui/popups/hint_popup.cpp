#include "engine/core/templates.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/HintPopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<HintPopup>(
                                               world, {.title = StringKey::Popup_Tip_Title,
                                                       .panelHeight = 420});
                                         });
}  // namespace
}  // namespace game
