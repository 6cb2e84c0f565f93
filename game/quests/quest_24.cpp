// Quest 24: a man sleeps soundly under an apple tree. Tapping the apple that hangs right above
// him lets it drop; it bounces off his head, he wakes with a start, and the quest is won.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the apple, whose body stays static until it is tapped.
class Quest24Apple : public engine::Component {
 public:
  // Contacts are recognised by entity name, so this must stay equal to the name AddSleeper gives
  // the man; if the two differ, the falling apple never wakes him.
  static constexpr const char* kHumanName = "Human";

  engine::Ref<engine::SpriteRenderer> human;  // the sleeper
  engine::Sprite humanWake;                   // the sleeper once woken
  engine::Ref<engine::Entity> snore;          // the "zzz" over the sleeper, gone when he wakes
  float wakeupTime = 0.3f;                    // seconds from the hit to waking up
  engine::Ref<engine::PolygonCollider> leaf;  // the leaf the apple hangs from
  // Taken from the apple's own entity in OnStart, so Build does not set it, unlike the other
  // references.
  engine::Ref<engine::Body> rigid2d;
  // Set at the first hit on the sleeper and never cleared.
  bool isDone = false;

  void OnStart() override { rigid2d = entity().Get<engine::Body>(); }

  // Bound to a tap on the apple: it comes loose and falls.
  void ClickApple() {
    if (!QuestOpen()) return;
    // The leaf sits only 0.6 above the apple's centre, so its collider is switched off before the
    // body starts to move and cannot hold or deflect the fall.
    if (auto* l = leaf.Get()) l->SetEnabled(false);
    // Gravity does not move a static body; from here on physics drives the apple. A second tap
    // during the fall merely sets the same type again.
    if (auto* body = rigid2d.Get()) body->SetType(engine::BodyType::Dynamic);
  }

  // Runs for whatever the apple touches, the ground included, and only the sleeper counts. The
  // flag is set before the routine starts, so an apple that bounces and lands on him again within
  // wakeupTime cannot start a second WakeUp.
  void OnCollisionEnter(const engine::Collision& hit) override {
    if (isDone || !hit.collider || hit.collider->entity().name != kHumanName) return;
    isDone = true;
    StartRoutine(WakeUp());
  }

 private:
  // Each reference is looked up after the wait and skipped if empty, so the win still comes when
  // the sleeper or the "zzz" is gone.
  engine::Routine WakeUp() {
    co_await engine::Wait(wakeupTime);
    if (auto* sleeper = human.Get()) sleeper->sprite = humanWake;
    if (auto* zzz = snore.Get()) zzz->SetActive(false);
    WinAt({0, 0, 0});
  }
};

namespace {

// Both share x = 1.0, so the apple drops straight onto him, 3.8 units from centre to centre. Move
// them together sideways or it will miss.
constexpr engine::Vec2 kAppleAt{1.0f, 1.05f};
constexpr engine::Vec2 kHumanAt{1.0f, -2.75f};

void AddTree(engine::World& world) {
  auto& trunk = world.Create({.name = "Trunk", .position = {-1.6f, -1.4f, 0}});
  trunk.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({0.9f, 5.0f}, 0.3f, {.fill = engine::Color::Hex(0x9C6B3F)}),
      .sortingOrder = 0});
  auto& bough = world.Create({.name = "Bough", .position = {-0.2f, 1.55f, 0}, .euler = {0, 0, 12}});
  bough.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({3.6f, 0.32f}, 0.16f, {.fill = engine::Color::Hex(0x9C6B3F)}),
      .sortingOrder = 0});
  struct Leaves {
    engine::Vec2 at;
    float radius;
  };
  // The crown's order 1 covers the trunk and bough at 0 and stays under the apples at 2 and 3.
  for (Leaves l : {Leaves{{-1.9f, 1.9f}, 1.25f}, Leaves{{-0.6f, 2.2f}, 1.0f},
                   Leaves{{0.9f, 2.05f}, 0.85f}, Leaves{{-2.6f, 0.9f}, 0.8f}}) {
    auto& crown = world.Create({.name = "Crown", .position = engine::Vec3(l.at)});
    crown.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Circle(l.radius, {.fill = engine::Color::Hex(0x7CC26A)}),
        .sortingOrder = 1});
  }
  // Decoration only: these three get no click handler or body here, so just the quest's own apple
  // can fall.
  AddEmoji(world, "Apple", "🍎", {-2.2f, 1.4f}, 0.55f, 2);
  AddEmoji(world, "Apple", "🍎", {-0.9f, 2.5f}, 0.55f, 2);
  AddEmoji(world, "Apple", "🍎", {-0.95f, 1.55f}, 0.5f, 2);
}

// Also fills the quest's human, humanWake and snore, so the Quest24Apple component must exist
// before this is called.
engine::Entity& AddSleeper(engine::World& world, Quest24Apple& quest) {
  auto& blanket = world.Create(
      {.name = "Blanket", .position = engine::Vec3(kHumanAt + engine::Vec2{0, -0.75f})});
  blanket.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({3.0f, 0.7f}, {.fill = engine::Color::Hex(0x8ECAE6)}),
      .sortingOrder = 1});
  auto& human = AddEmoji(world, "Human", "😴", kHumanAt, 1.7f, 3);
  // The apple bounces off this collider, and taps on the man land on it too.
  human.Add<engine::CircleCollider>();
  AddIdleMotion(human, {.kind = engine::IdleKind::Breathe});
  // Prodding him only makes him stir.
  human.Add<ClickComponent>().ClickEvent().AddListener([&human] { ShakeWrong(human); });
  auto& zzz = AddEmoji(world, "Snore", "💤", kHumanAt + engine::Vec2{1.15f, 0.8f}, 0.8f, 4);
  // Drifts between y = -1.95 and y = -1.70, 0.9 seconds each way, without end.
  engine::Tween::MoveY(zzz, kHumanAt.y + 1.05f, 0.9)
      .Loops(-1, engine::LoopType::Yoyo)
      .Ease(engine::Ease::InOutSine);
  quest.human = human.Get<engine::SpriteRenderer>();
  // Same 1.7 height as the sleeping face, so he does not change size on waking.
  quest.humanWake = engine::Sprite::Emoji("😲", 1.7f);
  quest.snore = &zzz;
  return human;
}

void AddGround(engine::World& world) {
  auto& ground = world.Create({.name = "Ground", .position = {0, -4.4f, 0}});
  ground.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({9.0f, 1.2f}, {.fill = engine::Color::Hex(0x9BD77E)}),
      .sortingOrder = 0});
  // Stops the apple once it has bounced off the man.
  ground.Add<engine::BoxCollider>();
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddGround(world);
  AddTree(world);

  auto& apple = AddEmoji(world, "Quest24Apple", "🍎", kAppleAt, 1.1f, 3);
  apple.Add<engine::Body>(engine::BodySettings{.type = engine::BodyType::Static});
  apple.Add<engine::CircleCollider>(engine::CircleColliderSettings{.bounciness = 0.35f});
  auto& quest = apple.Add<Quest24Apple>();
  apple.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickApple(); });

  auto& leaf = AddEmoji(world, "leaf", "🍃", kAppleAt + engine::Vec2{0.2f, 0.6f}, 0.7f, 2);
  quest.leaf = &leaf.Add<engine::PolygonCollider>();
  AddSleeper(world, quest);
}

const engine::RegisterScene kScene("scenes/Quest 24", Build);

}  // namespace
}  // namespace game
