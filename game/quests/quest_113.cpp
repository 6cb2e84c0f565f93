// Quest 113: a student has thought so hard that smoke pours from his head. Each tap on the head
// pats him and his face calms a step; the fifth pat clears the smoke and wins.
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/core/game_random.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// A countdown of five drives the face, the bounce and the win. Build lays out the scene, fills in
// the controller's faces and references, and binds the head's click to ClickSmoke, where each
// later change starts. Head and smoke are separate entities, so the last pat can switch the smoke
// off while the calm face stays in view. The countdown and the list of faces have to agree in
// length and order, because the number of pats left picks the face.
class Q113Controller : public engine::Component {
 public:
  // The faces after each pat, calmest first: pat k of five shows element 5 - k.
  std::vector<engine::Sprite> HeadSmokeSprite;
  engine::Ref<engine::Entity> HeadSmoke;  // the head, with its sprite renderer
  engine::Ref<engine::Entity> Smoke;

  // Bound to the click event of the head.
  void ClickSmoke() {
    // Pats after the fifth stop here, so the win is reported once and the index below never turns
    // negative.
    if (_count <= 0) return;
    // Worked out before the count drops: the first pat has _count 5 and shows element 4, the fifth
    // has _count 1 and shows element 0.
    int shown = _count - 1;
    auto* face = HeadSmoke ? HeadSmoke->Get<engine::SpriteRenderer>() : nullptr;
    // With too short a list the face stays as it was, but the pat still counts.
    if (face && shown < static_cast<int>(HeadSmokeSprite.size()))
      face->sprite = HeadSmokeSprite[shown];
    if (HeadSmoke) BounceRight(*HeadSmoke);
    if (--_count > 0) return;
    if (Smoke) Smoke->SetActive(false);
    WinAt({0, 0, 0});
  }

 private:
  // Matches the five faces pushed in Build. A larger start would leave the first pats without a
  // new face; a smaller one would skip the hottest faces.
  int _count = 5;  // pats still needed
};

namespace {

constexpr engine::Vec2 kHeadAt{0, -0.3f};
constexpr float kHeadHeight = 1.8f;
constexpr float kDeskY = -3.0f;

void AddStudent(engine::World& world) {
  auto& shirt = world.Create({.name = "Shirt", .position = {kHeadAt.x, kHeadAt.y - 1.75f, 0}});
  shirt.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({2.2f, 1.6f}, 0.6f,
                                            {.fill = engine::Color::Hex(0x4FA3E0),
                                             .outline = engine::Color::Hex(0x2F76AD),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 1});
  auto& desk = world.Create({.name = "Desk", .position = {0, kDeskY, 0}});
  desk.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({6.4f, 0.45f}, 0.12f, {.fill = engine::Color::Hex(0xB07A45)}),
      .sortingOrder = 3});
  AddGroundShadow(AddEmoji(world, "Books", "📚", {-2.1f, kDeskY + 0.7f}, 1.1f, 4));
  AddGroundShadow(AddEmoji(world, "Notes", "📝", {1.9f, kDeskY + 0.55f}, 0.8f, 4));
  AddEmoji(world, "Clock", "🕰️", {2.4f, 2.2f}, 0.9f, 0);
}

engine::Entity& AddSmoke(engine::World& world) {
  // The offset of 0.9 is half of kHeadHeight, which puts the source at the top of the head.
  auto& smoke = world.Create({.name = "Smoke", .position = {kHeadAt.x, kHeadAt.y + 0.9f, 0}});
  // At 9 particles a second living at most 1.9 seconds, about 17 exist at once, well under the cap
  // of 40.
  smoke.Add<engine::ParticleEmitter>(engine::ParticleEmitterSettings{
      .sprite = engine::Sprite::Circle(0.5f),
      .rate = 9,
      .lifetime = {1.4f, 1.9f},
      .speed = {0.6f, 1.0f},
      .angle = {70, 110},
      .gravity = {0, 0.3f},
      .size = {0.35f, 0.55f},
      .endSize = 2.4f,
      .colors = {engine::Color::Hex(0x9AA0A6, 0.8f), engine::Color::Hex(0xC3C7CC, 0.8f)},
      .fadeFrom = 0.4f,
      .maxParticles = 40,
      .seed = GameRandom::Engine()(),
      .sortingOrder = 6});
  return smoke;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddStudent(world);
  auto& head = AddEmoji(world, "HeadSmoke", "🤯", kHeadAt, kHeadHeight, 2);
  head.Add<engine::BoxCollider>();
  AddIdleMotion(head, {.kind = engine::IdleKind::Breathe});
  auto& quest = world.Create("Q113Controller").Add<Q113Controller>();
  // The starting face is not in this list, so it is gone after the first pat. Using the head's own
  // height keeps the size steady when faces change.
  for (const char* face : {"😌", "🙂", "😮‍💨", "😓", "🥵"})
    quest.HeadSmokeSprite.push_back(engine::Sprite::Emoji(face, kHeadHeight));
  quest.HeadSmoke = &head;
  quest.Smoke = &AddSmoke(world);
  head.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickSmoke(); });
}

const engine::RegisterScene kScene("scenes/Quest 113", Build);

}  // namespace
}  // namespace game
