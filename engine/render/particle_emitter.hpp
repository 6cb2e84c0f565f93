#pragma once
// Particles: many small copies of one sprite launched from their entity, moving under gravity
// and drag, spinning, changing size and colour over their life, all drawn in one call. The
// particles live in a pool of fixed size made once (no allocation while emitting); when it is
// full, new particles wait for old ones to die. Every random draw comes from the settings'
// seed, so a run with the same seed looks the same. Particles move on the game clock and stay
// in world space where they were launched, whatever the entity does afterwards.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/drawable.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

// A value drawn evenly from [min, max] for every particle.
struct Spread {
  float min = 0;
  float max = 0;
};

struct ParticleEmitterSettings {
  Sprite sprite = Sprite::Rect({0.2f, 0.2f});  // drawn white, tinted per particle
  float rate = 0;                              // particles per second while emitting
  int burst = 0;        // particles launched at once when emitting starts (and by Burst)
  double delay = 0;     // seconds before emitting starts
  double duration = 0;  // seconds of emitting at `rate`; 0 runs until Stop
  bool playOnStart = true;
  Spread lifetime{1, 1};    // seconds
  Spread speed{1, 2};       // units per second at launch
  Spread angle{0, 360};     // degrees of the launch direction, counter-clockwise from +x
  Vec2 gravity{0, -9.8f};   // units per second squared
  float drag = 0;           // per second: the share of the speed lost each second
  Spread spin{0, 0};        // degrees per second
  Spread size{0.2f, 0.2f};  // units at launch (the sprite's larger side)
  float endSize = 1;        // size at the end of life, as a share of the launch size
  // Flutter: the particle's width swings through zero this many times a second, as a paper
  // flake turning over in the air (0: none).
  Spread flutter{0, 0};
  std::vector<Color> colors{Color{1, 1, 1, 1}};  // each particle takes one at random
  float fadeFrom = 0.7f;  // share of life after which the alpha falls to zero
  int maxParticles = 1000;
  uint64_t seed = 1;
  int sortingOrder = 0;
};

class ParticleEmitter : public Copyable<ParticleEmitter, Drawable> {
 public:
  explicit ParticleEmitter(ParticleEmitterSettings s = {});
  ParticleEmitterSettings settings;

  void Play();  // starts emitting (after the delay) with a burst
  void Stop();  // stops emitting; particles in the air live on
  void Burst(int count);
  // Advances every particle by `seconds` (the emitter does this every frame by itself).
  void Step(double seconds);

  int liveCount() const { return live_; }
  bool emitting() const { return emitting_; }
  // Emitting is over and every particle has died.
  bool finished() const { return !emitting_ && !waiting_ && live_ == 0; }

  void OnStart() override;
  void OnUpdate() override;
  void Draw(RenderContext& context) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float angle, spin, size, life, age, flutter;
    Color color;
  };
  float Draw(Spread s);
  void Launch();

  std::vector<Particle> pool_;
  std::vector<ImageVertex> vertices_;
  std::mt19937_64 random_;
  int live_ = 0;
  bool emitting_ = false;
  bool waiting_ = false;  // Play was called and the delay has not passed
  double waited_ = 0;
  double emitted_ = 0;  // seconds of emitting so far
  double owed_ = 0;     // particles due at `rate` but not yet launched
};

}  // namespace engine
