#pragma once
// The audio device through SDL_mixer. Every voice gets a mixer channel of its own (more are
// allocated when all are busy); looping voices repeat on their channel until stopped.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/backend.hpp"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  // Opens the default output device; when that fails ok() is false and error() says why.
  SdlMixerBackend();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  bool ok() const { return open_; }
  const std::string& error() const { return error_; }
  int channelCount() const { return int(channelVoice_.size()); }

  const char* name() const override { return "sdl_mixer"; }
  VoiceId Play(const ClipRef& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  std::vector<VoiceInfo> Playing() const override;
  void Update() override;

 private:
  struct Chunk {
    ClipRef clip;
    std::vector<uint8_t> data;  // in the device's format; the mixer reads it while playing
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int channel;
    ClipRef clip;
    float volume;
    bool loop;
    uint64_t startedMs;
  };
  Mix_Chunk* ChunkFor(const ClipRef& clip);
  int FreeChannel();
  void FreeChunks(bool all);

  bool open_ = false;
  std::string error_;
  int rate_ = 0, channels_ = 0;
  uint16_t format_ = 0;
  std::map<const AudioClip*, Chunk> chunks_;
  std::vector<VoiceId> channelVoice_;  // the voice last started on each channel
  std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace engine
