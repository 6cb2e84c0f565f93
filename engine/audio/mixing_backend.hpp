#pragma once
// A backend that plays into the game's own mix (see Mixer) and hands it out on request: the
// device backend pulls it for the sound card, and tests render it to hear what a player hears.
#include "engine/audio/backend.hpp"
#include "engine/audio/mixer.hpp"

namespace engine {

class MixingBackend : public AudioBackend {
 public:
  explicit MixingBackend(MixerSettings settings = {}) : mixer_(settings) {}
  const char* name() const override { return "mix"; }
  VoiceId Play(const ClipRef& clip, float volume, bool loop) override {
    return mixer_.Play(clip, volume, loop);
  }
  void Stop(VoiceId voice) override { mixer_.Stop(voice); }
  void StopAll() override { mixer_.StopAll(); }
  void SetVolume(VoiceId voice, float volume) override { mixer_.SetVolume(voice, volume); }
  bool IsPlaying(VoiceId voice) const override { return mixer_.IsPlaying(voice); }
  std::vector<VoiceInfo> Playing() const override { return mixer_.Playing(); }

  // The next `frames` frames of the mix, interleaved stereo.
  void Render(int16_t* out, size_t frames) { mixer_.Render(out, frames); }
  const Mixer& mixer() const { return mixer_; }

 private:
  Mixer mixer_;
};

}  // namespace engine
