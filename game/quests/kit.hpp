#pragma once
// The words every quest answers the player with. Each call is safe without a GameController
// (it logs once per call and does nothing) and once the level's victory has been declared (it
// does nothing, so a second solving move can never pass the level twice). A level that has only
// been marked won (MarkWin, while a closing animation runs) still takes its RightAt / WinAt.
#include <functional>
#include <string>

#include "engine/core/math.hpp"

namespace engine {
class Component;
class Entity;
}  // namespace engine

namespace game {

// True while the player's moves count: a controller exists and the level is not won or marked.
bool QuestOpen();

// The right marker at `at` (world units), with its sound; the music stops.
void RightAt(engine::Vec3 at);
// The right marker on `object`; the object answers with a little bounce.
void RightAt(engine::Entity& object);
// The wrong marker at `at`, with its sound and, when switched on, a vibration. The quest goes on.
void WrongAt(engine::Vec3 at);
// The wrong marker on `object`; the object answers with a shake.
void WrongAt(engine::Entity& object);
// Right at `at`, then the victory sequence `delay` seconds later.
void WinAt(engine::Vec3 at, float delay = 1.0f);
void WinAt(engine::Entity& object, float delay = 1.0f);
// WinAt when `right`, else WrongAt.
void AnswerAt(bool right, engine::Vec3 at, float delay = 1.0f);
void AnswerAt(bool right, engine::Entity& object, float delay = 1.0f);
// The victory sequence `delay` seconds later, without a marker (the scene itself shows the win).
void WinAfter(float delay = 1.0f);
// Freezes every quest's input without declaring victory; a closing animation then calls WinAt.
void MarkWin();
// The world position of the game controller's object (the origin when there is none).
engine::Vec3 ControllerPosition();

// Opens the typed-answer box; each submit passes the text exactly as typed to `onSubmit` while
// `owner` exists, and is dropped once it is gone or the victory is declared.
void OpenAnswerBox(engine::Component& owner, std::function<void(const std::string&)> onSubmit);
// `text` in the form typed answers are compared in: Unicode compatibility form (NFKC), so the
// full-width digits and letters of an input method ("１２") are the ordinary ones ("12") and a
// letter with a combining accent is the precomposed letter. Blanks and letter case are kept.
std::string AnswerForm(const std::string& text);

}  // namespace game
