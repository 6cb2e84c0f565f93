#pragma once
// The persistent owner of the game's two audio channels: the music source and the effects
// source, each on a child object of its own. It maps every SoundType to its clip from the sound
// rows, plays effects as overlapping one-shots and obeys the music and sound switches of the save
// record: a channel's object is active exactly while its switch is on. Every effect asked for is
// reported as a "sound" game event, with "muted": true when the sound switch keeps it silent.
// Main thread only.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/clip.hpp"
#include "engine/core/component.hpp"
#include "game/audio/sound_data.hpp"
#include "game/audio/sound_type.hpp"
#include "game/core/game_random.hpp"

namespace engine {
class AudioSource;
class Entity;
class World;
}  // namespace engine

namespace game {

class SoundManager : public engine::Component {
 public:
  // The manager, or null while there is none.
  static SoundManager* Instance();
  // Volume of both tunes (0..1): under the effects, which play at full volume.
  static constexpr float kMusicVolume = 0.8f;

  // Set by the builder (or a scene) before the manager is created.
  engine::Ref<engine::AudioSource> backgroundAudioSource;
  engine::Ref<engine::AudioSource> gameEffectAudioSource;
  std::vector<engine::ClipRef> worldMapClips;
  std::vector<engine::ClipRef> gameplayClips;

  struct ClipEntry {
    std::string clipName;  // the clip the row asked for
    engine::ClipRef clip;  // null when that clip does not exist
  };
  // Built when the manager is created, from SoundDatas::Instance().
  std::map<SoundType, ClipEntry> audioClips;

  // Plays the effect once on the effects source, over any effect already sounding.
  void PlaySound(SoundType soundType);
  // Plays the effects source's own clip.
  void PlaySound();
  // Stops the effects source and turns its looping off.
  void StopSound();
  void PlayMusic();
  void StopMusic();
  void PlayAll();
  void StopAll();
  // Activate the music (effects) source's object exactly when IsMusicOn (IsSoundOn) is set.
  void SettingMusicChanged();
  void SettingSoundChanged();
  // Stop the music, put a clip drawn uniformly from the list on it at `volume` (0..1) and play
  // it when the music switch is on.
  void PlayWorldMapClip(float volume);
  void PlayGameplayClip(float volume);

  // Makes the draws of the music lists repeatable.
  void Seed(uint64_t seed) { random_.seed(seed); }

  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void PlayFromList(const std::vector<engine::ClipRef>& clips, const char* listName, float volume);
  engine::Entity* SourceObject(const engine::Ref<engine::AudioSource>& source) const;
  bool isInstance_ = false;
  bool applied_ = false;
  std::mt19937_64 random_{GameRandom::Engine()()};
};

// Builds the persistent sound manager of the begin scene: an object "SoundManager" with the
// children "BackgroundAudioSource" (looping music, the first world-map clip, playing whenever it
// becomes active) and "GameEffectAudioSource", and the music lists of the clip library (the
// clips named Music_WorldMap... and Music_Gameplay...).
engine::Entity& BuildSoundManager(engine::World& world);

}  // namespace game
