/*
 * Congratulates the player on a finished level, and offers a rewarded video for an extra hint and
 * a button to go on. Show takes the level number from its data and keeps it in lastLevelPlay, from
 * which Relocalize builds the texts and Hide decides whether the last map was reached. The reward
 * label is hidden until a video has paid, then ShowReward floats it up with a tween. As the popup
 * is reused, Show first clears what an earlier opening left running.
 */
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/templates.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/constants.hpp"
#include "game/localization/localize.hpp"
#include "game/localization/on_language_changed.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
// The panel has no close button, so the player leaves through Next, which also restarts the music.
const engine::RegisterTemplate kTemplate("Popups/PanelVictory",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<PanelVictory>(
                                               world, {.title = StringKey::Popup_Victory_Title,
                                                       .panelHeight = 700,
                                                       .closeButton = false});
                                         });

constexpr double kRewardSeconds = 1.2;
constexpr float kRewardRise = 70;  // canvas pixels
// Shared by the label's first placement and the start of its flight, so both agree.
constexpr engine::Vec2 kRewardPosition{0, -250};
}  // namespace

void PanelVictory::Build() {
  // The level line sits on top of the body, the congratulation below it, and the video's
  // reward floats up over them when it is paid.
  auto& level = theme::MakeLabel(world(), &panel->transform(), "LevelLabel",
                                 engine::ui::At({0.5f, 1}, {0, -150}, {560, 90}, {0.5f, 1}),
                                 {.size = 64, .color = theme::kAccentEdge, .wrap = false});
  levelLabel = level.Get<engine::ui::Text>();
  if (auto* r = body->entity().Get<engine::ui::Rect>()) {
    // Under a centred pivot the bottom edge stays where it was and the top comes down by 100,
    // leaving room for the level line.
    r->sizeDelta.y -= 100;
    r->anchoredPosition.y -= 50;
  }
  descriptionText = body;
  auto& reward =
      theme::MakeLabel(world(), &panel->transform(), "RewardLabel",
                       engine::ui::At({0.5f, 1}, kRewardPosition, {300, 80}),
                       {.text = "+1 💡", .size = 56, .color = theme::kPrimaryEdge, .wrap = false});
  reward.SetActive(false);
  rewardText = reward.Get<engine::ui::Text>();
  // This caption is a plain string and not a key, so it is the same in every language.
  AddButton("ButtonAds", std::string("🎬 +1 💡"), theme::ButtonStyle::Secondary,
            [this] { Click_Ads(); });
  AddButton("ButtonNext", StringKey::Popup_Victory_Next, theme::ButtonStyle::Primary,
            [this] { Click_Next(); });
}

void PanelVictory::Show(GamePopup* popup, bool isHideLastPopup, std::any data,
                        std::function<void()> callback, bool showSuperImage) {
  // The data is passed on as a copy and not moved, because the level number is still read from it
  // below.
  SimplePopup::Show(popup, isHideLastPopup, data, std::move(callback), showSuperImage);
  // The value must be exactly an int. With any other type the error is logged and lastLevelPlay
  // keeps its earlier value.
  if (const int* level = std::any_cast<int>(&data))
    lastLevelPlay = *level;
  else
    engine::Log::Error("PanelVictory: the data is not a level number");
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Level_Pass);
  // A reward from the last opening may still be in flight, so its tween is stopped and its label
  // hidden.
  rewardTween_.Kill();
  if (engine::ui::Text* t = rewardText.Get()) t->entity().SetActive(false);
  Relocalize();
}

// Depends only on lastLevelPlay and the current language, so it can be run again after the
// language changes.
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

void PanelVictory::Click_Ads() {
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  // The video can finish after the popup has closed or been destroyed, so the callback holds a Ref
  // and not this. The hint is paid in either case; the effect is shown only on a visible popup.
  engine::Ref<PanelVictory> self(this);
  ads->ShowRewardVideo([self] {
    SaveLoadData::AddHint(1);
    if (PanelVictory* popup = self.Get(); popup && popup->visible()) popup->ShowReward();
  });
}

void PanelVictory::ShowReward() {
  engine::ui::Text* t = rewardText.Get();
  if (!t) return;
  auto* rect = t->entity().Get<engine::ui::Rect>();
  t->entity().SetActive(true);
  // A second video may pay while the first effect is still running; one tween at a time may move
  // the label.
  rewardTween_.Kill();
  engine::Ref<engine::ui::Text> text(t);
  engine::Ref<engine::ui::Rect> place(rect);
  rewardTween_ = engine::Tween::Value(
                     world(), 0, 1, kRewardSeconds,
                     [text, place](float v) {
                       // v runs evenly from 0 to 1, so the label rises from y -250 to -180.
                       if (auto* r = place.Get())
                         r->anchoredPosition = kRewardPosition + engine::Vec2{0, kRewardRise * v};
                       // Opaque for the first 0.6 of the run, which is 0.72 s, then fading evenly:
                       // at v 0.8 the alpha is 0.5.
                       if (auto* label = text.Get()) label->color.a = v < 0.6f ? 1 : (1 - v) / 0.4f;
                     })
                     .Ease(engine::Ease::Linear)
                     .Unscaled()
                     .Owner(*this)
                     .OnComplete([text] {
                       if (auto* label = text.Get()) label->entity().SetActive(false);
                     });
}

// This popup closes first, so that the next one is opened on a stack it has already left. The test
// uses >= so that a level number beyond the last map also counts as the end.
void PanelVictory::Hide(bool isStopCurrentSound) {
  SimplePopup::Hide(isStopCurrentSound);
  if (lastLevelPlay >= Constants::MAP_COUNT)
    if (UiManager* ui = UiManager::Instance())
      ui->ShowPopup<UpdatingPopup>({}, nullptr, true, true);
}

}  // namespace game
