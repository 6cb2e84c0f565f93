#include "game/components/quest_answers.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "game/core/game_controller.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {
namespace {

GameController* Controller(const char* what) {
  GameController* gc = GameController::Instance();
  if (!gc) engine::Log::Warning(std::string(what) + ": no GameController, the answer is dropped");
  return gc;
}

void Answer(bool isTrue, engine::Vec3 at, const char* what) {
  GameController* gc = Controller(what);
  if (!gc) return;
  gc->ShowTrueFalse(isTrue, at);
  if (isTrue) gc->ShowVictory(1.0f);
}

}  // namespace

void QuestClickTrueFalse::ClickTrue(engine::Transform& obj) {
  Answer(true, obj.position(), "QuestClickTrueFalse");
}

void QuestClickTrueFalse::ClickFalse(engine::Transform& obj) {
  Answer(false, obj.position(), "QuestClickTrueFalse");
}

void QuestInputAnswer::OnStart() {
  UiManager* ui = UiManager::Instance();
  if (!ui) {
    engine::Log::Warning("QuestInputAnswer: no UiManager, the answer box cannot open");
    return;
  }
  engine::Ref<QuestInputAnswer> self(this);
  ui->ShowInputAnswer([self](const std::string& text) {
    if (QuestInputAnswer* q = self.Get()) q->CheckWin(text);
  });
}

std::string QuestInputAnswer::LowerCase(const std::string& text, const std::string& languageCode) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  u.toLower(icu::Locale(languageCode.c_str()));
  std::string out;
  u.toUTF8String(out);
  return out;
}

void QuestInputAnswer::CheckWin(const std::string& answer) {
  engine::Platform* platform = world().platform();
  std::string language = platform ? platform->SystemLanguage() : "en";
  Answer(LowerCase(answer, language) == _answer, transform().position(), "QuestInputAnswer");
}

}  // namespace game
