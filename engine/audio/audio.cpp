#include "engine/audio/audio.hpp"

#include "engine/audio/asset_folder.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

Audio::Audio(World& world) {
  // The silent backend keeps time on the game clock but ignores its scale: a real device keeps
  // playing while the game is paused.
  auto silent = std::make_unique<SilentBackend>([&world] { return world.clock.unscaledTime; });
  if (!world.platform() || world.platform()->headless()) {
    backend_ = std::move(silent);
    return;
  }
  auto device = std::make_unique<SdlAudioBackend>();
  if (device->ok()) {
    backend_ = std::move(device);
    silent_ = false;
  } else {
    Log::Warning("audio: no sound device (" + device->error() + "); the game plays silently");
    backend_ = std::move(silent);
    failedDevice_ = std::move(device);
  }
}

Audio::~Audio() = default;

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend, bool silent) {
  backend_->StopAll();
  backend_ = std::move(backend);
  silent_ = silent;
}

ClipLibrary& Audio::Clips() {
  static ClipLibrary library(AssetsFolder() / "sounds");
  return library;
}

}  // namespace engine
