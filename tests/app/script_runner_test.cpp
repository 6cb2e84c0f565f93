/*
 * Feeds script text to a runner on a headless world and reads back the exit code, frame count,
 * event log and points gathered by a test command. A script is checked whole before any of it
 * plays, so a malformed line gives 2 with the clock still at frame 0, while an object missing from
 * the world is found only when its line is reached.
 */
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
    // The handler also runs during the check, with dry() true. Arguments are read in both passes
    // so that bad ones are found early, but a point is kept only in the real one.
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
  // Members are built in this order: world takes the platform's address, and log and runner are
  // handed objects declared above them.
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
  r.world.Create({.name = "No #1", .position = {4, 5, 0}});
  auto& a = r.world.Create({.name = "A", .position = {-1, 0, 0}});
  // B sits at (0, 3) inside A at (-1, 0), so @A/B must give (-1, 3).
  r.world.Create({.name = "B", .parent = &a.transform(), .position = {0, 3, 0}});
  EXPECT_EQ(r.Run("where 0.5 -1  # a comment\nwhere @\"Rock 2\"\nwhere @A/B\n"
                  "where @\"No #1\" # a '#' in quotes is part of the name\n"),
            0);
  ASSERT_EQ(r.points.size(), 4u);
  EXPECT_EQ(r.points[3], (engine::Vec2{4, 5}));
  EXPECT_EQ(r.points[0], (engine::Vec2{0.5f, -1}));
  EXPECT_EQ(r.points[1], (engine::Vec2{1, 2}));
  EXPECT_EQ(r.points[2], (engine::Vec2{-1, 3}));
}

TEST(ScriptRunner, BadLinesStopBeforeAnythingPlays) {
  // Rows that open with a good "wait 1" would move the clock if lines were played as they were
  // read.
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
      {"wait 1\nwhere @\"Rock 2\n", "a quote is not closed"},
  };
  for (auto [script, why] : cases) {
    Runner r;
    EXPECT_EQ(r.Run(script), 2) << script;
    EXPECT_EQ(r.world.clock.frame, 0) << script;  // nothing was played
    EXPECT_NE(r.out.str().find("\"event\":\"error\""), std::string::npos) << script;
    EXPECT_NE(r.out.str().find(why), std::string::npos) << script;
  }
}

// Numbers beyond what a line can mean are bad lines, found before anything plays, so that no
// line can hang the runner or overflow a conversion.
TEST(ScriptRunner, NumbersOutOfRangeAreBadLines) {
  // 2147483647 fits a 32-bit int and fails on range, while 99999999999 does not fit and fails
  // earlier. nan compares false with any bound, so a plain range test could miss it.
  const std::pair<const char*, const char*> cases[] = {
      {"wait 1e12", "seconds must be 0 to 86400"},
      {"wait 86401", "seconds must be 0 to 86400"},
      {"wait -1", "seconds must be 0 to 86400"},
      {"frames 2147483647", "frame count must be 0 to 5184000"},
      {"frames 99999999999", "must be a whole number"},
      {"tap 1e6 0", "point coordinate must be -1000 to 1000"},
      {"drag 0 0 0 -1001", "end point coordinate must be"},
      {"move 0 0 1e300", "seconds must be"},
      {"hold 0 0 1e9", "seconds must be"},
      {"rotate 0 0 1e30", "degrees must be -3600 to 3600"},
      {"pinch 0 0 1 1e9", "end distance must be 0 to 1000"},
      {"accel 0 1e39 0", "y must be -100 to 100"},
      {"finger2 move 0 nan", "must be a number"},
  };
  for (auto [line, why] : cases) {
    SCOPED_TRACE(line);
    Runner r;
    EXPECT_EQ(r.Run(std::string("wait 0.1\n") + line + "\n"), 2);
    EXPECT_EQ(r.world.clock.frame, 0);
    EXPECT_NE(r.out.str().find("\"line\":2"), std::string::npos) << r.out.str();
    EXPECT_NE(r.out.str().find(why), std::string::npos) << r.out.str();
  }
  Runner r;  // the bounds themselves are good lines
  std::istringstream bounds("wait 86400\nframes 5184000\ntap -1000 1000\naccel 100 -100 0\n");
  EXPECT_EQ(r.runner.Check(bounds), 0);
}

TEST(ScriptRunner, ScriptsLongerThanTheLimitAreRefused) {
  Runner r;
  std::string big;
  // Each line is valid and plays no frames, which leaves the size as the one reason to refuse.
  std::string line = "frames 0  # " + std::string(1000, 'x') + "\n";
  while (big.size() <= app::ScriptRunner::kMaxScriptBytes) big += line;
  EXPECT_EQ(r.Run(big), 2);
  EXPECT_NE(r.out.str().find("longer than"), std::string::npos);
}

TEST(ScriptRunner, DateSetsTheLocalWallClockAndBackgroundLeavesTheGame) {
  Runner r;
  EXPECT_EQ(r.Run("date 2027-03-01 09:30\nbackground\n"), 0);
  // Converting back in the local zone makes the test hold in any time zone.
  std::time_t t = std::chrono::system_clock::to_time_t(r.platform.WallClock());
  std::tm local{};
  localtime_r(&t, &local);
  EXPECT_EQ(local.tm_year + 1900, 2027);
  EXPECT_EQ(local.tm_mon + 1, 3);
  EXPECT_EQ(local.tm_mday, 1);
  EXPECT_EQ(local.tm_hour, 9);
  EXPECT_EQ(local.tm_min, 30);
  EXPECT_FALSE(r.platform.foreground());
  // The same runner goes on in the background state that the first script left.
  EXPECT_EQ(r.Run("foreground\n"), 0);
  EXPECT_TRUE(r.platform.foreground());
}

TEST(ScriptRunner, MissingObjectIsAnErrorWhenItsLineRuns) {
  Runner r;
  // The name is well formed, so the check passes it; two frames play, the lookup fails, and the
  // last five never run.
  EXPECT_EQ(r.Run("frames 2\nwhere @Nobody\nframes 5\n"), 2);
  EXPECT_EQ(r.world.clock.frame, 2);
  EXPECT_NE(r.out.str().find("no active object named 'Nobody'"), std::string::npos);
}

}  // namespace
