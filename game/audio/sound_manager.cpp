/*
 * Runs the game's music and effects through two child audio sources under one persistent manager.
 * BuildSoundManager makes the objects and hands over the sources and music lists; OnCreate then
 * claims the single instance slot and copies the sound rows into a map, and OnEnable applies the
 * save switches once. Effects are found in that map by type, while tunes are drawn at random from
 * a list and replace the music source's clip. Source references are resolved again on each use, so
 * a missing source leads to a log line or to no action.
 */
#include "game/audio/sound_manager.hpp"

#include <string_view>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_events.hpp"
#include "game/save/save_load_data.hpp"

namespace game {
namespace {

engine::Ref<SoundManager> gInstance;

constexpr std::string_view kWorldMapPrefix = "Music_WorldMap";
constexpr std::string_view kGameplayPrefix = "Music_Gameplay";

// The switches of the save record; a record not loaded yet counts as a fresh one (both on).
bool IsMusicOn() { return !SaveLoadData::Data || SaveLoadData::Data->IsMusicOn; }
bool IsSoundOn() { return !SaveLoadData::Data || SaveLoadData::Data->IsSoundOn; }

void PlayHintAdd() {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlaySound(SoundType::Hint_Add);
}

// Keeps the order of library.Names(), so front() of a list is the first matching name there; a
// name that yields no clip is left out.
std::vector<engine::ClipRef> ClipsNamed(engine::ClipLibrary& library, std::string_view prefix) {
  std::vector<engine::ClipRef> clips;
  for (const std::string& name : library.Names())
    if (name.starts_with(prefix))
      if (auto clip = library.Get(name)) clips.push_back(std::move(clip));
  return clips;
}

}  // namespace

SoundManager* SoundManager::Instance() { return gInstance.Get(); }

void SoundManager::OnCreate() {
  // A second manager destroys its own object and leaves isInstance_ false, which makes its
  // OnEnable and OnDestroy do nothing, so the first one's slot and hint hook stay untouched.
  if (SoundManager* other = Instance(); other && other != this) {
    world().Destroy(entity());
    return;
  }
  isInstance_ = true;
  gInstance = this;
  entity().KeepAlive();
  // Rows with a null clip are stored too, so PlaySound can tell a missing clip from a type without
  // a row and name that clip in its log line.
  for (const SoundData& row : SoundDatas::Instance())
    audioClips[row.AudioType] = {row.AudioClipName, row.AudioClip};
  SaveLoadData::HintAddSound = PlayHintAdd;
}

void SoundManager::OnEnable() {
  if (!isInstance_ || applied_) return;
  applied_ = true;
  SettingMusicChanged();
  SettingSoundChanged();
}

void SoundManager::OnDestroy() {
  if (!isInstance_) return;
  // Uses the lookup that still sees a dying object, since this one is being destroyed right now.
  if (gInstance.GetEvenIfDying() == this) gInstance.Reset();
  SaveLoadData::HintAddSound = nullptr;
}

engine::Entity* SoundManager::SourceObject(const engine::Ref<engine::AudioSource>& source) const {
  engine::AudioSource* live = source.Get();
  return live ? &live->entity() : nullptr;
}

void SoundManager::SettingMusicChanged() {
  if (engine::Entity* object = SourceObject(backgroundAudioSource))
    object->SetActive(IsMusicOn());
  else
    engine::Log::Error("SoundManager: there is no music source to switch");
}

void SoundManager::SettingSoundChanged() {
  if (engine::Entity* object = SourceObject(gameEffectAudioSource))
    object->SetActive(IsSoundOn());
  else
    engine::Log::Error("SoundManager: there is no effects source to switch");
}

// Three things are checked before the event goes out: a row, a clip and a source. If one is
// missing, an error is logged and nothing is emitted. A muted effect passes these checks and is
// reported without being played.
void SoundManager::PlaySound(SoundType soundType) {
  auto it = audioClips.find(soundType);
  if (it == audioClips.end()) {
    engine::Log::Error(SoundTypeName(soundType) + " not found in sound data");
    return;
  }
  const ClipEntry& entry = it->second;
  if (!entry.clip) {
    // Both branches end up as a temporary string, which the const reference keeps alive until the
    // block ends.
    const std::string& name = entry.clipName.empty() ? SoundTypeName(soundType) : entry.clipName;
    engine::Log::Error("SDS: AudioClip " + name + " is null, CANNOT PLAY");
    return;
  }
  engine::AudioSource* source = gameEffectAudioSource.Get();
  if (!source) {
    engine::Log::Error("SoundManager: there is no effects source to play " +
                       SoundTypeName(soundType));
    return;
  }
  bool audible = IsSoundOn() && source->IsActiveAndEnabled();
  GameEvents::Fields fields = {{"name", SoundTypeName(soundType)}};
  if (!audible) fields["muted"] = true;
  GameEvents::Emit("sound", fields);
  if (audible) source->PlayOneShot(entry.clip);
}

void SoundManager::PlaySound() {
  // The effects channel usually has no clip of its own (effects are one-shots): nothing to play.
  auto* source = gameEffectAudioSource.Get();
  if (source && source->clip) source->Play();
}

void SoundManager::StopSound() {
  if (auto* source = gameEffectAudioSource.Get()) {
    source->Stop();
    source->loop = false;
  }
}

void SoundManager::PlayMusic() {
  if (auto* source = backgroundAudioSource.Get()) source->Play();
}

void SoundManager::StopMusic() {
  if (auto* source = backgroundAudioSource.Get()) source->Stop();
}

void SoundManager::PlayAll() {
  PlayMusic();
  PlaySound();
}

void SoundManager::StopAll() {
  StopMusic();
  if (auto* source = gameEffectAudioSource.Get()) source->Stop();
}

void SoundManager::PlayWorldMapClip(float volume) {
  PlayFromList(worldMapClips, "world-map", volume);
}

void SoundManager::PlayGameplayClip(float volume) {
  PlayFromList(gameplayClips, "gameplay", volume);
}

void SoundManager::PlayFromList(const std::vector<engine::ClipRef>& clips, const char* listName,
                                float volume) {
  engine::AudioSource* source = backgroundAudioSource.Get();
  if (!source) {
    engine::Log::Error("SoundManager: there is no music source to play on");
    return;
  }
  // Must come before the draw: with no clips, size() - 1 would wrap around to the largest size_t.
  // Three clips give indices 0 to 2.
  if (clips.empty()) {
    engine::Log::Error(std::string("SoundManager: the ") + listName + " music list is empty");
    return;
  }
  source->Stop();
  std::uniform_int_distribution<size_t> pick(0, clips.size() - 1);
  source->clip = clips[pick(random_)];
  source->SetVolume(volume);
  // Clip and volume are set even while the music is off; a source built with playOnEnable then
  // starts this clip once its object becomes active.
  if (IsMusicOn() && source->entity().ActiveInTree()) source->Play();
}

engine::Entity& BuildSoundManager(engine::World& world) {
  world.BeginBuild();
  auto& root = world.Create("SoundManager");
  engine::ClipLibrary& library = engine::Audio::Clips();
  auto worldMap = ClipsNamed(library, kWorldMapPrefix);
  auto gameplay = ClipsNamed(library, kGameplayPrefix);
  // The sources start switched off; the manager switches them on by the save record.
  auto& music =
      world.Create({.name = "BackgroundAudioSource", .parent = &root.transform(), .active = false});
  // The game opens on a level, so the levels' calm tune is the first one heard.
  auto& musicSource = music.Add<engine::AudioSource>(
      engine::AudioSourceSettings{.clip = gameplay.empty() ? nullptr : gameplay.front(),
                                  .volume = SoundManager::kMusicVolume,
                                  .loop = true,
                                  .playOnEnable = true});
  auto& effects =
      world.Create({.name = "GameEffectAudioSource", .parent = &root.transform(), .active = false});
  auto& effectsSource = effects.Add<engine::AudioSource>();
  auto& manager = root.Add<SoundManager>();
  // Set before EndBuild, since OnEnable needs both sources to apply the switches.
  manager.backgroundAudioSource = &musicSource;
  manager.gameEffectAudioSource = &effectsSource;
  manager.worldMapClips = std::move(worldMap);
  // Moved only here, because the music source took its first clip from this list above.
  manager.gameplayClips = std::move(gameplay);
  world.EndBuild();
  return root;
}

}  // namespace game
