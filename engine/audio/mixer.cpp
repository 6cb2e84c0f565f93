/*
 * Sums voices into limited 16-bit stereo. Play, Stop and SetVolume only edit entries of voices_
 * under the mutex; Render, under the same mutex, advances each one, moves its gain toward its
 * target and drops it once it has ended. A stopped voice thus stays in the list until its fade is
 * over, while IsPlaying and Playing already leave it out.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// With 0.02 s the step is 1/882 a frame, so a fade from full volume takes 882 frames and one from
// half takes 441. The floor of one frame keeps a zero glide from dividing by zero.
Mixer::Mixer(MixerSettings settings)
    : settings_(settings),
      glideStep_(float(1 / std::max(1.0, settings.glideSeconds * AudioClip::kSampleRate))) {}

VoiceId Mixer::Play(const ClipRef& clip, float volume, bool loop) {
  if (!clip || clip->frames() == 0) return 0;
  const std::vector<int16_t>* samples = nullptr;  // never rendered on the device's thread
  if (settings_.renderInBackground && !clip->ready())
    RenderInBackground(clip);
  else
    samples = &clip->samples();
  float v = std::clamp(volume, 0.f, 1.f);
  VoiceId id = NewVoiceId();
  // Taken only now: making the samples above may be slow, and Render() needs this mutex to fill
  // the device's buffer.
  std::lock_guard lock(mutex_);
  // A loop begins inside its own wrapped tail, so it fades in; one-shots start on their attack.
  voices_.push_back({.id = id,
                     .clip = clip,
                     .samples = samples,
                     .loop = loop,
                     .gain = loop ? 0 : v,
                     .target = v});
  return id;
}

void Mixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice) v.stopping = true, v.target = 0;
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) v.stopping = true, v.target = 0;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice && !v.stopping) v.target = std::clamp(volume, 0.f, 1.f);
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

bool Mixer::Sounding(const Voice& v) const {
  return !v.stopping && (v.loop || v.frame < v.clip->frames());
}

bool Mixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v && Sounding(*v);
}

std::vector<VoiceInfo> Mixer::Playing() const {
  std::lock_guard lock(mutex_);
  std::vector<VoiceInfo> out;
  for (const Voice& v : voices_)
    if (Sounding(v))
      out.push_back(
          {v.id, v.clip->name(), v.target, v.loop, double(v.played) / AudioClip::kSampleRate});
  return out;
}

bool Mixer::MixVoice(Voice& v, std::vector<float>& mix, size_t frames) const {
  if (!v.samples) {
    // A voice stopped before its samples exist is dropped at once, having nothing to fade.
    if (!v.clip->ready()) return !v.stopping;  // silent until the worker is done
    v.samples = &v.clip->samples();
  }
  const size_t length = v.clip->frames();
  const int channels = v.clip->channels();
  const int16_t* in = v.samples->data();
  for (size_t i = 0; i < frames; ++i) {
    if (v.frame >= length) {
      if (!v.loop) return false;
      v.frame = 0;
    }
    // min and max land the gain exactly on the target, so this comparison ends the glide and a
    // stopping voice is seen to have reached 0.
    if (v.gain != v.target)
      v.gain = v.gain < v.target ? std::min(v.target, v.gain + glideStep_)
                                 : std::max(v.target, v.gain - glideStep_);
    else if (v.stopping)
      return false;  // faded out
    const int16_t* s = in + v.frame * size_t(channels);
    float left = s[0] / 32768.f, right = channels == 2 ? s[1] / 32768.f : left;
    mix[i * 2] += left * v.gain;
    mix[i * 2 + 1] += right * v.gain;
    ++v.frame;
    ++v.played;
  }
  return true;
}

float Mixer::Limit(float x) const {
  const float knee = settings_.limitFrom, a = std::fabs(x);
  if (a <= knee) return x;
  // With the knee at 0.8 an input of 1 gives 0.8 + 0.2 * tanh(1), about 0.952. The slope is 1 at
  // the knee, so the bend joins the straight part without a corner.
  float bent = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
  return std::copysign(std::min(bent, 32766.f / 32767), x);
}

void Mixer::Render(int16_t* out, size_t frames) {
  std::lock_guard lock(mutex_);
  mix_.assign(frames * kChannels, 0.f);
  std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, mix_, frames); });
  for (size_t i = 0; i < mix_.size(); ++i)
    out[i] = int16_t(std::lround(Limit(mix_[i] * settings_.headroom) * 32767));
}

}  // namespace engine
