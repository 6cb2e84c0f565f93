/*
 * Runs the flow from level to level: it loads a level, shows the right or wrong marker, and moves
 * on after a victory or a skip. PlayLevel is the common entry; it clears the previous attempt's
 * win state, loads the scene and sets the texts. ShowVictory records the win and starts a routine
 * that waits, opens the popup and plays the next level. victoryPending_ covers that wait and
 * survives a PlayLevel call in between, unlike the other win flags. OnCreate has to run before
 * OnEnable, which starts the first level only on the instance that OnCreate accepted.
 */
#include "game/core/game_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/constants.hpp"
#include "game/core/event_bus.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_setting.hpp"
#include "game/localization/localize.hpp"
#include "game/save/save_load_data.hpp"
#include "game/scenes/victory_burst.hpp"
#include "game/ui/game_popup.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {
namespace {
constexpr engine::Vec3 kPlayAreaCentre{0, -1, 0};  // where a win without a marker celebrates
engine::Ref<GameController> gInstance;
}  // namespace

GameController* GameController::Instance() { return gInstance.Get(); }

bool GameController::IsVictoryPending() {
  GameController* gc = gInstance.Get();
  return gc && gc->victoryPending_;
}

bool GameController::IsRatingLevel(int level) {
  // True for 10, 25, 40 and so on.
  return level == 10 || (level > 10 && (level - 10) % 15 == 0);
}

void GameController::OnCreate() {
  // A duplicate leaves before isInstance_ is set, which keeps OnEnable and OnDestroy from acting
  // for it.
  if (GameController* other = gInstance.Get(); other && other != this) {
    world().Destroy(entity());
    return;
  }
  gInstance = this;
  isInstance_ = true;
  entity().KeepAlive();
  GameSetting::Instance().Init(world());
  if (auto* p = world().platform()) Constants::InitAppLink(p->ApplicationId());
  SaveLoadData::LoadData();
  Localize::Instance();  // the localizer takes the record's language before any label applies
  EventDispatcher::AddListener(EventID::Language_Changed,
                               ActionCallback::Bind(this, &GameController::OnLanguageChanged));
  // The callback captures this, so OnDestroy has to remove it by the stored id.
  sceneLoadedId_ = world().scenes().OnLoaded([this](const engine::Scene&) { ShowBandText(); });
}

void GameController::OnDestroy() {
  if (!isInstance_) return;
  world().scenes().RemoveOnLoaded(sceneLoadedId_);
  EventDispatcher::RemoveListener(EventID::Language_Changed,
                                  ActionCallback::Bind(this, &GameController::OnLanguageChanged));
}

void GameController::OnEnable() {
  if (!isInstance_ || !firstEnable_) return;
  // Later enables must not restart the level being played.
  firstEnable_ = false;
  // A record beyond the last level starts the last one.
  PlayLevel(std::min(SaveLoadData::Data->CurrentLevelMax, kMapCount));
  ApplyFonts();
  if (auto* ui = UiManager::Instance()) {
    ui->UpdateNewFont();
    ui->HideAllPopup();
  }
}

engine::Entity* GameController::LevelTextObject() const {
  auto* t = levelText.Get();
  return t ? &t->entity() : nullptr;
}

engine::Entity* GameController::QuestionTextObject() const {
  auto* t = questionText.Get();
  return t ? &t->entity() : nullptr;
}

void GameController::PlayLevel(int level) {
  isWinGame_ = false;
  rightMarkerAt_.reset();
  isVictoryDeclared_ = false;
  if (auto* a = trueFalseAnimator.Get()) a->Play(std::string(Constants::Idle_Animation), 0);
  ShowLevelTextInGameController(false);
  ShowQuestionTextInGameController(false);
  // Callers may pass one past the end: after the last level, the last level is played again.
  level = std::clamp(level, 1, kMapCount);
  currentLevelPlay_ = level;
  // Level 1 is entry 2 of the build list.
  engine::Scene scene = world().scenes().At(level + 1);
  const std::string prefix = "Quest ";
  // The quest number comes from the scene name and can differ from the level number: "Quest 27"
  // gives 27, and a name without the prefix gives 0.
  questIndex_ =
      scene.name.rfind(prefix, 0) == 0 ? std::atoi(scene.name.c_str() + prefix.size()) : 0;
  GameEvents::Emit("level", {{"level", level}, {"quest", questIndex_}});
  world().scenes().Load(level + 1);
  // Needs questIndex_ and currentLevelPlay_ from above. It comes after Load so that loading() can
  // hold the band text back for the new scene.
  SetLevelAndQuestionText();
}

void GameController::SetLevelAndQuestionText() {
  std::string keyName = "Quest_" + std::to_string(questIndex_) + "_Question";
  auto key = ParseStringKey(keyName);
  // Leaves before anything is changed, so the labels and any waiting band text stay as they were.
  if (!key) {
    engine::Log::Error("OnLanguageChanged StringKey not have " + keyName);
    return;
  }
  std::string title =
      Localize::GetString(StringKey::Level_X) + " " + std::to_string(currentLevelPlay_);
  std::string question = Localize::GetString(*key);
  if (auto* t = levelText.Get()) t->SetText(title);
  if (auto* t = questionText.Get()) t->SetText(question);
  bandText_ = {title, question};
  // The band changes with the scene: until the level being left is replaced, it keeps its words.
  if (!world().scenes().loading()) ShowBandText();
  const LanguageData* lang = Localize::CurrentLanguageData();
  GameEvents::Emit("text",
                   {{"title", title},
                    {"question", question},
                    {"language", lang ? std::string(LanguageCode(lang->languageType)) : ""}});
}

void GameController::ShowBandText() {
  if (!bandText_) return;
  if (auto* ui = UiManager::Instance()) ui->UpdateLevelText(bandText_->first, bandText_->second);
  // Each text is handed over once; a scene load with nothing waiting leaves the band alone.
  bandText_.reset();
}

void GameController::OnLanguageChanged() {
  SetLevelAndQuestionText();
  ApplyFonts();
  if (auto* ui = UiManager::Instance()) ui->UpdateNewFont();
}

void GameController::ApplyFonts() {
  std::string font = Localize::GetFont();
  if (auto* t = levelText.Get()) t->SetFont(font);
  if (auto* t = questionText.Get()) t->SetFont(font);
}

void GameController::ShowTrueFalse(bool isTrue, engine::Vec3 position) {
  auto* animator = trueFalseAnimator.Get();
  if (animator) animator->transform().SetPosition(position);
  auto* sound = SoundManager::Instance();
  if (isTrue) {
    // Remembered so that ShowVictory can place its burst at the right answer; PlayLevel forgets
    // it.
    rightMarkerAt_ = position;
    if (sound) sound->StopMusic();
  } else if (SaveLoadData::Data->IsVibrateOn) {
    if (auto* p = world().platform()) p->Vibrate();
  }
  // Rounds to thousandths for the event: 1.23456 becomes 1.235.
  auto milli = [](float v) { return std::round(v * 1000.0) / 1000.0; };
  GameEvents::Emit("marker",
                   {{"right", isTrue}, {"x", milli(position.x)}, {"y", milli(position.y)}});
  if (sound) sound->PlaySound(isTrue ? SoundType::Tick_True : SoundType::Tick_Fail);
  if (animator)
    animator->Play(std::string(isTrue ? Constants::Success_Animation : Constants::Failed_Animation),
                   0);
}

// Sets the win flag alone; unlike ShowVictory it records no progress and leads to no popup or next
// level.
void GameController::MarkIsVictory() { isWinGame_ = true; }

// One victory per solved level: a second call during the wait would pass the next level too.
void GameController::ShowVictory(float timeDelay) {
  // Set ahead of the pending test, so a repeated call still marks the level as won if PlayLevel
  // cleared the flags during the wait.
  isWinGame_ = true;
  isVictoryDeclared_ = true;
  if (victoryPending_) return;
  victoryPending_ = true;
  GameEvents::Emit("victory", {{"level", currentLevelPlay_}});
  // Recorded before the wait, so progress does not depend on the routine reaching its end.
  SaveLoadData::PassLevel(currentLevelPlay_);
  SpawnVictoryBurst(world(), rightMarkerAt_.value_or(kPlayAreaCentre));
  // The level is passed by value because currentLevelPlay_ may change during the wait.
  StartRoutine(Victory(timeDelay, currentLevelPlay_));
}

// The popup and the next level follow the level that was solved, whatever was started during
// the wait.
engine::Routine GameController::Victory(float timeDelay, int solvedLevel) {
  co_await engine::Wait(timeDelay);
  // Closes what was opened during the wait; done after OpenVictoryPopup, it would hide the victory
  // popup as well.
  if (auto* ui = UiManager::Instance()) ui->HideAllPopup();
  // OpenVictoryPopup reads this to choose and fill its popup.
  lastLevelPlay_ = solvedLevel;
  // Lowered before the next level starts, or that level's own victory would be ignored.
  victoryPending_ = false;
  OpenVictoryPopup();
  PlayLevel(solvedLevel + 1);
}

void GameController::OpenVictoryPopup() {
  auto* ui = UiManager::Instance();
  if (!ui) return;
  // A local copy for the callback below, which may run after lastLevelPlay_ has moved on.
  int level = lastLevelPlay_;
  // An unrated game at level 25 gets RatePopup first, and its callback opens PanelVictory; level
  // 26 goes straight to PanelVictory.
  if (!SaveLoadData::Data->IsRated && IsRatingLevel(level)) {
    ui->ShowPopup<RatePopup>(
        {},
        [level] {
          if (auto* u = UiManager::Instance())
            u->ShowPopup<PanelVictory>(std::any(level), nullptr, true, true);
        },
        true, true);
  } else {
    ui->ShowPopup<PanelVictory>(std::any(level), nullptr, true, true);
  }
}

void GameController::SkipCurrentLevel() {
  // Saved first, since PlayLevel overwrites currentLevelPlay_.
  lastLevelPlay_ = currentLevelPlay_;
  SaveLoadData::PassLevel(currentLevelPlay_);
  PlayLevel(currentLevelPlay_ + 1);
  auto* ui = UiManager::Instance();
  if (ui) ui->HideAllPopup();
  // Shown after HideAllPopup so that it stays open. Skipping the last level replays it beneath
  // this popup.
  if (ui && lastLevelPlay_ >= kMapCount) ui->ShowPopup<UpdatingPopup>({}, nullptr, true, true);
}

void GameController::RestartLevel() {
  if (auto* ui = UiManager::Instance()) ui->HideAllPopup();
  PlayLevel(currentLevelPlay_);
}

void GameController::ShowHint() {
  auto* ui = UiManager::Instance();
  if (!ui) return;
  // Only chooses the popup; the hint count is not lowered here.
  if (SaveLoadData::Data->HintCount > 0) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Hint_Click);
    ui->ShowPopup<HintPopup>({}, nullptr, true, true);
  } else {
    ui->ShowPopup<StorePopup>({}, nullptr, true, true);
  }
}

// The level text exists twice, as an object in the world and as a UI label, and just one is shown
// at a time. Showing the world object places it upright where the label was, so the text seems to
// stay put.
void GameController::ShowLevelTextInGameController(bool isShow) {
  engine::Entity* world = LevelTextObject();
  auto* ui = UiManager::Instance();
  if (world) {
    world->SetActive(isShow);
    if (isShow && ui) {
      world->transform().SetPosition(ui->LevelTextPosition());
      world->transform().SetEulerAngles({});
    }
  }
  if (ui) ui->ShowLevelText(!isShow);
}

// Swaps the question text in the same way; PlayLevel passes false to both, which gives the texts
// back to the UI for each new level.
void GameController::ShowQuestionTextInGameController(bool isShow) {
  engine::Entity* world = QuestionTextObject();
  auto* ui = UiManager::Instance();
  if (world) {
    world->SetActive(isShow);
    if (isShow && ui) {
      world->transform().SetPosition(ui->QuestionTextPosition());
      world->transform().SetEulerAngles({});
    }
  }
  if (ui) ui->ShowQuestionText(!isShow);
}

}  // namespace game
