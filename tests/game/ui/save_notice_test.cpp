#include "game/ui/save_notice.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/save/save_load_data.hpp"
#include "tests/support/event_recorder.hpp"
#include "tests/support/game_session.hpp"

namespace {
namespace fs = std::filesystem;

int SaveNotices(const gamesupport::EventRecorder& events) {
  int n = 0;
  for (auto& e : events.events)
    if (e.name == "notice" && e.fields.value("text", "") == "Progress could not be saved") ++n;
  return n;
}

// A failed save shows the notice over play, once per run of failures; the next save tries
// again and a new run of failures says so again.
TEST(SaveNotice, ShowsOncePerRunOfFailedSaves) {
  gamesupport::GameSession s("notice");
  gamesupport::EventRecorder events;
  s.StartToFirstLevel();
  EXPECT_EQ(SaveNotices(events), 0);
  fs::remove_all(s.dir);
  std::ofstream(s.dir) << "a file where the data folder was";
  game::SaveLoadData::AddHint(1);
  EXPECT_EQ(SaveNotices(events), 1);
  game::SaveLoadData::AddHint(1);  // the same run of failures
  EXPECT_EQ(SaveNotices(events), 1);
  fs::remove(s.dir);
  game::SaveLoadData::AddHint(1);  // saved again, with every hint gained meanwhile
  EXPECT_FALSE(s.prefs.lastSaveFailed());
  fs::remove_all(s.dir);
  std::ofstream(s.dir) << "broken again";
  game::SaveLoadData::AddHint(1);
  EXPECT_EQ(SaveNotices(events), 2);
  fs::remove(s.dir);
}

// A second copy of the game on the same folder says at once that it plays without saving.
TEST(SaveNotice, ShowsAtStartWhenAnotherCopyOwnsTheFolder) {
  gamesupport::GameSession first("notice-first");
  engine::Prefs::SetCurrent(nullptr);
  engine::HeadlessPlatform platform({.language = "en"});
  engine::Prefs second({.dir = first.dir, .lockWait = 0});
  engine::Prefs::SetCurrent(&second);
  gamesupport::EventRecorder events;
  engine::World world({.platform = &platform});
  engine::Driver driver(world, platform);
  game::StartGame(world);
  driver.Frames(2);
  EXPECT_EQ(SaveNotices(events), 1);
  engine::Prefs::SetCurrent(nullptr);
}

}  // namespace
