/*
 * Exercises the saved preferences against a real folder: what survives a save and reload, what
 * happens to files that cannot be used, and who may write. The usual pattern is to let one Prefs
 * save and go out of scope, then open another on the same folder, so that values can only come
 * from disk. A Prefs holds its folder while it lives, and a second one meanwhile reads but does
 * not save. Tests that care about messages create the LogCatcher before the Prefs, since loading
 * already logs.
 */
#include "engine/core/prefs.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "test_support.hpp"

namespace {
namespace fs = std::filesystem;

// Only the path is prepared and the folder itself is left missing, so a test that writes
// prefs.json by hand must create the folder first, while the others rely on Prefs to do it.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test and process, so that suites run side by side never share one.
    dir = fs::temp_directory_path() /
          ("qq-prefs-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    // Process ids come round again, so an aborted earlier run may have left a folder of this name.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Gives an empty string for a file that cannot be opened, so a missing file and an empty one
  // look alike.
  std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(PrefsTest, RoundTripKeepsTypes) {
  {
    // The inner block ends this Prefs before the next one opens the folder; the reload then has
    // nothing but the file to read from.
    engine::Prefs p({.dir = dir});
    p.SetString("name", "Mèo 🐱");
    p.SetInt("level", 42);
    p.SetFloat("volume", 0.5f);
    ASSERT_TRUE(p.Save());
  }
  engine::Prefs p({.dir = dir});
  EXPECT_EQ(p.GetString("name"), "Mèo 🐱");
  EXPECT_EQ(p.GetInt("level"), 42);
  EXPECT_FLOAT_EQ(p.GetFloat("volume"), 0.5f);
  EXPECT_EQ(p.GetInt("missing", -1), -1);
  EXPECT_EQ(p.GetString("level", "x"), "x");  // a number is not a string
  p.DeleteKey("level");
  EXPECT_FALSE(p.HasKey("level"));
}

TEST_F(PrefsTest, InterruptedSaveLeavesOldFileWhole) {
  {
    engine::Prefs p({.dir = dir});
    p.SetInt("level", 1);
    ASSERT_TRUE(p.Save());
  }
  std::string before = Read(dir / "prefs.json");
  {
    // The hook runs before the new file is renamed over the old one, and returning false gives up
    // there, standing in for a crash at that moment.
    engine::Prefs p({.dir = dir, .beforeRename = [] { return false; }});
    p.SetInt("level", 2);
    EXPECT_FALSE(p.Save());
  }
  EXPECT_EQ(Read(dir / "prefs.json"), before);
  engine::Prefs p({.dir = dir});
  EXPECT_EQ(p.GetInt("level"), 1);
}

// Order is whatever the file system gives, and a missing folder throws.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  for (auto& f : fs::directory_iterator(dir))
    if (f.path().filename().string().rfind(prefix, 0) == 0) out.push_back(f.path());
  return out;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
  for (auto& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// What each kind of bad file leaves: the file itself, a copy kept aside, the values the player
// keeps, the log, and whether this run may save over it.
TEST_F(PrefsTest, BadFilesAreKeptOrLeftAndSaidSo) {
  // Three outcomes are told apart. Content that is no JSON object, or too much of it, is moved
  // aside and saving goes on; odd values in a sound object stay in place and read as the fallback;
  // something that is no readable regular file is left alone and saving is off for the run.
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> make;
    bool keptAside;   // moved to prefs.json.corrupt-*
    bool saves;       // this run may replace the file
    const char* log;  // part of the log line ("" for none)
    int level;        // GetInt("level", -1) afterwards
  };
  auto write = [](std::string text) {
    // The text is captured by value because the returned function runs long after `write` has
    // returned.
    return [text](const fs::path& f) { std::ofstream(f, std::ios::binary) << text; };
  };
  // 4294967296 is 2^32, which cut down to 32 bits would read as 0, not as the fallback -1. The
  // huge file's padding alone is 1048576 characters, and its level of 2 must not be used.
  const Case cases[] = {
      {"garbage", write("{not json"), true, true, "kept as", -1},
      {"array", write("[1,2,3]"), true, true, "kept as", -1},
      {"empty", write(""), true, true, "kept as", -1},
      {"other values", write(R"({"level": 3, "on": true, "list": [1], "none": null})"), false, true,
       "", 3},
      {"out of range", write(R"({"level": 1e300})"), false, true, "", -1},
      {"too large int", write(R"({"level": 4294967296})"), false, true, "", -1},
      {"huge u64", write(R"({"level": 18446744073709551615})"), false, true, "", -1},
      {"huge file", write("{\"level\": 2, \"pad\": \"" + std::string(1 << 20, 'x') + "\"}"), true,
       true, "larger than", -1},
      {"directory", [](const fs::path& f) { fs::create_directories(f / "inside"); }, false, false,
       "it is a directory", -1},
      {"symlink loop", [](const fs::path& f) { fs::create_symlink(f, f); }, false, false,
       "cannot be read", -1},
      {"fifo", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }, false, false,
       "not a regular file", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "prefs.json";
    c.make(file);
    std::error_code ec;
    // The form with an error code is needed because a symlink loop would make the other one throw.
    // The check also keeps Read away from the fifo, where opening would wait for a writer.
    std::string before = fs::is_regular_file(file, ec) ? Read(file) : "";
    enginetest::LogCatcher log;
    engine::Prefs p({.dir = dir});
    EXPECT_EQ(p.GetInt("level", -1), c.level);
    auto aside = FilesStartingWith(dir, "prefs.json.corrupt-");
    // Must stop the test on a mismatch, since aside[0] is read next.
    ASSERT_EQ(aside.size(), c.keptAside ? 1u : 0u);
    if (c.keptAside) {
      EXPECT_EQ(Read(aside[0]), before);
    }
    // An empty string starts with its terminator, so this is false for cases that expect a quiet
    // log.
    if (*c.log) {
      EXPECT_TRUE(Mentions(log.lines, c.log)) << testing::PrintToString(log.lines);
      EXPECT_TRUE(Mentions(log.lines, file.string()));
    } else {
      EXPECT_EQ(log.lines, std::vector<std::string>{});
    }
    p.SetInt("k", 1);
    EXPECT_EQ(p.Save(), c.saves);
    EXPECT_EQ(p.saving(), c.saves);
    if (!c.saves) {  // what was there is untouched
      EXPECT_FALSE(fs::is_regular_file(file, ec));
    }
  }
}

TEST_F(PrefsTest, ValuesOtherThanNumbersAndStringsAreWrittenBack) {
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.json") << R"({"on": true, "list": [1, "a"], "level": 2})";
  {
    engine::Prefs p({.dir = dir});
    p.SetInt("level", 3);
    ASSERT_TRUE(p.Save());
  }
  // Compares parsed values, so key order and spacing in the saved file do not matter.
  auto doc = nlohmann::json::parse(Read(dir / "prefs.json"));
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"on": true, "list": [1, "a"], "level": 3})"));
}

TEST_F(PrefsTest, AsideCopiesNeverShareAName) {
  fs::create_directories(dir);
  std::set<fs::path> names;
  // Each round's broken file is moved aside on loading. The rounds follow one another within
  // moments, so a name built from a coarse clock alone would repeat.
  for (int i = 0; i < 5; ++i) {
    std::ofstream(dir / "prefs.json") << "{broken " << i;
    engine::Prefs p({.dir = dir});
    engine::Prefs::SetCurrent(nullptr);
  }
  for (auto& f : FilesStartingWith(dir, "prefs.json.corrupt-")) names.insert(f);
  // Two copies under one name would overwrite each other and leave fewer than five files.
  EXPECT_EQ(names.size(), 5u);
  // A kept copy of a readable file holds its bytes exactly.
  std::ofstream(dir / "prefs.json") << R"({"level": 7})";
  engine::Prefs p({.dir = dir});
  fs::path kept = p.KeepAside("rejected");
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(Read(kept), R"({"level": 7})");
  EXPECT_NE(p.KeepAside("rejected"), kept);
}

TEST_F(PrefsTest, SecondCopyOnOneFolderPlaysWithoutSaving) {
  // Held by pointer so that it can be let go midway, which frees the folder for the third copy.
  auto first = std::make_unique<engine::Prefs>(engine::PrefsSettings{.dir = dir});
  first->SetInt("level", 5);
  ASSERT_TRUE(first->Save());
  enginetest::LogCatcher log;
  // The short lockWait keeps the test from waiting long for a folder that stays taken.
  engine::Prefs second({.dir = dir, .lockWait = 0.05});
  EXPECT_EQ(second.GetInt("level"), 5);  // it reads the first copy's progress
  EXPECT_TRUE(Mentions(log.lines, "another copy of the game"));
  second.SetInt("level", 1);
  EXPECT_FALSE(second.Save());
  first->SetInt("level", 6);
  EXPECT_TRUE(first->Save());
  first.reset();
  engine::Prefs third({.dir = dir, .lockWait = 0.05});  // the folder is free again
  // 6 is the first copy's last save; the 1 set in the second copy never reached the file.
  EXPECT_EQ(third.GetInt("level"), 6);
  EXPECT_TRUE(third.saving());
}

TEST_F(PrefsTest, FailedSavesAreReportedOnceAndRetried) {
  engine::Prefs p({.dir = dir});
  std::vector<std::string> reported;
  p.OnSaveFailed([&](const std::string& why) { reported.push_back(why); });
  fs::remove_all(dir);
  // A plain file in the folder's place makes every write below it fail.
  std::ofstream(dir) << "a file where the folder was";
  enginetest::LogCatcher log;
  p.SetInt("level", 2);
  EXPECT_FALSE(p.Save());
  p.SetInt("level", 3);
  EXPECT_FALSE(p.Save());
  EXPECT_TRUE(p.lastSaveFailed());
  // Two saves failed but only the first is reported, so a player is not told again on each retry.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find(dir.string()), std::string::npos) << reported[0];
  EXPECT_EQ(log.lines.size(), 1u);
  fs::remove(dir);
  // Nothing is set between the failure and this call, so the unsaved values must have been kept,
  // and the folder must be made anew.
  EXPECT_TRUE(p.Save());  // the retry writes what the failed saves held
  EXPECT_TRUE(Mentions(log.lines, "saved again"));
  engine::Prefs again({.dir = dir});
  // The latest value held, not the 2 of the first failed save. The earlier copy is still open, so
  // this one only reads.
  EXPECT_EQ(again.GetInt("level"), 3);
}

TEST_F(PrefsTest, AbandonedSaveLeavesNoTemporaryFile) {
  engine::Prefs p({.dir = dir, .beforeRename = [] { return false; }});
  p.SetInt("level", 2);
  EXPECT_FALSE(p.Save());
  EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.tmp").empty());
  // Leftovers of a crashed save are cleared by the next copy that owns the folder.
  std::ofstream(dir / "prefs.json.tmp-123-0") << "{";
  engine::Prefs next({.dir = dir, .lockWait = 0});
  EXPECT_FALSE(next.saving());  // p still owns the folder
  // A copy that does not own the folder must leave the file, which could belong to a save the
  // owner has under way.
  EXPECT_EQ(FilesStartingWith(dir, "prefs.json.tmp").size(), 1u);
}

TEST(PrefsNumbers, OutOfRangeReadsAsFallback) {
  auto dir = fs::temp_directory_path() / ("qq-prefs-numbers-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.json")
      << R"({"big": 3000000000, "neg": -3000000000, "real": 2.9, "hugeReal": 1e39, "max": 2147483647})";
  // GetInt takes whole values up to 2147483647 inclusive and cuts 2.9 down to 2; 3000000000 is
  // beyond it but fits a float. 1e39 is past the largest float, about 3.4e38, so both getters fall
  // back.
  engine::Prefs p({.dir = dir});
  EXPECT_EQ(p.GetInt("big", -1), -1);
  EXPECT_EQ(p.GetInt("neg", -1), -1);
  EXPECT_EQ(p.GetInt("real", -1), 2);
  EXPECT_EQ(p.GetInt("hugeReal", -1), -1);
  EXPECT_EQ(p.GetFloat("hugeReal", -1), -1);
  EXPECT_FLOAT_EQ(p.GetFloat("big", -1), 3e9f);
  EXPECT_EQ(p.GetInt("max"), 2147483647);
  fs::remove_all(dir);
}

}  // namespace
