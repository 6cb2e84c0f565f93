#pragma once
// A backend without a device (headless runs, tests): nothing is heard, but it keeps what is
// playing and ends each voice when its clip's length has passed on the given clock.
#include <functional>

#include "engine/audio/backend.hpp"

namespace engine {

class SilentBackend : public AudioBackend {
 public:
  // `now` gives the current time in seconds.
  explicit SilentBackend(std::function<double()> now) : now_(std::move(now)) {}
  const char* name() const override { return "silent"; }
  VoiceId Play(const ClipRef& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void StopAll() override { voices_.clear(); }
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  std::vector<VoiceInfo> Playing() const override;
  void Update() override;

 private:
  struct Voice {
    VoiceId id;
    ClipRef clip;
    float volume;
    bool loop;
    double started;
  };
  bool Sounding(const Voice& v) const;
  std::function<double()> now_;
  std::vector<Voice> voices_;
};

}  // namespace engine
