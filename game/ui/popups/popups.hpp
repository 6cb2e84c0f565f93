#pragma once
// The popups of the shell. Each has its template at "Popups/" + its class name, registered by
// its own file.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton.hpp"
#include "engine/render/sprite.hpp"
#include "game/ui/simple_popup.hpp"

namespace engine::ui {
class ScrollView;
}  // namespace engine::ui

namespace engine {
class Animator;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class ButtonQuest;

// The map: a scrolling grid of the 140 level buttons, built once at the first opening and
// scrolled then to the highest unlocked level. Passing a level redraws the two buttons it
// changes. While it is on screen the map's tune plays; leaving it brings back the levels' tune.
class PanelSelectMap : public SimplePopup {
 public:
  engine::Ref<engine::ui::ScrollView> scrollView;
  engine::Ref<engine::Entity> content;
  std::vector<engine::Ref<ButtonQuest>> buttonQuests;  // element i starts level i + 1

  void Build() override;
  // Builds the buttons when they are not built yet.
  void BuildList();
  // Scrolls so that the button of the highest unlocked level stands just above the middle.
  void ScrollToCurrentLevel();
  void OnLateUpdate() override;
  void OnDestroy() override;

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  void PassNewLevel();
  void ShowProgress();
  // Draws only the buttons whose centre lies in the view; the covers hide the rest of those.
  void CullButtons();
  engine::Ref<engine::ui::Text> progressText_;
  engine::Routine ScrollNextFrame();
  bool built_ = false;
};

// The tip of the current level, paid with one hint at each opening. Nine quests show an animated
// demonstration instead once it has been given (SetDemonstration); until then their tip.
class HintPopup : public SimplePopup {
 public:
  static constexpr int kDemoCount = 9;
  // Quest index of each demonstration, in the order of dataAssets.
  static constexpr std::array<int, kDemoCount> kDemoQuests{46, 48, 64, 79, 95, 104, 110, 115, 130};
  // The demonstration slot of a quest, or -1.
  static int DemoIndexOf(int questIndex);
  // Gives (or, with none, takes back) the demonstration of one of the nine quests; false for a
  // quest that has no slot.
  static bool SetDemonstration(int questIndex, std::optional<engine::SkeletonData> data);
  // Gives each of the nine quests the demonstration in assets/demos/quest_<N>.json, when that
  // file exists; a file that cannot be read or parsed is logged and its quest keeps its tip.
  // Done once, at the first opening.
  static void LoadDemonstrations();
  static inline std::array<std::optional<engine::SkeletonData>, kDemoCount> dataAssets;
  // The animation looped in a demonstration.
  static inline std::string descriptionAnimation = "animation";

  // Japanese display units of a tip (see JapaneseLineBreak).
  static std::vector<std::string> Split(std::string_view text);

  engine::Ref<engine::ui::Text> descriptionText, hintText;
  engine::Ref<engine::Skeleton> descriptionSkeleton;
  engine::Ref<engine::Animator> hintAnimator;

  void Build() override;
  void Show(GamePopup* popup, bool isHideLastPopup, std::any data,
            std::function<void()> closeCallback, bool isShowSuperImage) override;
  // Whether the demonstration (rather than the text) is shown.
  bool showsDemonstration() const;

 protected:
  void Relocalize() override;

 private:
  void ShowDescription();
  std::string tip_;  // the tip as last looked up, before line breaking
};

// Skipping the level for two hints; without enough hints the shop opens on top instead.
class SkipPopup : public SimplePopup {
 public:
  static constexpr int kPrice = 2;
  // The description in each language, indexed by LanguageType value.
  std::array<engine::Ref<engine::Entity>, 4> textDes;

  void Build() override;
  void Show(GamePopup* popup, bool isHideLastPopup, std::any data,
            std::function<void()> closeCallback, bool isShowSuperImage) override;
  void Click_Skip();

 private:
  void ShowLanguageDescription();
};

// The free-hint shop: its one item plays a rewarded video and gives one hint when the video was
// watched to the end. While no video is ready the item shows an hourglass.
class StorePopup : public SimplePopup {
 public:
  static constexpr int kFreeHints = 1;
  engine::Ref<engine::ui::Text> hintText, hintAddText;
  engine::Ref<engine::Animator> hintAnimator;
  engine::Ref<engine::ui::Image> videoIcon;

  void Build() override;
  void Show(GamePopup* popup, bool isHideLastPopup, std::any data,
            std::function<void()> closeCallback, bool isShowSuperImage) override;
  void Click_BuyItem(int id);
  // Called when the video was watched to the end (also while the shop is closed).
  void RewardFreeHint();
  void OnUpdate() override;
};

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
// date and time of `LocalNow`, else of the platform's wall clock.
class DailyBonusPopup : public SimplePopup {
 public:
  static constexpr int kSlots = 5;
  static constexpr std::array<int, kSlots> kRewards{1, 1, 1, 2, 3};
  using LocalClock = std::function<std::chrono::local_seconds()>;
  // The local wall clock; tests replace it. Empty: the platform's wall clock (the system clock
  // without a platform) in the local time zone.
  static inline LocalClock LocalNow;
  std::chrono::local_seconds Now() const;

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
