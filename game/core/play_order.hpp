#pragma once
// The play order: which quest each level shows. Level L (1..MAP_COUNT) is the scene at build
// index L + 1; index 0 is the loading scene and 1 the begin scene.
#include <string>
#include <vector>

namespace game {

// Quest index shown by each level, levels 1..140 in order.
const std::vector<int>& PlayOrder();
// "scenes/Loading", "scenes/Begin", then "scenes/Quest N" for every level.
std::vector<std::string> BuildList();
std::string QuestScenePath(int questIndex);
// The level that shows a quest, or 0 when no level of the build shows it.
int LevelOfQuest(int questIndex);
// Registers the plain "still being built" scene for every quest of the play order that has no
// builder of its own yet. Run once at start, after static registration.
void RegisterPlaceholderQuests();

}  // namespace game
