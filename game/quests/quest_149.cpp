// Quest 149: a candy is tied under a balloon whose string is fixed to the ground; a hungry frog
// sits on a stump to the left. The balloon always floats against gravity, so tilting the phone
// (right edge down) swings it over to the frog, which eats the candy.
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the balloon's string, turning about its anchor, with a trigger collider at the candy.
class Q149Controller : public engine::Component {
 public:
  static constexpr float kFollowRate = 1.3f;  // fraction of the way per second

  engine::Ref<engine::Animator> AnimatorFrog;
  engine::Ref<engine::Entity> Candy;

  void OnUpdate() override {
    if (!QuestOpen()) return;
    const engine::Vec3 a = world().Get<engine::Input>().acceleration();
    const engine::Vec2 target{-a.x, -a.y};
    if (target.Length() < 1e-4f) return;  // weightless: no way is up
    const float z = transform().eulerAngles().z * kRadians;
    const engine::Vec2 up{-std::sin(z), std::cos(z)};
    const float t = std::min(1.0f, kFollowRate * static_cast<float>(world().clock.delta));
    const engine::Vec2 to = up + (target - up) * t;
    transform().SetEulerAngles({0, 0, std::atan2(-to.x, to.y) / kRadians});
  }

  void OnTriggerEnter(engine::Collider&) override {
    if (!QuestOpen()) return;
    if (AnimatorFrog) AnimatorFrog->Play("FrogEat");
    if (Candy) Candy->SetActive(false);
    WinAt(engine::Vec3{0, 0, 0});
  }

  // Bound to a tap on the candy: it only wobbles on its string.
  void ClickCandy() {
    if (QuestOpen() && Candy) ShakeWrong(*Candy);
  }

 private:
  static constexpr float kRadians = 0.01745329f;  // per degree
};

namespace {

constexpr engine::Vec2 kAnchor{0, -4.2f};
constexpr float kCandyAt = 3.2f;    // along the string from the anchor
constexpr float kBalloonAt = 4.1f;  // the balloon's centre, likewise
constexpr engine::Vec2 kFrogAt{-2.45f, -1.85f};

engine::Entity& AddFrog(engine::World& world) {
  auto& stump = world.Create({.name = "Stump", .position = {kFrogAt.x, kFrogAt.y - 2.0f, 0}});
  stump.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({1.5f, 2.6f}, 0.2f,
                                            {.fill = engine::Color::Hex(0xA8733F),
                                             .outline = engine::Color::Hex(0x7A5234),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 1});
  auto& frog = AddEmoji(world, "Frog", "🐸", kFrogAt, 1.3f, 3);
  AddGroundShadow(frog, {.offset = {0, 0.08f}});
  AddIdleMotion(frog, {.kind = engine::IdleKind::Breathe});
  AddGulp(frog, "FrogEat");
  frog.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.1f, 1.1f}});
  return frog;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  auto& frog = AddFrog(world);
  AddEmoji(world, "Peg", "📍", {kAnchor.x, kAnchor.y + 0.2f}, 0.5f, 2);

  auto& object = world.Create({.name = "Q149Controller", .position = engine::Vec3(kAnchor)});
  auto& string = world.Create({.name = "String", .parent = &object.transform()});
  string.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::Line({0, 0}, {0, kBalloonAt - 0.5f}, 0.04f, engine::Color::Hex(0x6D6F80)),
      .sortingOrder = 2});
  auto& balloon = AddEmoji(world, "Balloon", "🎈", {0, kBalloonAt}, 1.4f, 3);
  balloon.transform().SetParent(&object.transform(), false);
  auto& candy = AddEmoji(world, "Candy", "🍬", {0, kCandyAt}, 0.9f, 4);
  candy.transform().SetParent(&object.transform(), false);
  object.Add<engine::BoxCollider>(engine::BoxColliderSettings{
      .size = {0.9f, 0.9f}, .offset = {0, kCandyAt}, .isTrigger = true});

  auto& quest = object.Add<Q149Controller>();
  quest.AnimatorFrog = frog.Get<engine::Animator>();
  quest.Candy = &candy;
  object.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickCandy(); });
}

const engine::RegisterScene kScene("scenes/Quest 149", Build);

}  // namespace
}  // namespace game
