/*
 * Celebrates a solved level with one short-lived object that carries two particle emitters and the
 * component that looks after them. The emitters' delay and the jingle's call both use kDelay, so
 * sight and sound start together. The component then checks the emitters on each update and
 * destroys the object when both have finished.
 */
#include "game/scenes/victory_burst.hpp"

#include "engine/core/world.hpp"
#include "engine/render/particle_emitter.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/game_random.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {
namespace {

using engine::Color;

constexpr int kSortingOrder = 600;  // over the marker (500)

// A fan centred on straight up (25 to 155 degrees) that gravity pulls back down. The longest-lived
// piece ends at 0.15 + 0.75 = 0.9 s; raise the delay or the lifetime and the burst runs closer to
// the popup. maxParticles equals the burst, so change the two together.
engine::ParticleEmitterSettings Confetti() {
  return {.sprite = engine::Sprite::RoundedRect({0.16f, 0.26f}, 0.04f, {.fill = Color{1, 1, 1, 1}}),
          .burst = 90,
          .delay = VictoryBurst::kDelay,
          .lifetime = {0.5f, 0.75f},
          .speed = {6.0f, 12.5f},
          .angle = {25, 155},
          .gravity = {0, -11},
          .drag = 1.8f,
          .spin = {-540, 540},
          .size = {0.2f, 0.32f},
          .flutter = {1.5f, 4.0f},
          .colors = {Color::Hex(0x2EC4B6), Color::Hex(0xFF9F1C), Color::Hex(0xFF5A5F),
                     Color::Hex(0xFFD23F), Color::Hex(0x8E7DFF), Color::Hex(0x6BCB77)},
          .fadeFrom = 0.75f,
          .maxParticles = 90,
          .seed = GameRandom::Engine()(),
          .sortingOrder = kSortingOrder};
}

// Thrown in all directions and sorted one above the confetti. The last star ends at 0.15 + 0.7 =
// 0.85 s. Like the confetti, it takes its seed from the game's shared random engine, so a spawn
// advances that engine.
engine::ParticleEmitterSettings Stars() {
  return {.sprite = engine::Sprite::Polygon(StarPoints(0.5f), {.fill = Color{1, 1, 1, 1}}),
          .burst = 16,
          .delay = VictoryBurst::kDelay,
          .lifetime = {0.45f, 0.7f},
          .speed = {3.5f, 7.5f},
          .angle = {0, 360},
          .gravity = {0, -2},
          .drag = 3,
          .spin = {-180, 180},
          .size = {0.28f, 0.5f},
          .endSize = 0.4f,
          .colors = {Color::Hex(0xFFD23F), Color::Hex(0xFFE98A), Color::Hex(0xFFFFFF)},
          .fadeFrom = 0.6f,
          .maxParticles = 16,
          .seed = GameRandom::Engine()(),
          .sortingOrder = kSortingOrder + 1};
}

}  // namespace

void VictoryBurst::OnStart() {
  Callable("Jingle", [] {
    // Looked up when the call fires, not when it is scheduled; without a sound manager the burst
    // is silent.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Victory_Jingle);
  });
  CallAfter("Jingle", kDelay);
}

void VictoryBurst::OnUpdate() {
  age_ += world().clock.delta;
  // The emitters are not asked before their bursts are due. After that, one unfinished emitter is
  // enough to keep the object.
  if (age_ <= kDelay) return;
  for (engine::ParticleEmitter* e : entity().GetAll<engine::ParticleEmitter>())
    if (!e->finished()) return;
  world().Destroy(entity());
}

engine::Entity& SpawnVictoryBurst(engine::World& world, engine::Vec3 at) {
  // Only x and y of `at` are used; z is fixed at -1.
  auto& burst = world.Create({.name = "VictoryBurst", .position = {at.x, at.y, -1}});
  burst.Add<engine::ParticleEmitter>(Confetti());
  burst.Add<engine::ParticleEmitter>(Stars());
  burst.Add<VictoryBurst>();
  return burst;
}

}  // namespace game
