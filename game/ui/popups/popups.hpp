#pragma once
// The popups of the shell. Each has its template at "Popups/" + its class name, registered by
// its own file.
#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "engine/render/sprite.hpp"
#include "game/ui/simple_popup.hpp"

namespace engine {
class Animator;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class PanelSelectMap : public SimplePopup {};
class HintPopup : public SimplePopup {};
class SkipPopup : public SimplePopup {};
class StorePopup : public SimplePopup {};

// Congratulates the player on the solved level (its data: the level, an int). Only Next closes
// it; after the last level it opens the end-of-levels notice.
class PanelVictory : public SimplePopup {
 public:
  engine::Ref<engine::ui::Text> levelLabel, descriptionText, rewardText;
  int lastLevelPlay = 0;

  void Build() override;
  void Show(GamePopup* popup, bool isHideLastPopup, std::any data,
            std::function<void()> closeCallback, bool isShowSuperImage) override;
  void Hide(bool isStopCurrentSound) override;
  void OnEscapeKeyClicked() override {}
  // Plays the music again and closes.
  void Click_Next();
  // Offers a rewarded video; each one watched to the end gives one hint. The popup stays open.
  void Click_Ads();

 protected:
  void Relocalize() override;

 private:
  void ShowReward();
  engine::TweenHandle rewardTween_;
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
  // Ends the application.
  void Click_Quit();
};

// Free hints once per calendar day, in a cycle of five slots worth 1, 1, 1, 2 and 3 hints. The
// collectible slot is worked out each time the popup opens, from the save record and the local
// date and time of `LocalNow`.
class DailyBonusPopup : public SimplePopup {
 public:
  static constexpr int kSlots = 5;
  static constexpr std::array<int, kSlots> kRewards{1, 1, 1, 2, 3};
  using LocalClock = std::function<std::chrono::local_seconds()>;
  // The local wall clock; tests replace it. Empty: the system clock in the local time zone.
  static inline LocalClock LocalNow;
  static std::chrono::local_seconds Now();

  // The stored form of a collection date: local midnight as "MM/dd/yyyy HH:mm:ss".
  static std::string DateText(std::chrono::local_days day);
  // A stored date read back (one- or two-digit month, day and hour are accepted); none when the
  // text is not such a date.
  static std::optional<std::chrono::local_seconds> ParseDateText(const std::string& text);
  // Whether a slot can be collected at `now` after the collection stored as `lastCollect`:
  // never collected, or at least one whole day since that midnight (a later calendar day). A
  // stored text that is not a date counts as never collected.
  static bool IsCollectible(const std::string& lastCollect, std::chrono::local_seconds now);

  engine::Ref<engine::ui::Text> hintText, hintAddText;
  engine::Ref<engine::Animator> hintAnimator;
  std::array<engine::Ref<engine::ui::Image>, kSlots> glasses, statuses;
  engine::Sprite glassOn, glassOff, statusLock, statusCollected;
  // The slot that can be collected now, or -1.
  int dayReward = -1;

  void Build() override;
  void Show(GamePopup* popup, bool isHideLastPopup, std::any data,
            std::function<void()> closeCallback, bool isShowSuperImage) override;
  // Collects slot `day` when it is the ready one; any other slot does nothing.
  void Click_CollectReward(int day);

 private:
  void DrawSlots();
  void ShowHintCount();
};

// The music, sound and vibration switches and the ways to the daily bonus, the hint shop, the
// language chooser, rating, sharing and the privacy policy.
class SettingPopup : public SimplePopup {
 public:
  // "Off" overlays over the three switches, shown while the switch is off.
  engine::Ref<engine::Entity> turnOffMusic, turnOffSound, turnOffVirbrate;

  void Build() override;
  void OnEnable() override;
  void Click_Music();
  void Click_Sound();
  void Click_Virbrate();
  void Click_Daily();
  void Click_Shop();
  void Click_Language();
  void Click_Rate();
  void Click_Share();
  void Click_Policy();

 private:
  void DrawOverlays();
  bool overlaysSet_ = false;
};

// Chooses the language of every text. The current language is marked and listed first each
// time the popup opens.
class LanguagePopup : public SimplePopup {
 public:
  // One per LanguageType value, each naming the language in itself.
  std::array<engine::Ref<engine::ui::Text>, 4> languageNames;
  engine::Color activeColor = theme::kOnButton;
  engine::Color deactiveColor = theme::kInk;

  void Build() override;
  void Show(GamePopup* popup, bool isHideLastPopup, std::any data,
            std::function<void()> closeCallback, bool isShowSuperImage) override;
  void Click_SelectLanguage(int index);

 private:
  void Mark(int index, bool active);
};

// Asks before restarting the level. The game clock stands still while it is open, so the level
// behind it waits.
class ResetGamePopup : public SimplePopup {
 public:
  void Build() override;
  void Show(GamePopup* popup, bool isHideLastPopup, std::any data,
            std::function<void()> closeCallback, bool isShowSuperImage) override;
  void Hide(bool isStopCurrentSound) override;
  void OnDisable() override;
  // Closes the popup, then restarts the current level.
  void Click_Reset();

 private:
  void Resume();
  bool pausedClock_ = false;
};

// Tells that more levels are coming; closing it opens the map.
class UpdatingPopup : public SimplePopup {
 public:
  void Build() override;
  void Hide(bool isStopCurrentSound) override;
};

}  // namespace game
