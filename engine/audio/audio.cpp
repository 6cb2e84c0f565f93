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
  silentBackend_ = std::move(silent);
  opening_ = std::async(std::launch::async, [] { return std::make_unique<SdlAudioBackend>(); });
}

Audio::~Audio() {
  // A device never asked for (no sound was played) is closed with the members, like a failed one.
  if (opening_.valid()) failedDevice_ = opening_.get();
}

void Audio::Choose() {
  if (!opening_.valid()) return;
  std::unique_ptr<SdlAudioBackend> device = opening_.get();
  if (device->ok()) {
    backend_ = std::move(device);
    silent_ = false;
  } else {
    Log::Warning("audio: no sound device (" + device->error() + "); the game plays silently");
    backend_ = std::move(silentBackend_);
    failedDevice_ = std::move(device);
  }
  silentBackend_.reset();
}

void Audio::BeginFrame(World&) {
  using namespace std::chrono_literals;
  if (opening_.valid() && opening_.wait_for(0s) != std::future_status::ready) return;
  Choose();
  backend_->Update();
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend, bool silent) {
  Choose();
  backend_->StopAll();
  backend_ = std::move(backend);
  silent_ = silent;
}

ClipLibrary& Audio::Clips() {
  static ClipLibrary library(AssetsFolder() / "sounds");
  return library;
}

}  // namespace engine
