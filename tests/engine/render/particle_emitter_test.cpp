/*
 * Runs emitters through simulated time and checks them in two ways: by their live count and state,
 * and by the pixels their particles leave in a rendered frame. Each test builds its own world,
 * adds an emitter with fixed or narrow ranges where the outcome must be predictable, advances the
 * clock, and only then reads. Tests that look at pixels must render again after each advance,
 * because the reads use the last frame drawn.
 */
#include "engine/render/particle_emitter.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/engine/anim/anim_test_support.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace {
using animtest::Advance;
using engine::ParticleEmitter;
using engine::ParticleEmitterSettings;

ParticleEmitter& AddEmitter(engine::World& world, ParticleEmitterSettings s, engine::Vec3 at = {}) {
  return world.Create({.name = "Emitter", .position = at}).Add<ParticleEmitter>(std::move(s));
}

TEST(ParticleEmitter, ABurstFillsAtMostItsPoolAfterItsDelayAndEveryParticleDiesOnTime) {
  engine::World world;
  // The burst asks for 300 but the pool holds 250, so 250 is the most that can be alive.
  auto& e = AddEmitter(world,
                       {.burst = 300, .delay = 0.2, .lifetime = {0.5f, 1.0f}, .maxParticles = 250});
  world.Frame(1.0 / 60);
  EXPECT_EQ(e.liveCount(), 0) << "launched before its delay";
  Advance(world, 0.2);
  EXPECT_EQ(e.liveCount(), 250);
  EXPECT_FALSE(e.finished());
  // The particles are now about 0.6 s old and live 0.5 to 1 s, so some have died and some have
  // not. The next 0.45 s takes the age past 1 s, when none can be left.
  Advance(world, 0.6);
  EXPECT_GT(e.liveCount(), 0);
  EXPECT_LT(e.liveCount(), 250);
  Advance(world, 0.45);
  EXPECT_EQ(e.liveCount(), 0);
  EXPECT_TRUE(e.finished());
}

TEST(ParticleEmitter, ARateLaunchesSteadilyForItsDurationAndReusesDeadParticles) {
  engine::World world;
  // Two seconds at 100 a second make 200 launches from a pool of 40, which works only if dead
  // particles' places are used again. About 100 x 0.3 = 30 are alive at a time, so the pool itself
  // is never the limit.
  auto& e =
      AddEmitter(world, {.rate = 100, .duration = 2, .lifetime = {0.3f, 0.3f}, .maxParticles = 40});
  Advance(world, 1);
  EXPECT_NEAR(e.liveCount(), 30, 2) << "100 a second living 0.3 s";
  EXPECT_TRUE(e.emitting());
  Advance(world, 1.1);
  EXPECT_FALSE(e.emitting());
  // Emission has ended, but the emitter is finished only once its last particles, living 0.3 s,
  // are gone too.
  Advance(world, 0.4);
  EXPECT_TRUE(e.finished());
  e.Play();
  Advance(world, 0.5);
  EXPECT_GT(e.liveCount(), 20) << "a played-again emitter did not find its pool";
}

// One red particle launched straight up at 5 units/s under gravity 10: after 0.5 s it is at the
// top of its flight, 1.25 units up; after 1 s back where it started.
TEST(ParticleEmitter, ParticlesFlyUnderGravityInWorldSpaceAndAreDrawnInTheirColour) {
  rendertest::Scene s(720, 1280, rendertest::kBlue);
  auto& e = AddEmitter(s.world, {.sprite = engine::Sprite::Rect({0.3f, 0.3f}),
                                 .burst = 1,
                                 .lifetime = {5, 5},
                                 .speed = {5, 5},
                                 .angle = {90, 90},
                                 .gravity = {0, -10},
                                 .size = {0.3f, 0.3f},
                                 .colors = {rendertest::kRed}});
  // A frame of no length launches the burst while the emitter is still at the origin. Without it
  // the particle would start from x = 2, where the emitter is moved next.
  s.world.Frame(0);
  e.transform().localPosition = {2, 0, 0};  // the particle stays where it was launched
  Advance(s.world, 0.5);
  s.Render();
  EXPECT_TRUE(rendertest::Near(s.At({0, 1.25f}), {255, 0, 0, 255}, 40)) << s.At({0, 1.25f});
  EXPECT_TRUE(rendertest::Near(s.At({0, 0}), {0, 0, 255, 255})) << s.At({0, 0});
  Advance(s.world, 0.5);
  s.Render();
  EXPECT_TRUE(rendertest::Near(s.At({0, 0}), {255, 0, 0, 255}, 40)) << s.At({0, 0});
}

TEST(ParticleEmitter, TheSameSeedDrawsTheSameBurstAndAnotherSeedAnother) {
  auto frame = [](uint64_t seed) {
    rendertest::Scene s(180, 320, rendertest::kBlue);
    AddEmitter(s.world, {.burst = 60,
                         .speed = {1, 4},
                         .spin = {-200, 200},
                         .size = {0.1f, 0.4f},
                         .colors = {rendertest::kRed, rendertest::kGreen},
                         .seed = seed});
    Advance(s.world, 0.3);
    SDL_Surface* f = s.Render();
    const auto* bytes = static_cast<const unsigned char*>(f->pixels);
    // The pixels are copied out because the scene that drew them ends with this call.
    return std::vector<unsigned char>(bytes, bytes + f->pitch * f->h);
  };
  // Whole frames are compared, so place, turn, size and colour must all repeat for one seed.
  EXPECT_EQ(frame(7), frame(7));
  EXPECT_NE(frame(7), frame(8));
}

// A round particle is a smooth circle of its size in its faded colour, however it spins: full
// colour inside its radius, the ground just outside.
TEST(ParticleEmitter, RoundParticlesAreCirclesOfTheirSize) {
  for (float spin : {0.0f, 333.0f}) {
    SCOPED_TRACE(spin);
    rendertest::Scene s(720, 1280, rendertest::kBlue);
    // Size 2 makes a circle of radius 1, whatever the sprite's own radius of 0.5. With no speed or
    // gravity it stays at the origin, and a spin of 333 degrees a second turns it by about 100 in
    // 0.3 s.
    AddEmitter(s.world, {.sprite = engine::Sprite::Circle(0.5f),
                         .burst = 1,
                         .lifetime = {10, 10},
                         .speed = {0, 0},
                         .gravity = {0, 0},
                         .spin = {spin, spin},
                         .size = {2, 2},
                         .colors = {rendertest::kRed}});
    Advance(s.world, 0.3);
    s.Render();
    // The diagonal points are chosen by distance: (0.66, 0.66) is 0.93 from the centre, and (0.74,
    // -0.74) below is 1.05.
    for (engine::Vec2 inside : {engine::Vec2{0.95f, 0}, {0, -0.95f}, {0.66f, 0.66f}})
      EXPECT_TRUE(rendertest::Near(s.At(inside), {255, 0, 0, 255}, 12)) << s.At(inside);
    for (engine::Vec2 outside : {engine::Vec2{1.05f, 0}, {0, 1.05f}, {0.74f, -0.74f}})
      EXPECT_TRUE(rendertest::Near(s.At(outside), {0, 0, 255, 255}, 12)) << s.At(outside);
  }
}

}  // namespace
