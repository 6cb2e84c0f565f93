#include "engine/core/prefs.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "test_support.hpp"

namespace {
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("qq-prefs-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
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
    engine::Prefs p({.dir = dir, .beforeRename = [] { return false; }});
    p.SetInt("level", 2);
    EXPECT_FALSE(p.Save());
  }
  EXPECT_EQ(Read(dir / "prefs.json"), before);
  engine::Prefs p({.dir = dir});
  EXPECT_EQ(p.GetInt("level"), 1);
}

TEST_F(PrefsTest, GarbageFileIsKeptAsideAndStoreStartsFresh) {
  const std::vector<std::string> garbage = {"{not json", "[1,2,3]", "{\"a\": [1]}", ""};
  for (const std::string& text : garbage) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json") << text;
    enginetest::LogCatcher log;
    engine::Prefs p({.dir = dir});
    EXPECT_EQ(p.size(), 0u) << text;
    ASSERT_EQ(log.lines.size(), 1u) << text;
    bool keptAside = false;
    for (auto& f : fs::directory_iterator(dir))
      if (f.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0)
        keptAside = Read(f.path()) == text;
    EXPECT_TRUE(keptAside) << text;
    p.SetInt("k", 1);
    EXPECT_TRUE(p.Save());
  }
}

}  // namespace
