#pragma once
// The game's mix: every playing voice summed into 16-bit stereo at 44.1 kHz, the one signal the
// speaker gets. Stops and volume changes glide instead of jumping (no clicks), the sum runs with
// headroom, and a soft limiter keeps any stack of voices under full scale. The device backend
// feeds it to the sound card; tests render it directly. Thread-safe: voices change on the main
// thread while the device renders on its own.
#include <mutex>
#include <vector>

#include "engine/audio/backend.hpp"

namespace engine {

struct MixerSettings {
  float headroom = 0.708f;     // gain of the sum: -3 dB
  double glideSeconds = 0.02;  // a stop fades out, a volume change glides, over this time
  float limitFrom = 0.8f;      // of full scale: above it the limiter bends the signal softly
  // A clip whose samples are not made yet is made on the sound worker (RenderInBackground) and
  // starts once they are, instead of being made by Play on the calling thread.
  bool renderInBackground = false;
};

class Mixer {
 public:
  static constexpr int kChannels = 2;  // the output is interleaved stereo

  explicit Mixer(MixerSettings settings = {});

  // Starts `clip` at `volume` (0..1); 0 when there is nothing to play. A loop fades in over the
  // glide. Renders the clip's samples on the calling thread if they are not made yet, or on the
  // sound worker with renderInBackground (the voice counts as playing meanwhile).
  VoiceId Play(const ClipRef& clip, float volume, bool loop);
  // Fades the voice out; from now on it no longer counts as playing.
  void Stop(VoiceId voice);
  void StopAll();
  void SetVolume(VoiceId voice, float volume);
  bool IsPlaying(VoiceId voice) const;
  std::vector<VoiceInfo> Playing() const;

  // Writes the next `frames` frames of the mix (frames * 2 samples) and advances every voice.
  void Render(int16_t* out, size_t frames);
  // The limiter's curve on one sample of the sum (full scale 1): the identity up to limitFrom,
  // then a smooth bend that never reaches 1.
  float Limit(float sample) const;

 private:
  struct Voice {
    VoiceId id;
    ClipRef clip;
    const std::vector<int16_t>* samples;  // null until the clip's samples are made
    bool loop;
    bool stopping = false;
    size_t frame = 0;   // next frame of the clip
    size_t played = 0;  // frames rendered since the start
    float gain;         // now
    float target;       // where the gain glides to
  };
  const Voice* Find(VoiceId voice) const;
  bool Sounding(const Voice& v) const;
  // Adds one voice into `mix` (frames * 2 floats); false once it has ended.
  bool MixVoice(Voice& v, std::vector<float>& mix, size_t frames) const;

  MixerSettings settings_;
  float glideStep_;  // gain change per frame while gliding
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<float> mix_;
};

}  // namespace engine
