#include "engine/core/templates.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/rect.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/core/constants.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/RatePopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<RatePopup>(
                                               world, {.title = StringKey::Popup_Rate_Header,
                                                       .icon = "⭐",
                                                       .body = StringKey::Popup_Rate_Title,
                                                       .panelHeight = 620});
                                         });
}  // namespace

void RatePopup::Build() {
  // Five stars above the question make the request plain in any language.
  theme::MakeLabel(world(), &panel->transform(), "Stars",
                   engine::ui::At({0.5f, 1}, {0, -150}, {560, 100}, {0.5f, 1}),
                   {.text = "⭐⭐⭐⭐⭐", .size = 64, .wrap = false});
  if (auto* r = body->entity().Get<engine::ui::Rect>()) {
    r->sizeDelta.y -= 100;
    r->anchoredPosition.y -= 50;
  }
  AddButton("ButtonRate", std::string("★★★★★"), theme::ButtonStyle::Primary,
            [this] { Click_5Star(); });
  AddButton("ButtonLater", StringKey::Popup_Rate_Later, theme::ButtonStyle::Secondary,
            [this] { DefaultClosePopup(); });
}

void RatePopup::Click_5Star() {
  if (SaveLoadData::Data) {
    SaveLoadData::Data->IsRated = true;
    SaveLoadData::SaveData();
  }
  AdsController::MarkPausedBySystem();
  if (engine::Platform* platform = world().platform()) platform->OpenUrl(Constants::APP_LINK);
  DefaultClosePopup();
}

}  // namespace game
