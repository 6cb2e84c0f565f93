/*
 * Turns an entity's play, stop and volume requests into voices of the world's audio backend. A
 * source remembers one id for its main clip and a list of ids with scales for its one-shots; the
 * backend does the sounding, so whether anything still plays is asked of it each time. Volume and
 * mute changes share one path that pushes a fresh level to every remembered voice.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

AudioSource::AudioSource(AudioSourceSettings s)
    : clip(std::move(s.clip)),
      loop(s.loop),
      playOnEnable(s.playOnEnable),
      volume_(std::clamp(s.volume, 0.f, 1.f)),
      mute_(s.mute) {}

// main_ and oneShots_ keep their empty defaults: with copied ids, stopping one source would
// silence the other.
AudioSource::AudioSource(const AudioSource& other)
    : Copyable(other),
      clip(other.clip),
      loop(other.loop),
      playOnEnable(other.playOnEnable),
      volume_(other.volume_),
      mute_(other.mute_) {}

AudioBackend* AudioSource::Backend() const {
  Audio* audio = world().Find<Audio>();
  return audio ? &audio->backend() : nullptr;
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

bool AudioSource::Play() {
  if (!IsActiveAndEnabled() || destroying()) return false;
  if (!clip) {
    Log::Warning("AudioSource on '" + entity().name + "' has no clip to play");
    return false;
  }
  AudioBackend& backend = world().Get<Audio>().backend();
  // The old voice is stopped first, since main_ holds a single id and overwriting it would leave
  // that voice out of reach.
  if (main_) backend.Stop(main_);
  main_ = backend.Play(clip, Effective(1), loop);
  return main_ != 0;
}

void AudioSource::Stop() {
  AudioBackend* backend = Backend();
  if (backend) {
    if (main_) backend->Stop(main_);
    for (auto& shot : oneShots_) backend->Stop(shot.voice);
  }
  main_ = 0;
  oneShots_.clear();
}

bool AudioSource::PlayOneShot(const ClipRef& shot, float volumeScale) {
  if (!IsActiveAndEnabled() || destroying()) return false;
  if (!shot) {
    Log::Warning("AudioSource on '" + entity().name + "': PlayOneShot without a clip");
    return false;
  }
  AudioBackend& backend = world().Get<Audio>().backend();
  // Ended shots are dropped here, so the list does not grow with every shot ever fired.
  std::erase_if(oneShots_, [&](auto& s) { return !backend.IsPlaying(s.voice); });
  volumeScale = std::max(0.f, volumeScale);
  VoiceId voice = backend.Play(shot, std::min(1.f, Effective(volumeScale)), false);
  if (!voice) return false;
  // The scale is kept uncapped and without the volume, so later changes work from it: at volume
  // 0.5 a scale of 3 plays at 1 (1.5 capped), and SetVolume(0.2) then gives 0.6.
  oneShots_.push_back({voice, volumeScale});
  return true;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  SetMute(mute_);  // pushes the new level to every voice
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  AudioBackend* backend = Backend();
  if (!backend) return;
  if (main_) backend->SetVolume(main_, Effective(1));
  for (auto& shot : oneShots_) backend->SetVolume(shot.voice, std::min(1.f, Effective(shot.scale)));
}

bool AudioSource::clipPlaying() const {
  AudioBackend* backend = Backend();
  return backend && main_ && backend->IsPlaying(main_);
}

int AudioSource::oneShotsPlaying() const {
  AudioBackend* backend = Backend();
  if (!backend) return 0;
  return int(std::count_if(oneShots_.begin(), oneShots_.end(),
                           [&](auto& s) { return backend->IsPlaying(s.voice); }));
}

bool AudioSource::isPlaying() const { return clipPlaying() || oneShotsPlaying() > 0; }

}  // namespace engine
