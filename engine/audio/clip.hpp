#pragma once
// A sound held in memory: 16-bit PCM at 44.1 kHz, mono or stereo.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  using Renderer = std::function<std::vector<int16_t>()>;

  AudioClip(std::string name, int channels, std::vector<int16_t> samples);
  // A clip whose samples are made on first use by `render`, which gives frames * channels
  // values (so a clip that is never heard, as in headless runs, costs nothing to make).
  AudioClip(std::string name, int channels, size_t frames, Renderer render);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }  // 1 or 2
  size_t frames() const { return frames_; }
  double length() const { return double(frames_) / kSampleRate; }  // seconds
  // Interleaved (left, right) samples, frames() * channels() of them; made now if they are not
  // yet (waiting for a render in progress on another thread).
  const std::vector<int16_t>& samples() const;
  // The samples are made: samples() returns at once. Safe from any thread.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Largest absolute sample value (0 .. 32768).
  int Peak() const;

 private:
  std::string name_;
  int channels_;
  size_t frames_;
  mutable Renderer render_;
  mutable std::vector<int16_t> samples_;
  mutable std::once_flag rendered_;
  mutable std::atomic<bool> ready_{false};
};

// Clips are shared: a source keeps the clip it plays alive.
using ClipRef = std::shared_ptr<const AudioClip>;

// Makes the samples of `clip` on the process's sound worker thread (one clip after another, in
// the order asked), so that no frame waits for a long clip such as the music; ready() tells
// when they are done. The worker keeps the clip alive until then.
void RenderInBackground(const ClipRef& clip);

// A clip of `seconds` of silence.
ClipRef MakeSilentClip(std::string name, double seconds = 0.1, int channels = 1);

// Writes a RIFF/WAVE file; false (and a log line) when the file cannot be written.
bool SaveWav(const AudioClip& clip, const std::filesystem::path& path);

}  // namespace engine
