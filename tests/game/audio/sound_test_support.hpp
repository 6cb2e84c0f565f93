#pragma once
// A headless world with a loaded save record, the sound manager of the begin scene and a record
// of the "sound" events; everything global is put back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/audio/sound_data.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/game_events.hpp"
#include "tests/game/save/save_test_support.hpp"
#include "tests/support/event_recorder.hpp"

namespace soundtest {

class SoundWorld : public gametest::SaveTest {
 protected:
  SoundWorld() { game::SaveLoadData::LoadData("en"); }
  ~SoundWorld() override { game::SoundDatas::Reset(); }
  // Builds the manager and lets its first frame run.
  game::SoundManager& Build() {
    game::BuildSoundManager(world);
    world.Frame(1.0 / 60);
    return *game::SoundManager::Instance();
  }
  engine::AudioSource& Music() { return *game::SoundManager::Instance()->backgroundAudioSource; }
  engine::AudioSource& Effects() { return *game::SoundManager::Instance()->gameEffectAudioSource; }
  std::vector<engine::VoiceInfo> Voices() { return world.Get<engine::Audio>().backend().Playing(); }
  game::SaveLoadData& Record() { return *game::SaveLoadData::Data; }

  std::vector<std::string> sounds;  // the "sound" events, as compact JSON
  gamesupport::EventRecorder recorder{[this](const std::string& event, const auto& f) {
    if (event == "sound") sounds.push_back(f.dump());
  }};
};

}  // namespace soundtest
