#pragma once
// The scene of a quest that is not built yet: it says so (the level's question is a "still being
// built" text in every language) and lets the player pass on with a tap on the arrow.
namespace engine {
class World;
}

namespace game {

void BuildPlaceholderQuest(engine::World& world);

}  // namespace game
