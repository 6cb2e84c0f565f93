/*
 * Holds PCM samples that are given up front or rendered once on demand, and writes them out as
 * WAV. Whichever thread first calls samples() runs the renderer while others wait on the same
 * once_flag; RenderInBackground only arranges for a worker thread to make that call. The frame
 * count is fixed at construction, so the length is known before any sample exists.
 */
#include "engine/audio/clip.hpp"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <thread>

#include "engine/core/log.hpp"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      frames_(samples.size() / size_t(channels)),
      samples_(std::move(samples)) {
  // Uses up the flag, so that samples() never calls render_, which is empty in a clip built this
  // way.
  std::call_once(rendered_, [] {});
  ready_ = true;
}

AudioClip::AudioClip(std::string name, int channels, size_t frames, Renderer render)
    : name_(std::move(name)), channels_(channels), frames_(frames), render_(std::move(render)) {}

const std::vector<int16_t>& AudioClip::samples() const {
  std::call_once(rendered_, [this] {
    samples_ = render_();
    // Forces the size promised at construction: a short render is padded with silence and a long
    // one cut, so readers may index by frames().
    samples_.resize(frames_ * size_t(channels_), 0);
    render_ = nullptr;
    // Set once the samples are in place; the release pairs with the acquire in ready(), so a
    // thread that sees true also sees the samples.
    ready_.store(true, std::memory_order_release);
  });
  return samples_;
}

namespace {
// One thread that renders queued clips; it stops (after the clip in hand) when the process ends.
class SoundWorker {
 public:
  static SoundWorker& Shared() {
    static SoundWorker worker;
    return worker;
  }
  ~SoundWorker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  void Add(ClipRef clip) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    queue_.push_back(std::move(clip));
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      ClipRef clip;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        clip = std::move(queue_.front());
        queue_.pop_front();
      }
      // Rendered outside the lock, so Add() never waits for a clip being made; a clip queued twice
      // costs nothing the second time.
      clip->samples();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<ClipRef> queue_;
  bool stop_ = false;
  std::thread thread_;
};
}  // namespace

void RenderInBackground(const ClipRef& clip) {
  if (clip && !clip->ready()) SoundWorker::Shared().Add(clip);
}

int AudioClip::Peak() const {
  int peak = 0;
  for (int16_t s : samples()) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

ClipRef MakeSilentClip(std::string name, double seconds, int channels) {
  size_t count = size_t(seconds * AudioClip::kSampleRate) * size_t(channels);
  return std::make_shared<AudioClip>(std::move(name), channels, std::vector<int16_t>(count, 0));
}

namespace {
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
}
}  // namespace

bool SaveWav(const AudioClip& clip, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    Log::Error("SaveWav: cannot write " + path.string());
    return false;
  }
  const uint32_t dataBytes = uint32_t(clip.samples().size() * 2);
  const uint32_t blockAlign = uint32_t(clip.channels() * 2);
  out.write("RIFF", 4);
  // 36 counts the header after this field: 8 for "WAVEfmt ", 4 + 16 for the format chunk, 8 for
  // the data tag and size. A 0.1 s mono clip has 8820 data bytes and writes 8856.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);  // format chunk size
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, uint32_t(clip.channels()), 2);
  PutLittleEndian(out, AudioClip::kSampleRate, 4);
  PutLittleEndian(out, AudioClip::kSampleRate * blockAlign, 4);
  PutLittleEndian(out, blockAlign, 2);
  PutLittleEndian(out, 16, 2);  // bits per sample
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (int16_t s : clip.samples()) PutLittleEndian(out, uint16_t(s), 2);
  // Flushed before the check, so that a failure on the last buffered bytes is seen too.
  out.flush();
  if (!out) {
    Log::Error("SaveWav: writing " + path.string() + " failed");
    return false;
  }
  return true;
}

}  // namespace engine
