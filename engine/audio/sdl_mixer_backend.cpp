/*
 * Plays clips on SDL_mixer channels. Play converts a clip to the device's format once, caches the
 * chunk, picks an idle channel and records the new voice both in voices_ and as the channel's
 * holder in channelVoice_. Channels are reused, so a voice counts as playing only while its
 * channel still names it and is sounding. Update has to run regularly: it forgets ended voices,
 * then frees chunks that are no longer needed.
 */
#include "engine/audio/sdl_mixer_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.hpp"

namespace engine {
namespace {
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;
// Rounds to SDL_mixer's 0..128 scale: 0.7 gives 89.6 + 0.5, cut to 90.
int MixerVolume(float v) { return int(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

SdlMixerBackend::SdlMixerBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    error_ = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // The device may not run exactly as asked; ChunkFor() converts to what is read here.
  Mix_QuerySpec(&rate_, &format_, &channels_);
  channelVoice_.assign(size_t(Mix_AllocateChannels(kInitialChannels)), 0);
  open_ = true;
}

SdlMixerBackend::~SdlMixerBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  FreeChunks(true);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const ClipRef& clip) {
  // The raw pointer works as a key because the entry holds the clip too: its address cannot be
  // reused while the entry lives.
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip->channels()), AudioClip::kSampleRate,
                        format_, Uint8(channels_), rate_) < 0) {
    Log::Error("audio: cannot convert '" + clip->name() + "': " + SDL_GetError());
    return nullptr;
  }
  Chunk c{clip, {}, nullptr};
  const auto& samples = clip->samples();
  const size_t bytes = samples.size() * sizeof(int16_t);
  // SDL converts in place, so the buffer needs room for the largest size on the way; mono to
  // stereo alone doubles the bytes.
  c.data.resize(bytes * size_t(std::max(1, cvt.len_mult)));
  std::memcpy(c.data.data(), samples.data(), bytes);
  if (cvt.needed) {
    cvt.buf = c.data.data();
    cvt.len = int(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Error("audio: cannot convert '" + clip->name() + "': " + SDL_GetError());
      return nullptr;
    }
    c.data.resize(size_t(cvt.len_cvt));
  }
  c.chunk = Mix_QuickLoad_RAW(c.data.data(), Uint32(c.data.size()));
  if (!c.chunk) {
    Log::Error("audio: cannot load '" + clip->name() + "': " + Mix_GetError());
    return nullptr;
  }
  // The chunk points into c.data instead of copying it. Moving the vector keeps its buffer, so the
  // pointer stays valid in the map.
  return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

int SdlMixerBackend::FreeChannel() {
  for (size_t i = 0; i < channelVoice_.size(); ++i)
    if (!Mix_Playing(int(i))) return int(i);
  if (channelVoice_.size() >= size_t(kMaxChannels)) return -1;
  size_t before = channelVoice_.size();
  int now = Mix_AllocateChannels(int(std::min<size_t>(before * 2, kMaxChannels)));
  channelVoice_.resize(size_t(now), 0);
  // The first new channel has the old count as its index: growing from 16 to 32 returns 16.
  return size_t(now) > before ? int(before) : -1;
}

VoiceId SdlMixerBackend::Play(const ClipRef& clip, float volume, bool loop) {
  if (!open_ || !clip || clip->frames() == 0) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  int channel = FreeChannel();
  if (channel < 0) {
    Log::Warning("audio: all " + std::to_string(kMaxChannels) + " channels busy; '" + clip->name() +
                 "' skipped");
    return 0;
  }
  // Set before the start, so the clip does not open at the level of the channel's last voice.
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Error("audio: cannot play '" + clip->name() + "': " + Mix_GetError());
    return 0;
  }
  VoiceId id = NewVoiceId();
  channelVoice_[size_t(channel)] = id;
  voices_[id] = Voice{channel, clip, volume, loop, SDL_GetTicks64()};
  return id;
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  int ch = it->second.channel;
  return channelVoice_[size_t(ch)] == voice && Mix_Playing(ch);
}

void SdlMixerBackend::Stop(VoiceId voice) {
  if (IsPlaying(voice)) Mix_HaltChannel(voices_[voice].channel);
  voices_.erase(voice);
}

void SdlMixerBackend::StopAll() {
  if (open_) Mix_HaltChannel(-1);
  voices_.clear();
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
  if (!IsPlaying(voice)) return;
  voices_[voice].volume = volume;
  Mix_Volume(voices_[voice].channel, MixerVolume(volume));
}

std::vector<VoiceInfo> SdlMixerBackend::Playing() const {
  std::vector<VoiceInfo> out;
  const uint64_t now = SDL_GetTicks64();
  for (auto& [id, v] : voices_)
    if (IsPlaying(id))
      out.push_back({id, v.clip->name(), v.volume, v.loop, double(now - v.startedMs) / 1000});
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.id < b.id; });
  return out;
}

void SdlMixerBackend::Update() {
  // Voices go first: each holds a reference to its clip, which would keep the use count in
  // FreeChunks() from falling to 1.
  std::erase_if(voices_, [this](auto& entry) { return !IsPlaying(entry.first); });
  FreeChunks(false);
}

// Drops converted chunks of clips that nobody else holds and that no channel plays.
void SdlMixerBackend::FreeChunks(bool all) {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool playing = std::any_of(voices_.begin(), voices_.end(),
                               [&](auto& v) { return v.second.clip.get() == it->first; });
    // A count of 1 is the cache's own reference. A clip still held elsewhere, by a source or a
    // library, keeps its converted data for the next Play().
    if (all || (!playing && it->second.clip.use_count() == 1)) {
      Mix_FreeChunk(it->second.chunk);  // halts any channel still playing it
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
