// Writes the walkthrough: the whole game played from a fresh data folder, every level in play
// order with the moves of its own winning script and left through the victory popup's Next
// button, to the stored level 141 and the end-of-levels notice.
//
//   make_walkthrough AUTOMATION_DIR OUT_DIR
//
// Reads AUTOMATION_DIR/quest_N.script (everything after its `quest N` line, without `dump` and
// `screenshot` lines) and writes OUT_DIR/walkthrough.script and .expect for check_log. A level
// whose quest has no script yet is still a placeholder and is passed by its arrow.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/game_controller.hpp"
#include "game/core/play_order.hpp"

namespace fs = std::filesystem;

namespace {

// Seconds from the end of a quest script (its victory) until the victory popup takes Next, and
// from Next until the next level takes input.
constexpr const char* kPopupWait = "wait 2.5";
constexpr const char* kLoadWait = "wait 0.5";

// Quests whose moves are timed from the level's start (moving cars): the next level starts
// behind the victory popup, so these are started afresh with the bar's Replay button.
const std::set<int> kTimed = {54};

// Quest 123 draws its four numbers at random, and a script cannot read them: after the countdown
// every order is tapped in turn, as a player who forgot them would. A wrong order only clears
// the marks, and taps after the win are ignored. The taps land on the cards' upper halves, where
// the victory popup that follows the win has no button.
std::vector<std::string> EveryOrderOfFourNumbers() {
  const char* cards[] = {"-1.45 1.7", "1.45 1.7", "-1.45 -1.7", "1.45 -1.7"};
  std::vector<std::string> moves = {"wait 6.6"};
  std::vector<int> order = {0, 1, 2, 3};
  do {
    for (int i : order) moves.push_back(std::string("tap ") + cards[i]);
    moves.push_back("wait 1");
  } while (std::next_permutation(order.begin(), order.end()));
  return moves;
}

// Quests that a run from level 1 cannot play with their own script, and the moves that do.
const std::map<int, std::vector<std::string> (*)()> kOwnMoves = {{123, EveryOrderOfFourNumbers}};

bool StartsWith(const std::string& line, const std::string& word) {
  return line.rfind(word, 0) == 0 &&
         (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t');
}

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  return s;
}

// The moves of quest N's winning script, or nothing when it has none.
std::optional<std::vector<std::string>> Moves(const fs::path& dir, int quest) {
  if (auto own = kOwnMoves.find(quest);
      own != kOwnMoves.end() && fs::exists(dir / ("quest_" + std::to_string(quest) + ".script")))
    return own->second();
  std::ifstream in(dir / ("quest_" + std::to_string(quest) + ".script"));
  if (!in) return std::nullopt;
  const std::string start = "quest " + std::to_string(quest);
  std::vector<std::string> moves;
  bool started = false;
  for (std::string line; std::getline(in, line);) {
    line = TrimRight(line);
    if (!started) {
      started = line == start;
      continue;
    }
    if (line.empty() || StartsWith(line, "dump") || StartsWith(line, "screenshot")) continue;
    moves.push_back(line);
  }
  if (!started) return std::nullopt;
  return moves;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_walkthrough AUTOMATION_DIR OUT_DIR\n";
    return 2;
  }
  const fs::path dir = argv[1], out = argv[2];
  fs::create_directories(out);
  std::ofstream script(out / "walkthrough.script"), expect(out / "walkthrough.expect");
  script
      << "# The whole game from a fresh data folder: every level in play order, played with the\n"
         "# moves of its own quest script and left through the victory popup's Next button.\n"
         "# Written by make_walkthrough from the quest scripts. CTest plays a copy written "
         "afresh;\n"
         "# `build/release/tests/make_walkthrough tests/automation tests/automation` refreshes\n"
         "# this one.\n"
         "wait 1\n";
  const std::vector<int>& order = game::PlayOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    const int level = static_cast<int>(i) + 1, quest = order[i];
    script << "# Level " << level << ": quest " << quest << "\n";
    if (auto moves = Moves(dir, quest)) {
      if (kTimed.count(quest))
        script << "# Timed from the level's start: played afresh.\nbutton Replay\nbutton "
                  "ButtonReset\n";
      for (const std::string& line : *moves) script << line << "\n";
    } else {
      script << "# Quest " << quest << " is still a placeholder: passed by its arrow.\n"
             << "wait 0.3\ntap @Continue\n";
    }
    script << kPopupWait << "\n";
    if (game::GameController::IsRatingLevel(level))
      script << "# Not now: the rating popup steps aside for the victory popup.\n"
             << "button ButtonLater\n"
             << kLoadWait << "\n";
    script << "button ButtonNext\n" << kLoadWait << "\n";
    expect << R"({"event": "level", "level": )" << level << R"(, "quest": )" << quest << "}\n"
           << R"({"event": "victory", "level": )" << level << "}\n";
  }
  script << "button ButtonOK\nwait 0.5\n";
  expect << R"({"event": "save", "level_max": )" << order.size() + 1 << "}\n"
         << R"({"event": "popup", "type": "UpdatingPopup", "open": true})"
            "\n"
         << R"({"event": "popup", "type": "UpdatingPopup", "open": false})"
            "\n"
         << R"({"event": "popup", "type": "PanelSelectMap", "open": true})"
            "\n"
         << R"({"event": "end"})"
            "\n"
         << R"(!{"event": "error"})"
            "\n";
  return script && expect ? 0 : 1;
}
