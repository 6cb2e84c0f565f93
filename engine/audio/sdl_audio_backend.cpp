#include "engine/audio/sdl_audio_backend.hpp"

#include <SDL.h>

namespace engine {

SdlAudioBackend::SdlAudioBackend() : MixingBackend({.renderInBackground = true}) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = Mixer::kChannels;
  want.samples = 1024;  // about 23 ms a buffer
  want.callback = &SdlAudioBackend::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts for the device
  if (device_ == 0) {
    error_ = SDL_GetError();  // the subsystem is quit with this object, not now (see header)
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave Fill
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Fill(void* self, uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  backend->Render(reinterpret_cast<int16_t*>(stream),
                  size_t(bytes) / (sizeof(int16_t) * Mixer::kChannels));
}

}  // namespace engine
