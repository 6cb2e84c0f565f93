#include "game/ui/save_notice.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/text.hpp"
#include "game/save/save_load_data.hpp"
#include "tests/support/game_session.hpp"

namespace {
namespace fs = std::filesystem;

// A failed save shows the notice over play, once per run of failures, and the next save tries
// again; nothing blocks a touch meanwhile.
TEST(SaveNotice, ShowsOncePerRunOfFailedSavesAndHides) {
  gamesupport::GameSession s("notice");
  s.StartToFirstLevel();
  engine::Transform* found = s.world.Find("UIRoot")->transform().Find("SaveNotice");
  ASSERT_NE(found, nullptr);
  engine::Entity* banner = &found->entity();
  EXPECT_FALSE(banner->activeSelf());

  fs::remove_all(s.dir);
  std::ofstream(s.dir) << "a file where the data folder was";
  game::SaveLoadData::AddHint(1);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(banner->transform().Find("Text")->entity().Get<engine::ui::Text>()->text,
            "Progress could not be saved");
  s.driver.Wait(game::SaveNotice::kShowSeconds + 0.1);
  EXPECT_FALSE(banner->activeSelf());
  game::SaveLoadData::AddHint(1);  // the same run of failures: no second notice
  EXPECT_FALSE(banner->activeSelf());

  fs::remove(s.dir);
  game::SaveLoadData::AddHint(1);  // saved again, with every hint gained meanwhile
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_FALSE(s.prefs.lastSaveFailed());
  fs::remove_all(s.dir);
  std::ofstream(s.dir) << "broken again";
  game::SaveLoadData::AddHint(1);
  EXPECT_TRUE(banner->activeSelf());  // a new run of failures says so again
  fs::remove(s.dir);
}

// A second copy of the game on the same folder says at once that it plays without saving.
TEST(SaveNotice, ShowsAtStartWhenAnotherCopyOwnsTheFolder) {
  gamesupport::GameSession first("notice-first");
  engine::Prefs::SetCurrent(nullptr);
  engine::HeadlessPlatform platform({.language = "en"});
  engine::Prefs second({.dir = first.dir, .lockWait = 0});
  engine::Prefs::SetCurrent(&second);
  engine::World world({.platform = &platform});
  engine::Driver driver(world, platform);
  game::StartGame(world);
  driver.Frames(2);
  engine::Transform* found = world.Find("UIRoot")->transform().Find("SaveNotice");
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->entity().activeSelf());
  driver.Wait(game::SaveNotice::kShowSeconds + 0.1);
  EXPECT_FALSE(found->entity().activeSelf());
  engine::Prefs::SetCurrent(nullptr);
}

}  // namespace
