#include <string>

#include "engine/core/log.hpp"
#include "engine/core/templates.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/constants.hpp"
#include "game/localization/localize.hpp"
#include "game/localization/on_language_changed.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/PanelVictory",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<PanelVictory>(
                                               world, {.title = StringKey::Popup_Victory_Title,
                                                       .panelHeight = 640,
                                                       .closeButton = false});
                                         });
}  // namespace

void PanelVictory::Build() {
  // The level line sits on top of the body, the congratulation below it.
  auto& level = theme::MakeLabel(world(), &panel->transform(), "LevelLabel",
                                 engine::ui::At({0.5f, 1}, {0, -150}, {560, 90}, {0.5f, 1}),
                                 {.size = 64, .color = theme::kAccentEdge, .wrap = false});
  levelLabel = level.Get<engine::ui::Text>();
  if (auto* r = body->entity().Get<engine::ui::Rect>()) {
    r->sizeDelta.y -= 100;
    r->anchoredPosition.y -= 50;
  }
  descriptionText = body;
  AddButton("ButtonNext", StringKey::Popup_Victory_Next, theme::ButtonStyle::Primary,
            [this] { Click_Next(); });
}

void PanelVictory::Show(GamePopup* popup, bool isHideLastPopup, std::any data,
                        std::function<void()> callback, bool showSuperImage) {
  SimplePopup::Show(popup, isHideLastPopup, data, std::move(callback), showSuperImage);
  if (const int* level = std::any_cast<int>(&data))
    lastLevelPlay = *level;
  else
    engine::Log::Error("PanelVictory: the data is not a level number");
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Level_Pass);
  Relocalize();
}

void PanelVictory::Relocalize() {
  std::string level = std::to_string(lastLevelPlay);
  if (engine::ui::Text* t = levelLabel.Get()) {
    ApplyLanguageFont(*t, false);
    t->text = Localize::GetString(StringKey::Level_X) + " " + level;
  }
  SetBody(FormatText(Localize::GetString(StringKey::Popup_Victory_Congration), level));
}

void PanelVictory::Click_Next() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic();
  DefaultClosePopup();
}

void PanelVictory::Hide(bool isStopCurrentSound) {
  SimplePopup::Hide(isStopCurrentSound);
  if (lastLevelPlay >= Constants::MAP_COUNT)
    if (UiManager* ui = UiManager::Instance())
      ui->ShowPopup<UpdatingPopup>({}, nullptr, true, true);
}

}  // namespace game
