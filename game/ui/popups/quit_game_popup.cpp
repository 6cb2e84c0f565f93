#include "engine/core/templates.hpp"
#include "engine/platform/platform.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/QuitGamePopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<QuitGamePopup>(
                                               world, {.title = StringKey::Popup_Exit_Header,
                                                       .icon = "👋",
                                                       .body = StringKey::Popup_Exit_Title,
                                                       .panelHeight = 480});
                                         });
}  // namespace

void QuitGamePopup::Build() {
  AddButton("ButtonYes", StringKey::Popup_Exit_Yes, theme::ButtonStyle::Danger,
            [this] { Click_Quit(); });
  AddButton("ButtonNo", StringKey::Popup_Exit_No, theme::ButtonStyle::Primary,
            [this] { DefaultClosePopup(); });
}

void QuitGamePopup::Click_Quit() {
  if (engine::Platform* platform = world().platform()) platform->Quit();
}

}  // namespace game
