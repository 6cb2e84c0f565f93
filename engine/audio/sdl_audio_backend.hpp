#pragma once
// The sound card through SDL: the game's mix (see MixingBackend) is pulled by SDL's audio thread
// in 16-bit stereo at 44.1 kHz; SDL converts it to whatever the device takes.
#include <cstdint>
#include <string>

#include "engine/audio/mixing_backend.hpp"

namespace engine {

class SdlAudioBackend : public MixingBackend {
 public:
  // Opens the default output device; when that fails ok() is false and error() says why. The
  // audio subsystem stays up until this object goes even then: quitting it waits for SDL's
  // device-watching thread (up to a few hundred milliseconds), which must not hold a frame.
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool ok() const { return device_ != 0; }
  const std::string& error() const { return error_; }
  const char* name() const override { return "sdl_audio"; }

 private:
  static void Fill(void* self, uint8_t* stream, int bytes);
  uint32_t device_ = 0;
  bool subsystem_ = false;
  std::string error_;
};

}  // namespace engine
