/*
 * Shows a grid of day cards and pays a hint reward at most once per local calendar day. Show
 * compares the saved date with the clock and sets dayReward to the card that can be collected, or
 * to -1; DrawSlots paints the cards from that and from the saved DayReward. A click on the ready
 * card advances the save record, adds the hints, plays the gain effect and resets dayReward. The
 * date is written by DateText and read back by ParseDateText, so the two must keep the same
 * format.
 */
#include <cstdio>
#include <ctime>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/templates.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/button_click_sound.hpp"
#include "game/core/constants.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
// Constructing this object registers the template, so nothing else refers to it. The part after
// "Popups/" must equal the popup's type name, because that is how the template is found.
const engine::RegisterTemplate kTemplate("Popups/DailyBonusPopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<DailyBonusPopup>(
                                               world, {.title = StringKey::Popup_Daily_Bonus_Title,
                                                       .panelHeight = 740});
                                         });

using namespace engine::ui;
namespace chrono = std::chrono;

constexpr engine::Vec2 kCardSize{164, 200};
constexpr engine::Color kCardFill = engine::Color::Hex(0xFFF1C9);
constexpr engine::Color kCardReady = engine::Color::Hex(0xC8F3EE);
constexpr engine::Color kCardEdge = engine::Color::Hex(0xB0B0B0);  // tinted with the fill

// A light bulb drawn in grey: the reward of a day still ahead.
const char* kBulbOffSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="90" viewBox="0 0 90 90">)"
    R"(<circle cx="45" cy="36" r="25" fill="#D9DBE4" stroke="#B5B8C8" stroke-width="3"/>)"
    R"(<rect x="33" y="56" width="24" height="14" rx="4" fill="#B5B8C8"/>)"
    R"(<rect x="37" y="72" width="16" height="7" rx="3" fill="#9EA1B3"/></svg>)";

// The image takes the sprite at the sprite's own size and is shown.
void SetNativeSprite(Image& image, const engine::Sprite& sprite) {
  // Sprite sizes are in units of 100 canvas pixels: a sprite of size 0.8 gets an 80-pixel rect,
  // replacing the size given when the widget was built.
  image.sprite = sprite;
  if (auto* rect = image.entity().Get<Rect>()) rect->sizeDelta = sprite.size() * 100.0f;
  // DrawSlots disables the status image of the ready card, so the image must be enabled again here
  // or a later lock or tick would stay hidden.
  image.SetEnabled(true);
}

// The counter's gain effect: the amount pops up over the counter and fades away.
engine::Clip HintShowClip() {
  // The text grows from 0.4 to 1.25 of its size, settles at 1 after 0.32 s, and stays opaque until
  // 0.7 s before fading. The Active track switches the object off at 1.1 s, so whoever plays the
  // clip again must first switch it on.
  engine::Clip clip({.length = 1.1f});
  clip.Active({{0, true}, {1.1f, false}})
      .Scale({{0, {0.4f, 0.4f, 1}}, {0.18f, {1.25f, 1.25f, 1}}, {0.32f, {1, 1, 1}}})
      .Alpha({{0, 1}, {0.7f, 1}, {1.1f, 0}});
  return clip;
}

std::string AmountText(int hints) {
  std::string text = std::to_string(hints);
  text.insert(text.begin(), '+');
  return text;
}
}  // namespace

// Local wall-clock time with no time zone attached, taken from LocalNow when that is set, else
// from the platform's clock, else from the system's. The stored date is local too, so the two can
// be subtracted directly.
chrono::local_seconds DailyBonusPopup::Now() const {
  if (LocalNow) return LocalNow();
  const engine::Platform* platform = world().platform();
  std::time_t now = chrono::system_clock::to_time_t(platform ? platform->WallClock()
                                                             : chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // The tm fields count years from 1900 and months from 0, hence the two offsets.
  auto day = chrono::local_days(chrono::year(local.tm_year + 1900) /
                                chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
                                chrono::day(static_cast<unsigned>(local.tm_mday)));
  return day + chrono::hours(local.tm_hour) + chrono::minutes(local.tm_min) +
         chrono::seconds(local.tm_sec);
}

// The time part is fixed at midnight: 5 March 2024 becomes "03/05/2024 00:00:00", month first.
std::string DailyBonusPopup::DateText(chrono::local_days day) {
  chrono::year_month_day ymd(day);
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d 00:00:00", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()));
  return text;
}

// Reads month/day/year and a time; padding is optional, so "3/5/2024 7:00:00" is accepted as well.
// Text that does not fit the pattern gives nullopt.
std::optional<chrono::local_seconds> DailyBonusPopup::ParseDateText(const std::string& text) {
  unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int year = 0, used = 0;
  // The %n stores how many characters were read and is not part of the returned count of 6.
  // Comparing it with the length rejects text left over after the seconds.
  if (std::sscanf(text.c_str(), "%u/%u/%d %u:%u:%u%n", &month, &day, &year, &hour, &minute, &second,
                  &used) != 6 ||
      used != static_cast<int>(text.size()))
    return std::nullopt;
  chrono::year_month_day ymd{chrono::year(year), chrono::month(month), chrono::day(day)};
  // ok() refuses days that the month does not have, such as 02/30.
  if (!ymd.ok() || year < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return chrono::local_days(ymd) + chrono::hours(hour) + chrono::minutes(minute) +
         chrono::seconds(second);
}

// True when no date is stored, when the stored one cannot be read, or when a full day has passed
// since it. As the stored time is midnight, a reward taken on 03/05 gives 0 days at 23:59 that
// evening and 1 day at 00:00 on 03/06.
bool DailyBonusPopup::IsCollectible(const std::string& lastCollect, chrono::local_seconds now) {
  if (lastCollect.empty()) return true;
  auto last = ParseDateText(lastCollect);
  if (!last) {
    engine::Log::Warning("DailyBonusPopup: stored date '" + lastCollect +
                         "' is not a date; counting as never collected");
    return true;
  }
  // Whole days, rounded towards zero: a clock set back before the stored date gives none.
  return chrono::duration_cast<chrono::days>(now - *last).count() >= 1;
}

// Makes the widgets once with placeholder values; the counter, the sprites and the card colours
// are filled in by Show. The amounts on the cards are final here, since they come from the
// constant kRewards.
void DailyBonusPopup::Build() {
  engine::World& w = world();
  body->entity().SetActive(false);
  glassOn = engine::Sprite::Emoji("💡", 0.8f);
  glassOff = engine::Sprite::Svg(kBulbOffSvg, {0.8f, 0.8f});
  statusLock = engine::Sprite::Emoji("🔒", 0.5f);
  statusCollected = engine::Sprite::Emoji("✅", 0.5f);

  // The hint counter under the title, with the amount just gained popping up beside it.
  auto& counter = theme::MakePanel(w, &panel->transform(), "HintCounter",
                                   At({0.5f, 1}, {0, -150}, {220, 84}, {0.5f, 1}), theme::kBand, 42,
                                   kCardEdge, 5);
  auto& bulb = w.Create("Bulb", &counter.transform());
  bulb.Add<Rect>(At({0, 0.5f}, {18, 0}, {64, 64}, {0, 0.5f}));
  bulb.Add<Image>(ImageSettings{.sprite = glassOn, .preserveAspect = true, .raycastTarget = false});
  hintText = theme::MakeLabel(w, &counter.transform(), "HintText", Stretch({0, 0}),
                              {.text = "0", .size = 48, .color = theme::kInk, .wrap = false})
                 .Get<Text>();
  // The label is made 90 pixels narrower than the counter and moved right, to keep the number off
  // the bulb, which covers x from 18 to 82.
  hintText->entity().Get<Rect>()->sizeDelta = {-90, 0};
  hintText->entity().Get<Rect>()->anchoredPosition = {36, 0};
  auto& add = theme::MakeLabel(
      w, &panel->transform(), "HintAddText", At({0.5f, 1}, {170, -150}, {120, 84}, {0.5f, 1}),
      {.text = "+1", .size = 52, .color = theme::kPrimaryEdge, .wrap = false});
  hintAddText = add.Get<Text>();
  auto& animator = add.Add<engine::Animator>();
  animator.AddState("Idle", engine::Clip{})
      .AddState(std::string(Constants::Show_1_Hint_Animation), HintShowClip());
  hintAnimator = &animator;
  // Hidden until a reward is collected; the click handler switches it on.
  add.SetActive(false);

  auto& grid = w.Create("Days", &panel->transform());
  // The grid is 294 pixels shorter than the panel and sits 117 lower. With a centred pivot its top
  // is 147 + 117 = 264 below the panel's top, 30 under the counter that ends at 234, and 147 - 117
  // = 30 are left at the bottom.
  grid.Add<Rect>(RectSettings{.anchorMin = {0, 0},
                              .anchorMax = {1, 1},
                              .size = {-40, -(150 + 84 + 60)},
                              .position = {0, -(150 + 84 + 20) / 2.0f + 10}});
  grid.Add<GridLayout>(GridLayoutSettings{
      .padding = {.top = 10}, .cellSize = kCardSize, .spacing = {22, 24}, .columns = 3});
  for (int i = 0; i < kSlots; ++i) {
    auto& card = theme::MakePanel(w, &grid.transform(), "Day" + std::to_string(i + 1),
                                  {.size = kCardSize}, kCardFill, 30, kCardEdge, 5);
    // The index is captured by value, because the loop variable is gone by the time of a click.
    card.Add<Button>().onClick.Add([this, i] { Click_CollectReward(i); }, this);
    card.Add<ButtonClickSound>();
    theme::MakeLabel(w, &card.transform(), "Number", At({0, 1}, {16, -8}, {40, 40}, {0, 1}),
                     {.text = std::to_string(i + 1),
                      .size = 30,
                      .color = theme::kInkSoft,
                      .hAlign = engine::HAlign::Left,
                      .wrap = false});
    auto& glass = w.Create("glasses[" + std::to_string(i) + "]", &card.transform());
    glass.Add<Rect>(At({0.5f, 0.5f}, {0, 22}, {90, 90}));
    glasses[i] = &glass.Add<Image>(ImageSettings{.sprite = glassOff, .raycastTarget = false});
    theme::MakeLabel(
        w, &card.transform(), "Amount", At({0.5f, 0}, {0, 14}, {140, 52}, {0.5f, 0}),
        {.text = AmountText(kRewards[i]), .size = 40, .color = theme::kInk, .wrap = false});
    auto& status = w.Create("statuses[" + std::to_string(i) + "]", &card.transform());
    status.Add<Rect>(At({1, 1}, {-6, -6}, {50, 50}, {1, 1}));
    statuses[i] = &status.Add<Image>(ImageSettings{.sprite = statusLock, .raycastTarget = false});
  }
}

// The record in SaveLoadData::Data must be loaded before this runs. dayReward is worked out here
// and not while the popup is open, so a midnight that passes meanwhile counts from the next
// opening.
void DailyBonusPopup::Show(GamePopup* popup, bool isHideLastPopup, std::any data,
                           std::function<void()> callback, bool showSuperImage) {
  SimplePopup::Show(popup, isHideLastPopup, std::move(data), std::move(callback), showSuperImage);
  ShowHintCount();
  const SaveLoadData& record = *SaveLoadData::Data;
  dayReward = IsCollectible(record.LastTimeCollectDailyReward, Now()) ? record.DayReward : -1;
  DrawSlots();
}

// The ready card is tested first, then the cards before DayReward count as collected and the rest
// as locked. With DayReward 3, cards 0 to 2 are ticked; card 3 is lit without a status if it can
// be collected today and locked otherwise. A DayReward of 0 leaves no card ticked.
void DailyBonusPopup::DrawSlots() {
  const int next = SaveLoadData::Data->DayReward;
  for (int i = 0; i < kSlots; ++i) {
    Image* glass = glasses[i].Get();
    Image* status = statuses[i].Get();
    if (!glass || !status) continue;
    if (i == dayReward) {
      SetNativeSprite(*glass, glassOn);
      status->SetEnabled(false);
    } else if (i < next) {
      SetNativeSprite(*glass, glassOn);
      SetNativeSprite(*status, statusCollected);
    } else {
      SetNativeSprite(*glass, glassOff);
      SetNativeSprite(*status, statusLock);
    }
    if (auto* card = glass->transform().parent()->entity().Get<Image>())
      card->color = i == dayReward ? kCardReady : kCardFill;
  }
}

// Cards other than the ready one ignore the click. The test for a negative day matters when
// nothing can be collected: dayReward is then -1 and would match a day of -1.
void DailyBonusPopup::Click_CollectReward(int day) {
  if (day != dayReward || day < 0 || day >= kSlots) return;
  SaveLoadData& record = *SaveLoadData::Data;
  // After the last card the count returns to 0 and the cycle starts again.
  record.DayReward = (record.DayReward + 1) % kSlots;
  // Rounded down to the day, so that the next reward opens at local midnight and not 24 hours
  // after this click.
  record.LastTimeCollectDailyReward = DateText(chrono::floor<chrono::days>(Now()));
  if (Image* status = statuses[day].Get()) SetNativeSprite(*status, statusCollected);
  if (auto* card = statuses[day]->transform().parent()->entity().Get<Image>())
    card->color = kCardFill;
  SaveLoadData::AddHint(kRewards[day]);
  if (Text* t = hintAddText.Get()) t->text = AmountText(kRewards[day]);
  if (engine::Animator* a = hintAnimator.Get()) {
    // The clip ends by switching the object off, so it is switched on before the clip starts from
    // time 0.
    a->entity().SetActive(true);
    a->Play(std::string(Constants::Show_1_Hint_Animation), 0);
  }
  // Closes the guard above: a second click on the same card pays nothing.
  dayReward = -1;
  // Comes after AddHint so that the counter shows the new total.
  ShowHintCount();
}

void DailyBonusPopup::ShowHintCount() {
  if (Text* t = hintText.Get()) t->text = std::to_string(SaveLoadData::Data->HintCount);
}

}  // namespace game
