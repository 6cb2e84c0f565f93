// Quest 141: a candy lies at one end of a long table and a hungry frog waits at the other. The
// candy cannot be picked up; every shake of the phone pushes it further towards the frog, each
// push harder than the last, and the frog eats it when it arrives.
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/shake_filter.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the candy's rigid body (with a box collider); its picture is the child `Candy`.
class Q141Controller : public engine::Component {
 public:
  static constexpr float kPushStep = 2;  // units per second added per shake counted so far

  engine::Ref<engine::Animator> AnimatorFrog;
  engine::Ref<engine::Entity> Candy;
  ShakeFilterSettings shake{.updateInterval = 1.0f / 60, .kernelWidth = 1.0f, .threshold = 2.0f};
  int _count = 0;  // shakes detected

  void OnStart() override {
    _rigidbody2D = entity().Get<engine::Body>();
    filter_ = ShakeFilter(shake);
    filter_.Reset(Acceleration());
    _count = 0;
  }

  // Read once a frame, the rate the filter is made for: a jolt lasts one frame, and a frame
  // without a physics step would miss it.
  void OnUpdate() override {
    if (!filter_.Step(Acceleration()) || !QuestOpen() || !_rigidbody2D) return;
    ++_count;
    engine::Vec2 v = _rigidbody2D->velocity();
    const float direction = v.x > 0 ? 1.0f : -1.0f;
    v.x += direction * kPushStep * static_cast<float>(_count);
    _rigidbody2D->SetVelocity(v);
  }

  // Bound to a tap on the candy: it is too heavy to pick up and only wobbles.
  void ClickCandy() {
    if (QuestOpen() && Candy) ShakeWrong(*Candy);
  }

  void OnTriggerEnter(engine::Collider&) override {
    if (!QuestOpen()) return;
    if (AnimatorFrog) AnimatorFrog->Play("FrogEat");
    if (Candy) Candy->SetActive(false);
    WinAt(engine::Vec3{0, 0, 0});
  }

 private:
  engine::Vec3 Acceleration() { return world().Get<engine::Input>().acceleration(); }
  engine::Ref<engine::Body> _rigidbody2D;
  ShakeFilter filter_;
};

namespace {

constexpr float kTableTop = -2.2f;  // world y of the table's surface
constexpr float kCandyX = 2.0f;
constexpr float kFrogX = -2.3f;
constexpr engine::Vec2 kCandySize{1.0f, 0.6f};

void AddTable(engine::World& world) {
  auto& top = world.Create({.name = "Table", .position = {0, kTableTop - 0.2f, 0}});
  top.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({7.0f, 0.4f}, 0.12f,
                                            {.fill = engine::Color::Hex(0xC98E55),
                                             .outline = engine::Color::Hex(0x9C6B3C),
                                             .outlineWidth = 0.05f}),
      .sortingOrder = 1});
  top.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {7.0f, 0.4f}});
  top.Add<engine::Body>(engine::BodySettings{.type = engine::BodyType::Static});
  for (float x : {-2.9f, 2.9f}) {
    auto& leg = world.Create({.name = "Leg", .position = {x, kTableTop - 1.5f, 0}});
    leg.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Rect({0.3f, 2.2f}, {.fill = engine::Color::Hex(0xA8733F)}),
        .sortingOrder = 0});
  }
  // A low rim at the candy's end keeps it on the table.
  auto& rim = world.Create({.name = "Rim", .position = {3.35f, kTableTop + 0.25f, 0}});
  rim.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({0.2f, 0.5f}, 0.08f, {.fill = engine::Color::Hex(0x9C6B3C)}),
      .sortingOrder = 1});
  rim.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {0.2f, 0.5f}});
  rim.Add<engine::Body>(engine::BodySettings{.type = engine::BodyType::Static});
}

engine::Entity& AddFrog(engine::World& world) {
  auto& frog = AddEmoji(world, "Frog", "🐸", {kFrogX, kTableTop + 0.8f}, 1.6f, 3);
  AddGroundShadow(frog, {.offset = {0, 0.1f}});
  AddIdleMotion(frog, {.kind = engine::IdleKind::Breathe});
  AddGulp(frog, "FrogEat");
  // The frog's mouth: a trigger on the table in front of it.
  auto& mouth =
      world.Create({.name = "FrogMouth", .position = {kFrogX + 0.4f, kTableTop + 0.4f, 0}});
  mouth.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.8f, 0.8f}, .isTrigger = true});
  return frog;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddTable(world);
  auto& frog = AddFrog(world);

  auto& body = world.Create(
      {.name = "Q141Controller", .position = {kCandyX, kTableTop + kCandySize.y / 2, 0}});
  body.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kCandySize, .friction = 0.4f});
  body.Add<engine::Body>(engine::BodySettings{.fixedRotation = true});
  auto& candy = AddEmoji(world, "Candy", "🍬", {}, 1.0f, 4);
  candy.transform().SetParent(&body.transform(), false);
  AddGroundShadow(candy, {.width = 0.8f, .offset = {0, 0.15f}});
  auto& quest = body.Add<Q141Controller>();
  quest.AnimatorFrog = frog.Get<engine::Animator>();
  quest.Candy = &candy;
  body.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickCandy(); });
}

const engine::RegisterScene kScene("scenes/Quest 141", Build);

}  // namespace
}  // namespace game
