/*
 * Builds the level order once by dropping some quest numbers from 1..151, and derives the build
 * list, the reverse lookup and the placeholder registration from that one vector, so they agree
 * with each other.
 */
#include "game/core/play_order.hpp"

#include <algorithm>

#include "engine/core/scenes.hpp"
#include "game/core/constants.hpp"
#include "game/scenes/placeholder_quest.hpp"

namespace game {

const std::vector<int>& PlayOrder() {
  static const std::vector<int> order = [] {
    // 151 numbers less these 11 leave 140 levels. Dropping 39 makes level 39 show quest 40, so
    // LevelOfQuest(40) is 39 and LevelOfQuest(39) is 0.
    const int skipped[] = {39, 47, 58, 69, 94, 97, 116, 129, 132, 138, 139};
    std::vector<int> quests;
    for (int q = 1; q <= 151; ++q)
      if (std::find(std::begin(skipped), std::end(skipped), q) == std::end(skipped))
        quests.push_back(q);
    return quests;
  }();
  return order;
}

std::string QuestScenePath(int questIndex) { return "scenes/Quest " + std::to_string(questIndex); }

std::vector<std::string> BuildList() {
  std::vector<std::string> list = {"scenes/Loading", "scenes/Begin"};
  for (int q : PlayOrder()) list.push_back(QuestScenePath(q));
  return list;
}

int LevelOfQuest(int questIndex) {
  const auto& order = PlayOrder();
  auto it = std::find(order.begin(), order.end(), questIndex);
  return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}

void RegisterPlaceholderQuests() {
  for (int q : PlayOrder())
    if (!engine::SceneRegistry::Find(QuestScenePath(q)))
      engine::SceneRegistry::Register(QuestScenePath(q), BuildPlaceholderQuest);
}

}  // namespace game
