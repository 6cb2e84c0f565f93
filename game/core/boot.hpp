#pragma once
// Starts the game in a world: the build list, placeholder scenes for quests not built yet, and
// the loading scene. The game then runs by itself frame by frame.
namespace engine {
class World;
}

namespace game {

void StartGame(engine::World& world);

}  // namespace game
