/*
 * Tests the table of sound rows and the manager that plays effects and music from it. The table
 * tests parse rows directly; the others build the manager in a headless world, change the saved
 * music and sound switches and call its operations. The outcome is read in three places: the
 * voices and sources of the audio engine, the recorded sound events and the log. Changing a switch
 * in the record does not reach the sources until the matching Setting...Changed call, so tests
 * that want the sources updated make both steps.
 */
#include "game/audio/sound_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/clip_library.hpp"
#include "engine/core/entity.hpp"
#include "tests/game/audio/sound_test_support.hpp"

namespace {
using game::SoundType;

using SoundManagerTest = soundtest::SoundWorld;

bool Logged(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST(SoundDatas, ShippedRowsGiveEverySoundTypeAClip) {
  auto& rows = game::SoundDatas::Instance();
  for (SoundType type : game::kAllSoundTypes) {
    auto row = std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.AudioType == type; });
    // An assertion that ends the test, since the row is dereferenced next.
    ASSERT_NE(row, rows.end()) << game::SoundTypeName(type);
    EXPECT_TRUE(row->AudioClip) << game::SoundTypeName(type);
  }
  // This test has no SoundWorld fixture whose destructor would reset the shared table, so it does
  // so itself.
  game::SoundDatas::Reset();
}

TEST(SoundDatas, BadRowsAreLoggedAndSkipped) {
  enginetest::LogCatcher log;
  // A library of its own with a single clip, so the result does not depend on the shipped sounds.
  engine::ClipLibrary clips;
  clips.Add(nlohmann::json::parse(R"({"Blip": {"parts": [{"wave": "sine", "notes": "C5:0.1"}]}})"),
            "test");
  // Of the five entries, the first and the last become rows. The second repeats a type already
  // taken, the third names an unknown type and the fourth is not an object.
  auto rows = game::SoundDatas::Parse(R"([
      {"SoundName": "ok", "AudioType": "Tick_True", "AudioClip": "Blip"},
      {"SoundName": "again", "AudioType": "Tick_True", "AudioClip": "Blip"},
      {"SoundName": "unknown", "AudioType": "Tick_Maybe", "AudioClip": "Blip"},
      42,
      {"SoundName": "no clip", "AudioType": "Hint_Add", "AudioClip": "Nowhere"}])",
                                      "rows.json", clips);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].SoundName, "ok");
  EXPECT_TRUE(rows[0].AudioClip);
  EXPECT_EQ(rows[1].AudioType, SoundType::Hint_Add);
  EXPECT_FALSE(rows[1].AudioClip);  // kept: playing it reports the missing clip
  EXPECT_EQ(log.lines.size(), 4u);  // the duplicate, the unknown type, the number, the clip
  // An object in place of the array gives no rows. It comes after the line count, so anything it
  // logs does not disturb that check.
  EXPECT_TRUE(game::SoundDatas::Parse("{}", "x.json", clips).empty());
}

TEST_F(SoundManagerTest, EffectsOverlapAsOneShotsAndAreReported) {
  Build();
  auto* manager = game::SoundManager::Instance();
  for (SoundType type : game::kAllSoundTypes) manager->PlaySound(type);
  // Tick_True has already sounded once in the loop; the second play must add a voice and not
  // restart the first.
  manager->PlaySound(SoundType::Tick_True);
  const size_t played = std::size(game::kAllSoundTypes) + 1;
  ASSERT_EQ(sounds.size(), played);
  // Relies on Button_Click being the first entry of kAllSoundTypes.
  EXPECT_EQ(sounds[0], R"({"name":"Button_Click"})");
  EXPECT_EQ(sounds.back(), R"({"name":"Tick_True"})");
  // No frame runs between the calls, so none of the effects has had time to end.
  EXPECT_EQ(Effects().oneShotsPlaying(), static_cast<int>(played));
  auto voices = Voices();
  auto ticks = std::count_if(voices.begin(), voices.end(),
                             [](auto& v) { return v.clip == "Tick_True" && !v.loop; });
  EXPECT_EQ(ticks, 2);
}

TEST_F(SoundManagerTest, SoundOffPlaysNothingAndReportsTheEffectMuted) {
  Build();
  auto* manager = game::SoundManager::Instance();
  Record().IsSoundOn = false;
  manager->SettingSoundChanged();
  // Forgets the lines logged so far, so the check below covers only the muted play.
  log.lines.clear();
  manager->PlaySound(SoundType::Tick_True);
  // A muted effect is still reported, with an extra field, though no voice starts.
  EXPECT_EQ(sounds, std::vector<std::string>{R"({"name":"Tick_True","muted":true})"});
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(Effects().oneShotsPlaying(), 0);
  // The switch alone keeps it silent even while the effects object is still active.
  Record().IsSoundOn = true;
  manager->SettingSoundChanged();
  Record().IsSoundOn = false;
  manager->PlaySound(SoundType::Hint_Click);
  EXPECT_EQ(sounds.back(), R"({"name":"Hint_Click","muted":true})");
  EXPECT_EQ(Effects().oneShotsPlaying(), 0);
}

TEST_F(SoundManagerTest, SwitchesDeactivateTheSourcesObjects) {
  struct Case {
    // The order takes each channel from on to off and back on, so both directions of the switch
    // are covered.
    bool music, sound;
  } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  auto& manager = Build();
  engine::Entity& music = Music().entity();
  engine::Entity& effects = Effects().entity();
  EXPECT_EQ(music.name, "BackgroundAudioSource");
  EXPECT_EQ(effects.name, "GameEffectAudioSource");
  for (auto c : cases) {
    Record().IsMusicOn = c.music;
    Record().IsSoundOn = c.sound;
    manager.SettingMusicChanged();
    manager.SettingSoundChanged();
    EXPECT_EQ(music.activeSelf(), c.music);
    EXPECT_EQ(effects.activeSelf(), c.sound);
    // Music that comes back on plays again; switched off it is silent at once.
    EXPECT_EQ(Music().clipPlaying(), c.music);
  }
}

TEST_F(SoundManagerTest, SwitchesOffAtStartKeepBothChannelsSilent) {
  // Set before Build, so the switches are already off when the manager starts.
  Record().IsMusicOn = false;
  Record().IsSoundOn = false;
  Build();
  EXPECT_FALSE(Music().entity().activeSelf());
  EXPECT_FALSE(Effects().entity().activeSelf());
  EXPECT_TRUE(Voices().empty());
}

TEST_F(SoundManagerTest, MusicOffChangesClipAndVolumeWithoutPlaying) {
  auto& manager = Build();
  Record().IsMusicOn = false;
  manager.SettingMusicChanged();
  manager.PlayGameplayClip(1);
  // Ends the test if there is no clip, since its name is read next.
  ASSERT_TRUE(Music().clip);
  EXPECT_EQ(Music().clip->name(), "Music_Gameplay");
  // The requested volume reaches the source even though nothing sounds.
  EXPECT_FLOAT_EQ(Music().volume(), 1);
  EXPECT_FALSE(Music().clipPlaying());
  EXPECT_TRUE(Voices().empty());
}

TEST_F(SoundManagerTest, MusicListsPlayTheirClipAtTheVolumeAsked) {
  auto& manager = Build();
  manager.PlayGameplayClip(0.3f);
  manager.PlayWorldMapClip(0.5f);
  auto voices = Voices();
  ASSERT_EQ(voices.size(), 1u);  // the gameplay tune was stopped first
  EXPECT_EQ(voices[0].clip, "Music_WorldMap");
  EXPECT_TRUE(voices[0].loop);
  EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
  // Emptied while the map tune plays, to show that a failed request leaves the current music
  // alone.
  manager.gameplayClips.clear();
  manager.PlayGameplayClip(1);  // nothing to draw from: logged, the tune goes on
  EXPECT_TRUE(Logged(log.lines, "SoundManager: the gameplay music list is empty"));
  EXPECT_TRUE(Music().clipPlaying());
}

TEST_F(SoundManagerTest, StopAndPlayOperations) {
  auto& manager = Build();
  log.lines.clear();
  manager.PlayAll();  // the effects source has no clip of its own: only the music starts
  EXPECT_TRUE(Music().clipPlaying());
  EXPECT_TRUE(log.lines.empty());
  manager.StopMusic();
  EXPECT_FALSE(Music().clipPlaying());
  manager.PlayMusic();
  // Gives the effects source a clip of its own, which the PlaySound overload without a type plays.
  // Effects played by type are one-shots and do not need it.
  Effects().clip = manager.audioClips.at(SoundType::Level_Pass).clip;
  Effects().loop = true;
  manager.PlaySound();
  EXPECT_TRUE(Effects().clipPlaying());
  manager.StopSound();
  EXPECT_FALSE(Effects().isPlaying());
  // Stopping also clears the loop flag that was set above.
  EXPECT_FALSE(Effects().loop);
  manager.PlayAll();
  // Adds a one-shot, so StopAll has to end that as well as what the sources play themselves.
  manager.PlaySound(SoundType::Tick_Fail);
  manager.StopAll();
  EXPECT_TRUE(Voices().empty());
}

TEST_F(SoundManagerTest, MissingRowOrClipIsLoggedAndPlaysNothing) {
  // Replaces the table before the manager is built. The single row leaves Tick_True without an
  // entry and gives Tick_Fail a clip name but no clip, one for each failure below.
  game::SoundDatas::Use(
      {{.SoundName = "broken", .AudioType = SoundType::Tick_Fail, .AudioClipName = "Tick_Gone"}});
  auto& manager = Build();
  struct Case {
    SoundType type;
    const char* line;
  } cases[] = {
      {SoundType::Tick_True, "Tick_True not found in sound data"},
      {SoundType::Tick_Fail, "SDS: AudioClip Tick_Gone is null, CANNOT PLAY"},
  };
  for (auto c : cases) {
    log.lines.clear();
    manager.PlaySound(c.type);
    EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
  }
  // Unlike a muted effect, one that cannot be played is not reported at all.
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(Effects().oneShotsPlaying(), 0);
}

TEST_F(SoundManagerTest, OneManagerSurvivesAndASecondDestroysItself) {
  auto& first = Build();
  EXPECT_TRUE(first.entity().keptAlive());
  // Called directly and not through Build, which would hand back the first manager; the frame
  // after it lets the second one remove itself.
  game::BuildSoundManager(world);
  world.Frame(1.0 / 60);
  EXPECT_EQ(game::SoundManager::Instance(), &first);
  EXPECT_EQ(world.FindAll<game::SoundManager>().size(), 1u);
  world.Destroy(first.entity());
  world.Frame(1.0 / 60);
  EXPECT_EQ(game::SoundManager::Instance(), nullptr);
  // The hook is static and outlives the manager. If it stayed set, a later AddHint would call into
  // a destroyed object.
  EXPECT_FALSE(game::SaveLoadData::HintAddSound);
}

TEST_F(SoundManagerTest, GainingHintsPlaysHintAdd) {
  Build();
  game::SaveLoadData::AddHint(-1);
  EXPECT_TRUE(sounds.empty());
  // A change of 0 still plays the sound; only the negative one is silent, so two events are
  // expected from three calls.
  game::SaveLoadData::AddHint(0);
  game::SaveLoadData::AddHint(3);
  EXPECT_EQ(sounds, std::vector<std::string>(2, R"({"name":"Hint_Add"})"));
}

}  // namespace
