#pragma once
// Where clips are heard. The Audio module owns one backend; sources talk to it through voices.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/clip.hpp"

namespace engine {

// One playing clip. 0 is never a voice; ids are unique across backends of the process, so a
// source holding the id of a replaced backend never reaches someone else's voice.
using VoiceId = uint64_t;
inline VoiceId NewVoiceId() {
  static std::atomic<VoiceId> next{1};
  return next++;
}

struct VoiceInfo {
  VoiceId id = 0;
  std::string clip;
  float volume = 1;
  bool loop = false;
  double elapsed = 0;  // seconds since it started
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts `clip` at `volume` (0..1), looping forever when `loop`; 0 when it cannot play.
  virtual VoiceId Play(const ClipRef& clip, float volume, bool loop) = 0;
  // Stopping a voice that has ended is harmless.
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // The voices sounding now, oldest first.
  virtual std::vector<VoiceInfo> Playing() const = 0;
  // Once a frame: forgets voices that have ended.
  virtual void Update() {}
};

}  // namespace engine
