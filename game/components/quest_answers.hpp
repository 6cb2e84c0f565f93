#pragma once
// Quest controllers that need no class of their own: tap the one right object, or type the
// one right answer.
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class Transform;
}

namespace game {

// Bound to the click events of the candidate objects; the transform places the marker.
class QuestClickTrueFalse : public engine::Copyable<QuestClickTrueFalse> {
 public:
  // The right marker at obj, then victory after one second.
  void ClickTrue(engine::Transform& obj);
  // The wrong marker at obj; the quest goes on, wrong taps are unlimited.
  void ClickFalse(engine::Transform& obj);
};

// Opens the typed-answer box when it starts and checks every submitted text: brought to one
// width (an input method's full-width "１２" is "12"), lower-cased in the device's language and
// compared exactly (not trimmed: a blank makes the answer wrong) with `_answer`.
class QuestInputAnswer : public engine::Copyable<QuestInputAnswer> {
 public:
  explicit QuestInputAnswer(std::string answer = {}) : _answer(std::move(answer)) {}
  std::string _answer;  // the one accepted answer, in lower case

  void OnStart() override;
  void CheckWin(const std::string& answer);
  // `text` lower-cased by the rules of `languageCode` ("vi", "en", "tr", ...).
  static std::string LowerCase(const std::string& text, const std::string& languageCode);
};

}  // namespace game
