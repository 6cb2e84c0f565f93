/*
 * Simulates a pool of particles and draws them as one batch of textured triangles, apart from
 * plain circles. The first live_ entries of pool_ are the living ones, packed without gaps, and
 * launching, ageing and drawing rely on this. Play arms the wait; Step carries the emitter from
 * waiting to emitting, launches what has come due and switches emitting off at the end. Draw reads
 * the state Step left and changes no particle.
 */
#include "engine/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"

namespace engine {
namespace {

constexpr int kImagePixels = 32;  // one small image serves every particle, stretched

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleEmitterSettings s)
    : settings(std::move(s)), random_(settings.seed) {
  sortingOrder = settings.sortingOrder;
  pool_.resize(static_cast<size_t>(std::max(settings.maxParticles, 0)));
}

void ParticleEmitter::OnStart() {
  if (settings.playOnStart) Play();
}

void ParticleEmitter::Play() {
  waiting_ = true;
  emitting_ = false;
  waited_ = emitted_ = owed_ = 0;
  // Without a delay the burst goes out now instead of at the next update.
  if (settings.delay <= 0) Step(0);
}

void ParticleEmitter::Stop() { emitting_ = waiting_ = false; }

float ParticleEmitter::Draw(Spread s) {
  if (s.max <= s.min) return s.min;
  return std::uniform_real_distribution<float>(s.min, s.max)(random_);
}

void ParticleEmitter::Burst(int count) {
  for (int i = 0; i < count; ++i) Launch();
}

void ParticleEmitter::Launch() {
  // A full pool drops the launch; Step still takes it off owed_, so it is not made up later.
  if (live_ >= static_cast<int>(pool_.size())) return;
  Particle& p = pool_[static_cast<size_t>(live_++)];
  float direction = Draw(settings.angle) * kDeg2Rad;
  float speed = Draw(settings.speed);
  p.position = transform().position().xy();
  p.velocity = Vec2{std::cos(direction), std::sin(direction)} * speed;
  p.angle = Draw({0, 360});
  p.spin = Draw(settings.spin);
  p.size = Draw(settings.size);
  p.life = std::max(Draw(settings.lifetime), 1e-3f);
  p.age = 0;
  p.flutter = Draw(settings.flutter);
  const auto& colors = settings.colors;
  p.color = colors.empty()
                ? Color{1, 1, 1, 1}
                : colors[std::uniform_int_distribution<size_t>(0, colors.size() - 1)(random_)];
}

void ParticleEmitter::Step(double seconds) {
  auto dt = static_cast<float>(seconds);
  // Exponential decay loses the same share of speed however the time is cut into steps; a drag of
  // 1 keeps about 0.37 of it after one second.
  float keep = settings.drag > 0 ? std::exp(-settings.drag * dt) : 1;
  // The index stays put when a particle dies, because the one moved into its slot has yet to be
  // stepped.
  for (int i = 0; i < live_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.life) {
      p = pool_[static_cast<size_t>(--live_)];  // the last one takes its place
      continue;
    }
    p.velocity = (p.velocity + settings.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    ++i;
  }
  if (waiting_) {
    waited_ += seconds;
    if (waited_ + 1e-9 < settings.delay) return;
    waiting_ = false;
    emitting_ = true;
    Burst(settings.burst);
    // With a delay of 0.5 and 0.53 waited, 0.03 seconds count towards the rate.
    seconds = waited_ - settings.delay;  // the part of this step after the delay
  }
  if (!emitting_) return;
  emitted_ += seconds;
  // The fraction carries over: a rate of 30 with steps of 1/60 owes half a particle each time, so
  // one leaves every second step.
  owed_ += settings.rate * seconds;
  for (; owed_ >= 1; owed_ -= 1) Launch();
  if (settings.duration > 0 && emitted_ >= settings.duration) emitting_ = false;
  if (settings.rate <= 0 && settings.duration <= 0) emitting_ = false;  // a burst only
}

void ParticleEmitter::OnUpdate() { Step(world().clock.delta); }

void ParticleEmitter::Draw(RenderContext& context) {
  if (live_ == 0) return;
  Bounds box = settings.sprite.bounds();
  float longest = std::max(box.size.x, box.size.y);
  if (box.empty() || longest <= 0) return;
  // The longer side gets 32 pixels: a sprite of 0.2 by 0.1 becomes an image of 32 by 16.
  int w = std::max(1, static_cast<int>(std::lround(kImagePixels * box.size.x / longest)));
  int h = std::max(1, static_cast<int>(std::lround(kImagePixels * box.size.y / longest)));
  SDL_Surface* image = settings.sprite.Image(w, h);
  if (!image) return;
  Vec2 shape = box.size / longest;
  // Round particles that do not flutter are drawn as circles, smooth at any size; a turn
  // changes nothing of them.
  auto flat = settings.sprite.flatShape();
  bool round = flat && flat->ellipse && box.size.x == box.size.y;
  vertices_.clear();
  for (int i = 0; i < live_; ++i) {
    const Particle& p = pool_[static_cast<size_t>(i)];
    float t = p.age / p.life;
    float size = p.size * Lerp(1, settings.endSize, t);
    // With fadeFrom at 0.7 and t at 0.85 half the alpha is left. A fadeFrom of 1 takes the first
    // branch throughout life, so nothing is divided by zero.
    float fade = t <= settings.fadeFrom ? 1 : 1 - (t - settings.fadeFrom) / (1 - settings.fadeFrom);
    Color c = p.color.WithAlpha(p.color.a * Clamp(fade, 0, 1));
    if (round && p.flutter <= 0 &&
        context.FillShape(Mat4::Translate({p.position.x, p.position.y, 0}), {{}, {size, size}},
                          *flat, c))
      continue;
    float width = p.flutter > 0 ? std::cos(p.age * p.flutter * kPi) : 1;
    Vec2 half{shape.x * size * 0.5f * width, shape.y * size * 0.5f};
    float a = p.angle * kDeg2Rad;
    Vec2 right = Vec2{std::cos(a), std::sin(a)} * half.x;
    Vec2 up = Vec2{-std::sin(a), std::cos(a)} * half.y;
    Vec2 tl = p.position - right + up, tr = p.position + right + up;
    Vec2 bl = p.position - right - up, br = p.position + right - up;
    vertices_.insert(vertices_.end(), {{tl, {0, 0}, c},
                                       {tr, {1, 0}, c},
                                       {br, {1, 1}, c},
                                       {tl, {0, 0}, c},
                                       {br, {1, 1}, c},
                                       {bl, {0, 1}, c}});
  }
  if (!vertices_.empty()) context.DrawImageTriangles(image, vertices_);
}

}  // namespace engine
