#include "engine/core/templates.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/StorePopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<StorePopup>(
                                               world, {.title = StringKey::Popup_Shop_Title,
                                                       .panelHeight = 420});
                                         });
}  // namespace
}  // namespace game
