/*
 * Turns a quest's verdict into calls on the GameController. The marker and victory calls first
 * pass through Answering, so the marker, the object's motion and the victory sequence happen
 * together or not at all. Typed answers take a separate route through the UiManager and repeat the
 * victory check when the text arrives.
 */
#include "game/quests/kit.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "game/core/game_controller.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {
namespace {

// The controller while an answer may still be shown, else null (logged when it is missing).
GameController* Answering(const char* what) {
  GameController* gc = GameController::Instance();
  if (!gc) {
    engine::Log::Warning(std::string(what) + ": no GameController, the answer is dropped");
    return nullptr;
  }
  return GameController::IsVictoryDeclared() ? nullptr : gc;
}

}  // namespace

bool QuestOpen() { return GameController::Instance() && !GameController::IsWinGame(); }

void RightAt(engine::Vec3 at) {
  if (GameController* gc = Answering("RightAt")) gc->ShowTrueFalse(true, at);
}

void RightAt(engine::Entity& object) {
  if (GameController* gc = Answering("RightAt")) {
    gc->ShowTrueFalse(true, object.transform().position());
    BounceRight(object);
  }
}

void WrongAt(engine::Vec3 at) {
  if (GameController* gc = Answering("WrongAt")) gc->ShowTrueFalse(false, at);
}

void WrongAt(engine::Entity& object) {
  if (GameController* gc = Answering("WrongAt")) {
    gc->ShowTrueFalse(false, object.transform().position());
    ShakeWrong(object);
  }
}

void WinAt(engine::Vec3 at, float delay) {
  // Fetched once for both steps; chaining RightAt and WinAfter instead would log a missing
  // controller twice.
  GameController* gc = Answering("WinAt");
  if (!gc) return;
  gc->ShowTrueFalse(true, at);
  gc->ShowVictory(delay);
}

void WinAt(engine::Entity& object, float delay) {
  GameController* gc = Answering("WinAt");
  if (!gc) return;
  gc->ShowTrueFalse(true, object.transform().position());
  BounceRight(object);
  gc->ShowVictory(delay);
}

// The delay matters only for a right answer; WrongAt takes none.
void AnswerAt(bool right, engine::Vec3 at, float delay) {
  if (right)
    WinAt(at, delay);
  else
    WrongAt(at);
}

void AnswerAt(bool right, engine::Entity& object, float delay) {
  if (right)
    WinAt(object, delay);
  else
    WrongAt(object);
}

void WinAfter(float delay) {
  if (GameController* gc = Answering("WinAfter")) gc->ShowVictory(delay);
}

void MarkWin() {
  if (GameController* gc = Answering("MarkWin")) gc->MarkIsVictory();
}

// Bypasses Answering, so it still gives the position after victory and logs nothing when there is
// no controller.
engine::Vec3 ControllerPosition() {
  GameController* gc = GameController::Instance();
  return gc ? gc->transform().position() : engine::Vec3{};
}

void OpenAnswerBox(engine::Component& owner, std::function<void(const std::string&)> onSubmit) {
  UiManager* ui = UiManager::Instance();
  if (!ui) {
    engine::Log::Warning("OpenAnswerBox: no UiManager, the answer box cannot open");
    return;
  }
  // The box may outlast the quest component that opened it, so the callback holds a Ref it can
  // test instead of a plain reference that could dangle.
  engine::Ref<engine::Component> alive(&owner);
  ui->ShowInputAnswer([alive, onSubmit = std::move(onSubmit)](const std::string& text) {
    // Tested on each submit rather than at opening, because the owner can go or victory be
    // declared while the player types.
    if (alive && !GameController::IsVictoryDeclared()) onSubmit(text);
  });
}

std::string AnswerForm(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  // When ICU cannot supply the normalizer the text comes back unchanged, so a full-width "１２"
  // would then not match "12".
  if (U_FAILURE(status)) return text;
  icu::UnicodeString u = nfkc->normalize(icu::UnicodeString::fromUTF8(text), status);
  if (U_FAILURE(status)) return text;
  std::string out;
  // toUTF8String appends to its argument, so out has to start empty.
  u.toUTF8String(out);
  return out;
}

}  // namespace game
