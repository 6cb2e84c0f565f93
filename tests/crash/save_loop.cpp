// The game's save path in a loop, for the crash test: opens the store in DIR, loads the save
// record and gains one hint per save until killed. It reports on standard output, one line per
// write() so that a kill never leaves half a line:
//   loaded N S   the hint count loaded at start; S is 1 when this copy saves, 0 when it cannot
//   saved N      the record holding N hints was written and flushed
//   unsaved N    the save of N hints failed (for example, another copy owns the folder)
//
//   save_loop DIR [LOCK_WAIT_SECONDS]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "game/save/save_load_data.hpp"

namespace {
void Say(const std::string& line) {
  std::string text = line + "\n";
  if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) std::_Exit(1);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: save_loop DIR [LOCK_WAIT_SECONDS]\n");
    return 2;
  }
  engine::Log::SetEnabled(false);
  double lockWait = argc > 2 ? std::atof(argv[2]) : 2.0;
  engine::Prefs prefs({.dir = argv[1], .lockWait = lockWait});
  engine::Prefs::SetCurrent(&prefs);
  game::SaveLoadData::LoadData("en");
  auto& record = *game::SaveLoadData::Data;
  Say("loaded " + std::to_string(record.HintCount) + " " + (prefs.saving() ? "1" : "0"));
  for (;;) {
    game::SaveLoadData::AddHint(1);
    Say((prefs.lastSaveFailed() ? "unsaved " : "saved ") + std::to_string(record.HintCount));
    ::usleep(300);  // keeps the count of a minute's run well under the hint cap
  }
}
