// Quest 93: an ant on a tree stump, a cake on the ground far below it, and a twig that climbs
// from the stump to a spider. The two buttons (or the arrow keys) walk the ant; touching the
// spider puts it back at its start. Ants are too light to be hurt by a fall: walking off the stump
// towards the cake and landing on it wins.
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/platform_walker.hpp"
#include "game/core/constants.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the ant, which has a Body, a solid collider and a SpriteRenderer; its picture turns to face
// the way it walks.
class Q93AntController : public PlatformWalker {
 public:
  // The picture as drawn faces left, so facing right mirrors it.
  static constexpr bool kPictureFacesLeft = true;

  void OnStart() override {
    PlatformWalker::OnStart();
    _spriteRenderer = entity().Get<engine::SpriteRenderer>();
  }

  void OnCollisionEnter(const engine::Collision& collision) override {
    const std::string& tag = collision.collider->entity().tag;
    if (tag == Constants::TagQ91BoxDie) {
      ResetGame();
    } else if (tag == Constants::TagQ91BoxVictory) {
      WinAt({0, 0, 0});
    }
  }

 protected:
  void Walked(float velocityX) override {
    if (!_spriteRenderer || velocityX == 0) return;
    _spriteRenderer->flipX = (velocityX < 0) != kPictureFacesLeft;
  }

 private:
  engine::SpriteRenderer* _spriteRenderer = nullptr;  // the own sprite renderer
};

namespace {

constexpr int kGroundLayer = 8;
constexpr int kAntLayer = 9;
constexpr float kFloorTop = -2.8f;
constexpr float kStumpTop = 0.4f;
constexpr float kStumpLeft = -1.4f, kStumpRight = 0.6f;
constexpr engine::Vec2 kTwigFrom{kStumpRight - 0.1f, kStumpTop - 0.05f};
constexpr engine::Vec2 kTwigTo{3.0f, 1.15f};
constexpr float kAntRadius = 0.3f;  // world units

void AddGround(engine::World& world) {
  AddGroundBlock(world, "Floor", {-3.9f, -5.4f}, {3.9f, kFloorTop}, kGroundLayer);
  AddGroundBlock(world, "Stump", {kStumpLeft, kFloorTop - 0.1f}, {kStumpRight, kStumpTop},
                 kGroundLayer,
                 {.bottom = engine::Color::Hex(0x7A4E26),
                  .top = engine::Color::Hex(0xA8743F),
                  .strip = engine::Color::Hex(0xE2B77A)});
  AddSideWalls(world, kGroundLayer);
}

// A thin twig climbing gently from the stump to the tree where the spider waits.
void AddTwig(engine::World& world) {
  engine::Vec2 d = kTwigTo - kTwigFrom;
  float length = d.Length();
  float degrees = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
  auto& twig = world.Create({.name = "Twig",
                             .position = engine::Vec3((kTwigFrom + kTwigTo) * 0.5f),
                             .euler = {0, 0, degrees},
                             .layer = kGroundLayer});
  twig.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({length, 0.16f}, 0.08f,
                                            {.fill = engine::Color::Hex(0x8B5A2B)}),
      .sortingOrder = 2});
  twig.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {length, 0.16f}, .friction = 0.1f});  // smooth bark
  AddEmoji(world, "Leaf", "🍃", kTwigFrom + d * 0.55f + engine::Vec2{0, 0.25f}, 0.45f, 3);
}

void AddSpider(engine::World& world) {
  AddEmoji(world, "Web", "🕸️", {2.9f, 2.1f}, 1.4f, 1);
  auto& spider = AddEmoji(world, "Spider", "🕷️", {2.65f, kTwigTo.y + 0.35f}, 0.9f, 4);
  spider.tag = std::string(Constants::TagQ91BoxDie);
  spider.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {0.7f, 0.6f}});
  AddIdleMotion(spider, {.kind = engine::IdleKind::Breathe});
}

void AddCake(engine::World& world) {
  auto& cake = AddEmoji(world, "Cake", "🍰", {-2.7f, kFloorTop + 0.45f}, 0.95f, 3);
  cake.tag = std::string(Constants::TagQ91BoxVictory);
  cake.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {0.85f, 0.8f}});
  AddGroundShadow(cake, {.width = 0.8f});
}

Q93AntController& AddAnt(engine::World& world) {
  auto& ant = world.Create({.name = "Q93AntController",
                            .position = {-0.4f, kStumpTop + kAntRadius + 0.02f, 0},
                            .layer = kAntLayer});
  ant.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Emoji("🐜", 0.8f), .sortingOrder = 5});
  ant.Add<engine::Body>(engine::BodySettings{.fixedRotation = true});
  ant.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = kAntRadius});
  AddGroundShadow(ant, {.width = 0.6f});
  AddIdleMotion(ant, {.kind = engine::IdleKind::Breathe});
  auto& quest = ant.Add<Q93AntController>();
  quest.GroundMask = ~(1u << kAntLayer);
  return quest;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddEmoji(world, "Sun", "🌤️", {-2.4f, 2.3f}, 1.0f, 0);
  AddIdleMotion(AddEmoji(world, "Flower", "🌼", {1.6f, kFloorTop + 0.3f}, 0.6f, 2),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Grass", "🌿", {-0.9f, kFloorTop + 0.3f}, 0.6f, 2),
                {.kind = engine::IdleKind::Sway});
  AddGround(world);
  AddTwig(world);
  AddSpider(world);
  AddCake(world);
  AddWalkButtons(world, AddAnt(world));
}

const engine::RegisterScene kScene("scenes/Quest 93", Build);

}  // namespace
}  // namespace game
