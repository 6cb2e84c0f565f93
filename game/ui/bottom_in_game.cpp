/*
 * Builds the bar from a table of buttons and handles their clicks, which open popups or ask the
 * game controller for a hint. The number on the hint badge comes from the save record: it is
 * written when the bar is enabled and again on each Hint_Changed event. MakeHintCounter builds a
 * separate counter for popups, which this bar does not update; it hands back references for its
 * caller to use.
 */
#include "game/ui/bottom_in_game.hpp"

#include <string>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/button_click_sound.hpp"
#include "game/core/constants.hpp"
#include "game/core/event_bus.hpp"
#include "game/core/game_controller.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

using namespace engine::ui;

namespace {
constexpr float kSide = 104;          // a round button, canvas pixels
constexpr float kIconHeight = 0.58f;  // sprite units
constexpr float kBadgeSide = 50;

// One row of the bar: the object's name, its emoji, its colours and the BottomInGame method a
// click calls.
struct BarButton {
  const char* name;
  const char* icon;
  theme::ButtonStyle style;
  void (BottomInGame::*click)();
};

// The order here is the order from left to right, and the spacing follows from the number of rows.
// The name "Hint" also decides which button gets the badge, so renaming that row would leave
// hintText unset.
const BarButton kButtons[] = {
    {"Hint", "💡", theme::ButtonStyle::Secondary, &BottomInGame::Click_Hint},
    {"Store", "🎁", theme::ButtonStyle::Primary, &BottomInGame::Click_Store},
    {"Maps", "🗺️", theme::ButtonStyle::Primary, &BottomInGame::Click_Maps},
    {"Replay", "🔄", theme::ButtonStyle::Primary, &BottomInGame::Click_Replay},
    {"Skip", "⏭️", theme::ButtonStyle::Primary, &BottomInGame::Click_Skip},
    {"Setting", "⚙️", theme::ButtonStyle::Primary, &BottomInGame::Click_Setting},
};

// `x` is the offset from the bar's centre. A corner radius of half the side, 52 of 104, turns the
// square panel into a circle.
engine::Entity& MakeRoundButton(engine::World& world, engine::Transform* parent, const BarButton& b,
                                float x) {
  theme::ButtonLook look = theme::LookOf(b.style);
  auto& e = theme::MakePanel(world, parent, b.name, At({0.5f, 0.5f}, {x, 4}, {kSide, kSide}),
                             look.fill, kSide / 2, look.outline, 6);
  e.Add<Button>();
  e.Add<ButtonClickSound>();
  auto& icon = world.Create("Icon", &e.transform());
  icon.Add<Rect>(Stretch({18, 18}));
  // The icon covers part of the button, so it is no raycast target and leaves the tap to the
  // button.
  icon.Add<Image>(ImageSettings{.sprite = engine::Sprite::Emoji(b.icon, kIconHeight),
                                .preserveAspect = true,
                                .raycastTarget = false});
  return e;
}

// The red counter on the hint button's top right corner.
Text& MakeBadge(engine::World& world, engine::Entity& hint) {
  theme::ButtonLook look = theme::LookOf(theme::ButtonStyle::Danger);
  auto& badge = theme::MakePanel(world, &hint.transform(), "HintBadge",
                                 At({1, 1}, {14, 14}, {kBadgeSide, kBadgeSide}, {1, 1}), look.fill,
                                 kBadgeSide / 2, theme::kOnButton, 4);
  // The badge lies over the button's corner and must not catch taps meant for the button.
  badge.Get<Image>()->raycastTarget = false;
  auto& text =
      theme::MakeLabel(world, &badge.transform(), "HintText", Stretch({2, 2}),
                       {.text = "0", .size = 28, .color = theme::kOnButton, .wrap = false});
  return *text.Get<Text>();
}

// Tracks without a name move the pill that holds the animator; those with "Change" move its child
// label, so that string must match the label's name in MakeHintCounter. The pill swells and is
// back at its size by 0.3 s, while the label fades in by 0.1 s, holds until 0.8 s and is gone at
// 1.1 s, the clip's end.
engine::Clip PopClip() {
  engine::Clip pop({.length = 1.1f});
  pop.Scale({{0, {1, 1, 1}}, {0.12f, {1.22f, 1.22f, 1}}, {0.3f, {1, 1, 1}}});
  pop.Alpha({{0, 0}, {0.1f, 1}, {0.8f, 1}, {1.1f, 0}}, "Change");
  pop.Scale({{0, {0.5f, 0.5f, 1}}, {0.16f, {1.15f, 1.15f, 1}}, {0.32f, {1, 1, 1}}}, "Change");
  return pop;
}

UiManager* Ui() { return UiManager::Instance(); }

template <class T>
void Open() {
  // Without a UI manager the press opens nothing.
  if (UiManager* ui = Ui()) ui->ShowPopup<T>({}, nullptr, true, true);
}
}  // namespace

// The count starts as "0" and nothing here ties it to the save record, so the caller writes it
// through the returned `count`.
HintCounter MakeHintCounter(engine::World& world, engine::Transform& panel,
                            const std::string& change) {
  HintCounter c;
  auto& pill =
      theme::MakePanel(world, &panel, "HintCounter", At({0, 1}, {34, -142}, {150, 70}, {0, 1}),
                       theme::kBand, 35, theme::kBandEdge, 4);
  pill.Get<Image>()->raycastTarget = false;
  auto& bulb = world.Create("Icon", &pill.transform());
  bulb.Add<Rect>(At({0, 0.5f}, {10, 0}, {54, 54}, {0, 0.5f}));
  bulb.Add<Image>(ImageSettings{
      .sprite = engine::Sprite::Emoji("💡", 0.54f), .preserveAspect = true, .raycastTarget = false});
  auto& count = theme::MakeLabel(world, &pill.transform(), "HintText",
                                 At({1, 0.5f}, {-14, 0}, {80, 60}, {1, 0.5f}),
                                 {.text = "0", .size = 40, .color = theme::kInk, .wrap = false});
  // Starts fully transparent; the clip's alpha track brings it up and ends at 0 again, so it shows
  // only during the pop.
  auto& delta = theme::MakeLabel(
      world, &pill.transform(), "Change", At({1, 0.5f}, {12, 0}, {90, 60}, {0, 0.5f}),
      {.text = change, .size = 42, .color = theme::kDanger.WithAlpha(0), .wrap = false});
  // Unscaled time lets the pop play even while game time is slowed or stopped.
  auto& animator = pill.Add<engine::Animator>(engine::AnimatorSettings{.unscaledTime = true});
  animator.AddState("Idle", engine::Clip{})
      .AddState(std::string(Constants::Show_1_Hint_Animation), PopClip());
  c.root = &pill;
  c.count = count.Get<Text>();
  c.change = delta.Get<Text>();
  c.animator = &animator;
  return c;
}

BottomInGame& BuildBottomInGame(engine::World& world, engine::Entity& bar) {
  theme::MakePanel(world, &bar.transform(), "BarBackground", Stretch(),
                   theme::kPaper.WithAlpha(0.92f), 0);
  // Added before the buttons, since their click handlers hold a reference to it and the badge is
  // stored in it.
  auto& self = bar.Add<BottomInGame>();
  // Six buttons share 720 pixels: the step is 120 and x runs from -300 to 300, centred on the bar.
  // With sides of 104 that leaves gaps of 16; a seventh row would cut the step to about 103 and
  // make neighbours overlap.
  const float step = 720.0f / std::size(kButtons);
  float x = -step * (std::size(kButtons) - 1) / 2;
  for (const BarButton& b : kButtons) {
    auto& button = MakeRoundButton(world, &bar.transform(), b, x);
    button.Get<Button>()->onClick.Add([&self, click = b.click] { (self.*click)(); }, &self);
    if (std::string(b.name) == "Hint") self.hintText = &MakeBadge(world, button);
    x += step;
  }
  return self;
}

void BottomInGame::OnCreate() {
  listening_ = true;
  EventDispatcher::AddListener(EventID::Hint_Changed,
                               ActionCallback::Bind(this, &BottomInGame::ShowHintCount));
}

// Brings the badge up to date without waiting for an event; its built-in text is "0".
void BottomInGame::OnEnable() { ShowHintCount(); }

void BottomInGame::OnDestroy() {
  // Removal binds the same object and method as OnCreate did, so the dispatcher is not left with a
  // callback into a destroyed bar. The flag skips this for a bar whose OnCreate never ran.
  if (listening_)
    EventDispatcher::RemoveListener(EventID::Hint_Changed,
                                    ActionCallback::Bind(this, &BottomInGame::ShowHintCount));
}

void BottomInGame::ShowHintCount() {
  // Does nothing until the badge exists, and shows 0 while no save record is loaded.
  if (Text* t = hintText.Get())
    t->text = std::to_string(SaveLoadData::Data ? SaveLoadData::Data->HintCount : 0);
}

// Hint, Maps, Replay and Skip act on the level in play; once it is solved they wait for the
// victory popup (the press still clicks).
void BottomInGame::Click_Hint() {
  if (GameController::IsVictoryPending()) return;
  if (GameController* gc = GameController::Instance()) gc->ShowHint();
}
// Store and Setting have no victory check, as they do not act on the level in play.
void BottomInGame::Click_Store() { Open<StorePopup>(); }
void BottomInGame::Click_Maps() {
  if (!GameController::IsVictoryPending()) Open<PanelSelectMap>();
}
void BottomInGame::Click_Replay() {
  if (!GameController::IsVictoryPending()) Open<ResetGamePopup>();
}
void BottomInGame::Click_Skip() {
  if (!GameController::IsVictoryPending()) Open<SkipPopup>();
}
void BottomInGame::Click_Setting() { Open<SettingPopup>(); }

}  // namespace game
