/*
 * Passes the player's answer to the quest kit as right or wrong. A tap goes straight to WinAt or
 * WrongAt; typed text travels from the answer box to CheckWin, which hands its result to AnswerAt
 * together with this object's position.
 */
#include "game/components/quest_answers.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "game/quests/kit.hpp"

namespace game {

void QuestClickTrueFalse::ClickTrue(engine::Transform& obj) { WinAt(obj.entity()); }

void QuestClickTrueFalse::ClickFalse(engine::Transform& obj) { WrongAt(obj.entity()); }

void QuestInputAnswer::OnStart() {
  OpenAnswerBox(*this, [this](const std::string& text) { CheckWin(text); });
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
  bool right = LowerCase(AnswerForm(answer), language) == AnswerForm(_answer);
  AnswerAt(right, transform().position());
}

}  // namespace game
