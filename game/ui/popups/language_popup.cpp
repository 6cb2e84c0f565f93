#include "engine/core/templates.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/LanguagePopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<LanguagePopup>(
                                               world, {.title = StringKey::Popup_Language_Title,
                                                       .panelHeight = 420});
                                         });
}  // namespace
}  // namespace game
