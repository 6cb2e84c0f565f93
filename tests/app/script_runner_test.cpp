#include "app/script_runner.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <sstream>

#include "engine/core/world.hpp"

namespace {

struct Runner {
  Runner()
      : world({.platform = &platform}),
        driver(world, platform),
        log(out, world),
        runner(driver, log) {
    runner.Register("where", [this](app::ScriptArgs& a) {
      engine::Vec2 p = a.Point("point");
      a.End();
      if (!a.dry()) points.push_back(p);
    });
  }
  int Run(const std::string& script) {
    std::istringstream in(script);
    return runner.Run(in);
  }
  engine::HeadlessPlatform platform;
  engine::World world;
  engine::Driver driver;
  std::ostringstream out;
  app::EventLog log;
  app::ScriptRunner runner;
  std::vector<engine::Vec2> points;
};

TEST(ScriptRunner, PointsByNumbersNamesAndQuotedNames) {
  Runner r;
  r.world.Create({.name = "Rock 2", .position = {1, 2, 0}});
  auto& a = r.world.Create({.name = "A", .position = {-1, 0, 0}});
  r.world.Create({.name = "B", .parent = &a.transform(), .position = {0, 3, 0}});
  EXPECT_EQ(r.Run("where 0.5 -1  # a comment\nwhere @\"Rock 2\"\nwhere @A/B\n"), 0);
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_EQ(r.points[0], (engine::Vec2{0.5f, -1}));
  EXPECT_EQ(r.points[1], (engine::Vec2{1, 2}));
  EXPECT_EQ(r.points[2], (engine::Vec2{-1, 3}));
}

TEST(ScriptRunner, BadLinesStopBeforeAnythingPlays) {
  const std::pair<const char*, const char*> cases[] = {
      {"wait 1\nfly 2\n", "unknown command 'fly'"},
      {"wait 1\nwhere 1\n", "missing point"},       // a point needs two numbers
      {"wait 1\nwait soon\n", "must be a number"},  // not a number
      {"frames 3 4\n", "unexpected '4'"},           // too many words
      {"date 2027-02-30 10:00\n", "date must be YYYY-MM-DD"},
      {"date 27-3-1 10:00\n", "date must be YYYY-MM-DD"},
      {"date 2027-03-01 24:00\n", "time must be HH:MM"},
      {"date 2027-03-01\n", "missing time"},
      {"background now\n", "unexpected 'now'"},
  };
  for (auto [script, why] : cases) {
    Runner r;
    EXPECT_EQ(r.Run(script), 2) << script;
    EXPECT_EQ(r.world.clock.frame, 0) << script;  // nothing was played
    EXPECT_NE(r.out.str().find("\"event\":\"error\""), std::string::npos) << script;
    EXPECT_NE(r.out.str().find(why), std::string::npos) << script;
  }
}

TEST(ScriptRunner, DateSetsTheLocalWallClockAndBackgroundLeavesTheGame) {
  Runner r;
  EXPECT_EQ(r.Run("date 2027-03-01 09:30\nbackground\n"), 0);
  std::time_t t = std::chrono::system_clock::to_time_t(r.platform.WallClock());
  std::tm local{};
  localtime_r(&t, &local);
  EXPECT_EQ(local.tm_year + 1900, 2027);
  EXPECT_EQ(local.tm_mon + 1, 3);
  EXPECT_EQ(local.tm_mday, 1);
  EXPECT_EQ(local.tm_hour, 9);
  EXPECT_EQ(local.tm_min, 30);
  EXPECT_FALSE(r.platform.foreground());
  EXPECT_EQ(r.Run("foreground\n"), 0);
  EXPECT_TRUE(r.platform.foreground());
}

TEST(ScriptRunner, MissingObjectIsAnErrorWhenItsLineRuns) {
  Runner r;
  EXPECT_EQ(r.Run("frames 2\nwhere @Nobody\nframes 5\n"), 2);
  EXPECT_EQ(r.world.clock.frame, 2);
  EXPECT_NE(r.out.str().find("no active object named 'Nobody'"), std::string::npos);
}

}  // namespace
