#include "engine/core/templates.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/DailyBonusPopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<DailyBonusPopup>(
                                               world, {.title = StringKey::Popup_Daily_Bonus_Title,
                                                       .panelHeight = 420});
                                         });
}  // namespace
}  // namespace game
