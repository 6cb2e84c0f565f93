#include "engine/core/templates.hpp"
#include "engine/platform/platform.hpp"
#include "game/core/constants.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/RatePopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<RatePopup>(
                                               world, {.titleText = "⭐",
                                                       .body = StringKey::Popup_Rate_Title});
                                         });
}  // namespace

void RatePopup::Build() {
  AddButton("ButtonRate", std::string("★★★★★"), theme::ButtonStyle::Primary,
            [this] { Click_5Star(); });
  AddButton("ButtonLater", StringKey::Popup_Exit_No, theme::ButtonStyle::Secondary,
            [this] { DefaultClosePopup(); });
}

void RatePopup::Click_5Star() {
  if (SaveLoadData::Data) {
    SaveLoadData::Data->IsRated = true;
    SaveLoadData::SaveData();
  }
  if (engine::Platform* platform = world().platform()) platform->OpenUrl(Constants::APP_LINK);
  DefaultClosePopup();
}

}  // namespace game
