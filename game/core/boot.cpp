/*
 * Installs the build list first, because Load(0) picks its scene from it by index.
 */
#include "game/core/boot.hpp"

#include "engine/core/world.hpp"
#include "game/core/play_order.hpp"

namespace game {

void StartGame(engine::World& world) {
  world.scenes().SetBuildList(BuildList());
  RegisterPlaceholderQuests();
  world.scenes().Load(0);
}

}  // namespace game
