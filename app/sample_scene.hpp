#pragma once
// The engine sample scene of `quirkquest --sample`: one screen that exercises sprites, tweens,
// texts in every language of the game, lines, UI, sound, the scratch-off sprite and the
// skeleton player, without any game code.
namespace engine {
class World;
}

namespace app {

// Builds the sample into `world` (the world's camera, scene objects and a UI canvas).
void BuildSampleScene(engine::World& world);

}  // namespace app
