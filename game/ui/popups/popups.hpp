#pragma once
// The popups of the shell. Each has its template at "Popups/" + its class name, registered by
// its own file. These are small working versions: the victory, rating, quit and notice popups
// do their jobs; the others show their title and a close button.
#include "game/ui/simple_popup.hpp"

namespace game {

class PanelSelectMap : public SimplePopup {};
class HintPopup : public SimplePopup {};
class SkipPopup : public SimplePopup {};
class StorePopup : public SimplePopup {};
class DailyBonusPopup : public SimplePopup {};
class SettingPopup : public SimplePopup {};
class LanguagePopup : public SimplePopup {};
class ResetGamePopup : public SimplePopup {};

// Congratulates the player on the solved level (its data: the level, an int). Only Next closes
// it; after the last level it opens the end-of-levels notice.
class PanelVictory : public SimplePopup {
 public:
  engine::Ref<engine::ui::Text> levelLabel, descriptionText;
  int lastLevelPlay = 0;

  void Build() override;
  void Show(GamePopup* popup, bool isHideLastPopup, std::any data,
            std::function<void()> closeCallback, bool isShowSuperImage) override;
  void Hide(bool isStopCurrentSound) override;
  void OnEscapeKeyClicked() override {}
  // Plays the music again and closes.
  void Click_Next();

 protected:
  void Relocalize() override;
};

// Asks for a rating: Rate opens the store page and remembers that the player rated.
class RatePopup : public SimplePopup {
 public:
  void Build() override;
  void Click_5Star();
};

// Confirms leaving the game.
class QuitGamePopup : public SimplePopup {
 public:
  void Build() override;
  void Click_Yes();
};

// Tells that more levels are coming; closing it opens the map.
class UpdatingPopup : public SimplePopup {
 public:
  void Build() override;
  void Hide(bool isStopCurrentSound) override;
};

}  // namespace game
