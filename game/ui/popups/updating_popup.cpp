/*
 * Shows an "updating" message with a single OK button, and opens PanelSelectMap whenever the popup
 * is hidden.
 */
#include "engine/core/templates.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/UpdatingPopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<UpdatingPopup>(
                                               world, {.title = StringKey::Popup_Updating_Header,
                                                       .icon = "🚧",
                                                       .body = StringKey::Popup_Updating_Title,
                                                       .panelHeight = 520});
                                         });
}  // namespace

void UpdatingPopup::Build() {
  // The button only asks for closing; what opens next is decided in Hide, not here.
  AddButton("ButtonOK", StringKey::Confirm, theme::ButtonStyle::Primary,
            [this] { DefaultClosePopup(); });
}

void UpdatingPopup::Hide(bool isStopCurrentSound) {
  SimplePopup::Hide(isStopCurrentSound);
  // Comes after the base Hide, so this popup has been taken down before the next one is requested.
  if (UiManager* ui = UiManager::Instance()) ui->ShowPopup<PanelSelectMap>({}, nullptr, true, true);
}

}  // namespace game
