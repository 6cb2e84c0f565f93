/*
 * Keeps a list of voices and decides from the clock alone whether each still sounds; ended voices
 * stay listed, though Playing leaves them out, until Update erases them.
 */
#include "engine/audio/silent_backend.hpp"

#include <algorithm>

namespace engine {

VoiceId SilentBackend::Play(const ClipRef& clip, float volume, bool loop) {
  // A null or empty clip adds no voice and returns 0.
  if (!clip || clip->frames() == 0) return 0;
  voices_.push_back({NewVoiceId(), clip, volume, loop, now_()});
  return voices_.back().id;
}

void SilentBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SilentBackend::SetVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = volume;
}

bool SilentBackend::Sounding(const Voice& v) const {
  // A looping voice goes on until stopped; the 1e-9 s margin ends a clip on time despite rounding
  // in the subtraction.
  return v.loop || now_() - v.started < v.clip->length() - 1e-9;
}

bool SilentBackend::IsPlaying(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return Sounding(v);
  return false;
}

std::vector<VoiceInfo> SilentBackend::Playing() const {
  std::vector<VoiceInfo> out;
  for (const Voice& v : voices_)
    if (Sounding(v)) out.push_back({v.id, v.clip->name(), v.volume, v.loop, now_() - v.started});
  return out;
}

void SilentBackend::Update() {
  std::erase_if(voices_, [this](const Voice& v) { return !Sounding(v); });
}

}  // namespace engine
