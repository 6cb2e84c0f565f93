#pragma once
// The audio service: owns the backend chosen at start (the sound card through SDL, or the
// silent backend for headless runs, worlds without a platform, and when no device opens) and
// the game's clips.
#include <memory>

#include "engine/audio/backend.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/core/module.hpp"

namespace engine {

class Audio : public Module {
 public:
  explicit Audio(World& world);
  ~Audio() override;

  AudioBackend& backend() { return *backend_; }
  bool silent() const { return silent_; }
  // Replaces the backend (tests, or a device chosen later); everything playing stops.
  void UseBackend(std::unique_ptr<AudioBackend> backend, bool silent);

  // The clips of <assets>/sounds, shared by every world of the process, made on first use.
  static ClipLibrary& Clips();

  void BeginFrame(World&) override { backend_->Update(); }

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::unique_ptr<AudioBackend> failedDevice_;  // closed with the module, not during start-up
  bool silent_ = true;
};

}  // namespace engine
