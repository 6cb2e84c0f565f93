/*
 * Offers free hints in return for watching a reward video. The template registered here lets
 * UiManager spawn the popup by name; Build then fills the frame with a hint counter, a card
 * showing the gain, and one button. A press goes through Click_BuyItem to the ads controller,
 * whose reward callback leads to RewardFreeHint. The hint total is kept in SaveLoadData, and the
 * counter on screen is re-read from it on each opening and after each reward.
 */
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/templates.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/core/constants.hpp"
#include "game/localization/localize.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/bottom_in_game.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {

using namespace engine::ui;

namespace {
// The name must be "Popups/" plus the type's unqualified name, because
// UiManager::FindOrCreatePopup puts its lookup key together that way.
const engine::RegisterTemplate kTemplate("Popups/StorePopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<StorePopup>(
                                               world, {.title = StringKey::Popup_Shop_Title,
                                                       .panelHeight = 640});
                                         });

// "+N" (built by appending: GCC 12 warns falsely about "+" + std::to_string).
std::string Gain(int hints) {
  std::string text(1, '+');
  text += std::to_string(hints);
  return text;
}

const char* kVideoReady = "🎬";
const char* kVideoLoading = "⏳";

// The free item: a card with the video icon and what it gives, "+1" and the bulb.
engine::Ref<Image> MakeFreeItem(engine::World& world, engine::Transform& panel) {
  auto& card = theme::MakePanel(world, &panel, "FreeItem", At({0.5f, 0.5f}, {0, -30}, {360, 190}),
                                theme::kBand, theme::kPanelRadius - 8, theme::kBandEdge, 5);
  card.Get<Image>()->raycastTarget = false;
  auto& video = world.Create("VideoIcon", &card.transform());
  video.Add<Rect>(At({0, 0.5f}, {34, 0}, {120, 120}, {0, 0.5f}));
  // Starts with the loading glyph; OnUpdate swaps it through the returned reference once a video
  // is available.
  auto& icon = video.Add<Image>(ImageSettings{.sprite = engine::Sprite::Emoji(kVideoLoading, 1.1f),
                                              .preserveAspect = true,
                                              .raycastTarget = false});
  // The label's right edge sits 96 in from the card's right side, exactly where the bulb begins:
  // the bulb is 70 wide and inset by 26.
  theme::MakeLabel(world, &card.transform(), "Gain", At({1, 0.5f}, {-96, 0}, {100, 90}, {1, 0.5f}),
                   {.text = Gain(StorePopup::kFreeHints),
                    .size = 60,
                    .color = theme::kAccentEdge,
                    .wrap = false});
  auto& bulb = world.Create("Bulb", &card.transform());
  bulb.Add<Rect>(At({1, 0.5f}, {-26, 0}, {70, 70}, {1, 0.5f}));
  bulb.Add<Image>(ImageSettings{
      .sprite = engine::Sprite::Emoji("💡", 0.7f), .preserveAspect = true, .raycastTarget = false});
  return &icon;
}
}  // namespace

void StorePopup::Build() {
  HintCounter counter = MakeHintCounter(world(), panel->transform(), "+1");
  hintText = counter.count;
  hintAddText = counter.change;
  // Only the alpha is zeroed. The opening fade multiplies recorded alphas, so a zero stays zero
  // and the gain does not appear just because the popup opened.
  if (Text* t = hintAddText.Get()) t->color = theme::kPrimaryEdge.WithAlpha(0);
  hintAnimator = counter.animator;
  // The layout sets no body text, and the card takes that area.
  body->entity().SetActive(false);
  videoIcon = MakeFreeItem(world(), panel->transform());
  AddButton("ButtonFree", StringKey::Popup_Shop_Free, theme::ButtonStyle::Secondary,
            [this] { Click_BuyItem(0); });
}

void StorePopup::Show(GamePopup* popup, bool isHideLastPopup, std::any data,
                      std::function<void()> callback, bool showSuperImage) {
  SimplePopup::Show(popup, isHideLastPopup, std::move(data), std::move(callback), showSuperImage);
  // The count may have changed since the popup was built or last shown, so it is read again at
  // each opening.
  if (Text* t = hintText.Get()) t->text = std::to_string(SaveLoadData::Data->HintCount);
}

void StorePopup::Click_BuyItem(int id) {
  if (id != 0) {
    engine::Log::Error("StorePopup: there is no item " + std::to_string(id));
    return;
  }
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  // Without a video ready the player is told so (one is being loaded meanwhile).
  ads->ShowRewardVideo(
      [self = engine::Ref<StorePopup>(this)] {
        // The callback can run after the popup is gone, so it checks a Ref instead of relying on a
        // raw pointer.
        if (StorePopup* shop = self.Get()) shop->RewardFreeHint();
      },
      nullptr,
      [] {
        if (UiManager* ui = UiManager::Instance())
          ui->ShowNotice(Localize::GetString(StringKey::Notice_No_Video));
      });
}

void StorePopup::RewardFreeHint() {
  // Credit first: the counter text at the end is read back from the saved data, not computed here.
  SaveLoadData::AddHint(kFreeHints);
  if (Text* t = hintAddText.Get()) t->text = Gain(kFreeHints);
  if (engine::Animator* a = hintAnimator.Get())
    a->Play(std::string(Constants::Show_1_Hint_Animation), 0);
  if (Text* t = hintText.Get()) t->text = std::to_string(SaveLoadData::Data->HintCount);
}

void StorePopup::OnUpdate() {
  Image* icon = videoIcon.Get();
  if (!icon) return;
  const char* want = AdsController::IsRewardVideoAvailable ? kVideoReady : kVideoLoading;
  // The comparison keeps the sprite from being rebuilt every frame; it changes only when
  // availability does.
  if (icon->sprite.source() != want) icon->sprite = engine::Sprite::Emoji(want, 1.1f);
}

}  // namespace game
