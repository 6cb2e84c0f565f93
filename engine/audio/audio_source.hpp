#pragma once
// Plays clips from an entity. One clip at a time through Play() (the music or a loop), and any
// number of overlapping one-shots. A source plays only while its entity is active and it is
// enabled: becoming inactive stops everything it plays.
#include <vector>

#include "engine/audio/backend.hpp"
#include "engine/core/component.hpp"

namespace engine {

struct AudioSourceSettings {
  ClipRef clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnEnable = false;  // Play() whenever the source becomes active
  bool mute = false;          // voices keep running, unheard
};

class AudioSource : public Copyable<AudioSource> {
 public:
  explicit AudioSource(AudioSourceSettings settings = {});
  // A copy has the settings, not the voices.
  AudioSource(const AudioSource& other);

  ClipRef clip;
  bool loop;  // read by the next Play()
  bool playOnEnable;

  float volume() const { return volume_; }
  void SetVolume(float volume);  // applies to what plays now
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts `clip` from its beginning (restarting it if it plays). False, and nothing plays,
  // when the source is inactive or has no clip.
  bool Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays `clip` once at volume() * `volumeScale`, over whatever already plays.
  bool PlayOneShot(const ClipRef& clip, float volumeScale = 1);

  // Whether the clip started by Play() or any one-shot is still sounding.
  bool isPlaying() const;
  bool clipPlaying() const;  // the clip of Play() only
  int oneShotsPlaying() const;

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  AudioBackend* Backend() const;
  float Effective(float scale) const { return mute_ ? 0.f : volume_ * scale; }
  float volume_;
  bool mute_;
  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
