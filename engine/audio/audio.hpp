#pragma once
// The audio service: owns the backend chosen at start (the sound card through SDL, or the
// silent backend for headless runs, worlds without a platform, and when no device opens) and
// the game's clips. With a window the sound card is opened on a worker thread, so that opening
// it never holds up the first frames; the first call that needs the backend (the first sound)
// waits for the open to finish. No sound is ever asked before the backend is chosen.
#include <future>
#include <memory>

#include "engine/audio/backend.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/core/module.hpp"

namespace engine {

class SdlAudioBackend;

class Audio : public Module {
 public:
  explicit Audio(World& world);
  ~Audio() override;

  // Both wait for the sound card's open if it is still running.
  AudioBackend& backend() {
    Choose();
    return *backend_;
  }
  bool silent() {
    Choose();
    return silent_;
  }
  // Replaces the backend (tests, or a device chosen later); everything playing stops.
  void UseBackend(std::unique_ptr<AudioBackend> backend, bool silent);

  // The clips of <assets>/sounds, shared by every world of the process, made on first use.
  static ClipLibrary& Clips();

  // Takes the sound card once its open has finished; never waits for it.
  void BeginFrame(World&) override;

 private:
  // Settles on the opened device or, when it failed, the silent backend; waits for the open.
  void Choose();

  std::future<std::unique_ptr<SdlAudioBackend>> opening_;  // valid until Choose()
  std::unique_ptr<AudioBackend> silentBackend_;            // the fallback, while opening
  std::unique_ptr<AudioBackend> backend_;
  // A device not in use (it failed, or was never asked for): closed with the module, not during
  // start-up.
  std::unique_ptr<AudioBackend> failedDevice_;
  bool silent_ = true;
};

}  // namespace engine
