#pragma once
// The game state that interaction components test before reacting to input.
#include "game/core/game_controller.hpp"

namespace game {

// True when there is no controller or the level is already solved: input must be ignored.
inline bool InputClosed() { return !GameController::Instance() || GameController::IsWinGame(); }

}  // namespace game
