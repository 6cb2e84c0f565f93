#pragma once
// Plays a river crossing as a player would: taps each named object in turn and leaves time for
// each hop to land (0.7 s) or, after a tap on the boat, for the whole crossing (1.5 s).
#include <string>
#include <vector>

#include "tests/game/quests/quest_fixture.hpp"

namespace questtest {

inline void PlayTaps(QuestLevel& q, const std::vector<std::string>& taps) {
  for (const std::string& name : taps) {
    q.driver.Tap(q.At(name.c_str()));
    q.driver.Wait(name == "Boat" ? 1.5 : 0.7);
  }
}

}  // namespace questtest
