/*
 * Checks the clip library, the game's own sounds, the assets folder lookup and the WAV writer
 * against real files on disk. A test that needs a folder holds a TempFolder for the length of its
 * body, and a LogCatcher made just before the step under test collects what that step logs.
 * Whether a failure is reported, and how often, is therefore checked along with the result.
 */
#include "engine/audio/clip_library.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "../core/test_support.hpp"
#include "engine/audio/asset_folder.hpp"
#include "engine/audio/audio.hpp"

namespace {
namespace fs = std::filesystem;

// The name depends on the process alone, so two of these alive at once in one process would share
// a folder, and the first to go would delete it for both.
struct TempFolder {
  TempFolder() {
    path = fs::temp_directory_path() / ("qq_audio_" + std::to_string(::getpid()));
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(path / name) << text;
  }
  fs::path path;
};

TEST(GameSounds, EveryEffectAndLoopIsAudibleUnclippedAndShort) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  } cases[] = {{"Button_Click", 0.03, 0.3}, {"Quest16_Pop", 0.03, 0.5}, {"Hint_Add", 0.2, 1.5},
               {"Hint_Click", 0.1, 1.0},    {"Level_Pass", 1.0, 3.0},   {"Tick_Fail", 0.15, 0.8},
               {"Tick_True", 0.2, 1.5},     {"Music_WorldMap", 20, 40}, {"Music_Gameplay", 20, 40}};
  enginetest::LogCatcher log;
  auto& clips = engine::Audio::Clips();
  for (const auto& c : cases) {
    engine::ClipRef clip = clips.Get(c.name);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_GE(clip->length(), c.minSeconds) << c.name;
    EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
    // Peaks are in 16-bit sample units: the two bounds come to about 9830 and 31456 of 32767.
    EXPECT_GT(clip->Peak(), 0.3 * 32767) << c.name;
    EXPECT_LT(clip->Peak(), 0.96 * 32767) << c.name;
  }
  // The streamed text is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(ClipLibrary, BrokenFileIsNamedAndTheRestStillLoads) {
  TempFolder dir;
  dir.Write("a_good.json", R"({"Ping": {"parts": [{"note": "A5", "length": 0.1}]}})");
  dir.Write("b_bad.json", R"({"Pong": {"parts": [ )");
  dir.Write("notes.txt", "not a definition");
  enginetest::LogCatcher log;
  engine::ClipLibrary clips(dir.path);
  // Exactly one line also shows that notes.txt is passed over without a complaint.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("b_bad.json"), std::string::npos);
  EXPECT_EQ(clips.Names(), std::vector<std::string>{"Ping"});
  EXPECT_GT(clips.Get("Ping")->Peak(), 0);
  EXPECT_EQ(clips.Get("Ping"), clips.Get("Ping"));  // made once
  EXPECT_EQ(clips.Get("Pong"), nullptr);
  EXPECT_NE(log.lines.back().find("no sound named 'Pong'"), std::string::npos);
}

TEST(ClipLibrary, AssetsFolderFollowsTheEnvironment) {
  TempFolder dir;
  ::setenv("QQ_ASSETS", dir.path.c_str(), 1);
  EXPECT_EQ(engine::AssetsFolder(), dir.path);
  ::setenv("QQ_ASSETS", (dir.path / "missing").c_str(), 1);
  enginetest::LogCatcher log;
  EXPECT_TRUE(fs::is_directory(engine::AssetsFolder() / "sounds"));  // falls back to the tree's
  EXPECT_EQ(log.lines.size(), 1u);
  ::unsetenv("QQ_ASSETS");
}

TEST(ClipLibrary, SaveWavWritesAPlayableHeader) {
  TempFolder dir;
  auto clip = engine::MakeSilentClip("s", 0.5, 2);
  ASSERT_TRUE(engine::SaveWav(*clip, dir.path / "s.wav"));
  std::ifstream in(dir.path / "s.wav", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Half a second of stereo at 44100 is 22050 frames, 44100 samples, so 88200 bytes after the 44
  // of the header.
  ASSERT_EQ(bytes.size(), 44 + clip->samples().size() * 2);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(uint8_t(bytes[22]), 2);                                  // channels
  // Low byte first: 68 + 172 * 256 = 44100. Without the casts a signed char would turn 172
  // negative.
  EXPECT_EQ(uint8_t(bytes[24]) | (uint8_t(bytes[25]) << 8), 44100);  // rate
  enginetest::LogCatcher log;
  EXPECT_FALSE(engine::SaveWav(*clip, dir.path / "no" / "such" / "s.wav"));
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
