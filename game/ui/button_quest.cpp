/*
 * Builds and drives one level button of the map. MakeButtonQuest assembles the parts and wires the
 * click, and Setup then binds the button to a level, which may be done again with another number.
 * Its look is worked out from the save record's CurrentLevelMax when ChangeState is called, so it
 * does not follow a change of the record by itself. The label, in contrast, is rewritten on each
 * Language_Changed event.
 */
#include "game/ui/button_quest.hpp"

#include <string>

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/button_click_sound.hpp"
#include "game/core/event_bus.hpp"
#include "game/core/game_controller.hpp"
#include "game/localization/localize.hpp"
#include "game/localization/on_language_changed.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/simple_popup.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

using namespace engine::ui;

namespace {
constexpr float kMarkHeight = 0.40f;  // sprite units

theme::ButtonLook LookFor(ButtonQuest::State state) {
  switch (state) {
    case ButtonQuest::State::Current: return theme::LookOf(theme::ButtonStyle::Secondary);
    case ButtonQuest::State::Passed: return theme::LookOf(theme::ButtonStyle::Primary);
    // Locked leaves the switch for the greys below, which also serve as the function's final
    // return.
    case ButtonQuest::State::Locked: break;
  }
  return {engine::Color::Hex(0xE4E2EC), engine::Color::Hex(0xB9B6C8), theme::kInkSoft};
}
}  // namespace

ButtonQuest& MakeButtonQuest(engine::World& world, engine::Transform* parent) {
  // A white panel with a grey edge, tinted by state: the edge is always a darker tone of the face.
  auto& e = theme::MakePanel(world, parent, "ButtonQuest", At({0.5f, 0.5f}, {}, {130, 150}),
                             engine::Color{1, 1, 1, 1}, theme::kButtonRadius - 8,
                             engine::Color{0.78f, 0.78f, 0.78f, 1}, 6);
  e.Add<Button>();
  e.Add<ButtonClickSound>();
  auto& quest = e.Add<ButtonQuest>();
  auto& label = theme::MakeLabel(world, &e.transform(), "Label", Stretch({6, 8}),
                                 {.size = 28, .lineSpacing = 0.9f, .wrap = false, .minSize = 18});
  quest.questText = label.Get<Text>();
  auto& mark = world.Create("TickDone", &e.transform());
  mark.Add<Rect>(At({1, 1}, {18, 18}, {40, 40}, {1, 1}));
  // The mark has no sprite yet; ChangeState picks one of the two below once the level is known.
  quest.tickDone = &mark.Add<Image>(ImageSettings{.preserveAspect = true, .raycastTarget = false});
  quest.doneSprite = engine::Sprite::Emoji("✅", kMarkHeight);
  quest.lockSprite = engine::Sprite::Emoji("🔒", kMarkHeight);
  e.Get<Button>()->onClick.Add([&quest] { quest.LoadScene(); }, &quest);
  return quest;
}

// The level is stored first because the label and the state are both worked out from it.
ButtonQuest& ButtonQuest::Setup(int level) {
  questLevel = level;
  entity().name = "Quest " + std::to_string(level);
  WriteLabel();
  ChangeState();
  return *this;
}

// With CurrentLevelMax 7, level 7 is Current, 1 to 6 are Passed and 8 upward is Locked. Without a
// save record level 1 is Current. A button not yet bound (-1) would come out as Passed, so call
// Setup before relying on this.
ButtonQuest::State ButtonQuest::state() const {
  int max = SaveLoadData::Data ? SaveLoadData::Data->CurrentLevelMax : 1;
  if (questLevel == max) return State::Current;
  return questLevel < max ? State::Passed : State::Locked;
}

void ButtonQuest::ChangeState() {
  State s = state();
  if (Image* mark = tickDone.Get()) {
    // The current level has no mark, so its object is switched off and its old sprite stays
    // unused. For the others a sprite 0.40 units high becomes 40 canvas pixels.
    mark->entity().SetActive(s != State::Current);
    if (s != State::Current) {
      mark->sprite = s == State::Passed ? doneSprite : lockSprite;
      // The mark takes its sprite's own size.
      if (Rect* r = mark->entity().Get<Rect>()) r->sizeDelta = mark->sprite.size() * kPixelsPerUnit;
    }
  }
  theme::ButtonLook look = LookFor(s);
  if (Image* face = entity().Get<Image>()) face->color = look.fill;
  if (Text* t = questText.Get()) t->color = look.label;
}

void ButtonQuest::WriteLabel() {
  Text* t = questText.Get();
  if (!t) return;
  // Done on each write, as this is also the language listener and the new language may need
  // another font.
  ApplyLanguageFont(*t, false);
  t->text = Localize::GetString(StringKey::Level_X) + "\n<size=90>" + std::to_string(questLevel) +
            "</size>";
}

void ButtonQuest::LoadScene() {
  // Refuses a locked level, an unbound button (-1) and a missing save record. These returns come
  // before HideAllPopup, so a refused tap leaves the map open.
  if (!SaveLoadData::Data || questLevel < 1 || questLevel > SaveLoadData::Data->CurrentLevelMax)
    return;
  if (GameController::IsVictoryPending()) return;  // the solved level's victory comes first
  if (GameController* gc = GameController::Instance()) gc->PlayLevel(questLevel);
  if (UiManager* ui = UiManager::Instance()) ui->HideAllPopup();
}

void ButtonQuest::SetShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  // Switches the graphics and not the object, so its Rect stays in the layout. This is separate
  // from ChangeState, which switches the mark's object on and off.
  for (Graphic* g : entity().GetAllInChildren<Graphic>(true)) g->SetEnabled(shown);
}

// Looked up on first use and kept; while no Rect is found, each call tries again.
Rect* ButtonQuest::rectTransform() {
  if (!rectTransform_) rectTransform_ = entity().Get<Rect>();
  return rectTransform_.Get();
}

void ButtonQuest::OnCreate() {
  listening_ = true;
  EventDispatcher::AddListener(EventID::Language_Changed,
                               ActionCallback::Bind(this, &ButtonQuest::WriteLabel));
}

void ButtonQuest::OnDestroy() {
  // Undoes OnCreate's registration with the same binding, so a language change cannot call a
  // destroyed button.
  if (listening_)
    EventDispatcher::RemoveListener(EventID::Language_Changed,
                                    ActionCallback::Bind(this, &ButtonQuest::WriteLabel));
}

}  // namespace game
