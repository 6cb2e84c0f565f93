// Quest 78: the player is asked for the bitten apple, but the only apple on the table is whole.
// Dragged to the hungry girl, it gets a bite taken out of it; tapping the bitten apple wins,
// tapping it while it is still whole is wrong.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the girl, with a trigger collider and an animator whose one clip, her eating, calls
// EndAnimationEat at its end. The animator is disabled until she gets the apple.
class Quest78Girl : public engine::Component {
 public:
  static constexpr engine::Vec2 kHoldOffset{-1.45f, -0.55f};  // apple beside her mouth, units

  engine::Ref<engine::SpriteRenderer> apple;  // the draggable apple
  engine::Sprite apple2;                      // the apple with a bite out of it
  engine::Ref<engine::Animator> animator;
  bool isTriggerApple = false;

  void OnCreate() override {
    Callable("EndAnimationEat", [this] { EndAnimationEat(); });
  }
  void OnStart() override { animator = entity().Get<engine::Animator>(); }

  void OnTriggerEnter(engine::Collider&) override { isTriggerApple = true; }
  void OnTriggerExit(engine::Collider&) override { isTriggerApple = false; }

  // Bound to the end of every drag (and tap) of the apple.
  void EndDragApple() {
    engine::Animator* eating = animator.Get();
    if (!isTriggerApple || !eating || eating->enabled()) return;
    if (engine::SpriteRenderer* a = apple.Get()) HoldToMouth(a->entity());
    eating->SetEnabled(true);
  }

  // Called by the eating clip at its end.
  void EndAnimationEat() {
    if (engine::SpriteRenderer* a = apple.Get()) a->sprite = apple2;
  }

  // Bound to a tap on the apple.
  void Click_Apple() {
    engine::SpriteRenderer* a = apple.Get();
    if (!a) return;
    AnswerAt(a->sprite == apple2, a->entity());
  }

 private:
  void HoldToMouth(engine::Entity& held) {
    engine::Vec3 at = transform().position();
    engine::Tween::Move(
        held, {at.x + kHoldOffset.x, at.y + kHoldOffset.y, held.transform().position().z}, 0.25)
        .Owner(*this);
  }
};

namespace {

constexpr engine::Vec2 kGirlAt{1.2f, -1.4f};
constexpr engine::Vec2 kAppleAt{-1.7f, -2.75f};
constexpr float kAppleSize = 1.3f;  // world units

constexpr const char* kAppleTop =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
    "<rect x='47' y='8' width='7' height='18' rx='3' fill='#7A4A21'/>"
    "<ellipse cx='66' cy='16' rx='13' ry='6' transform='rotate(-25 66 16)' fill='#5DB85C'/>";
constexpr const char* kAppleShine =
    "<ellipse cx='32' cy='44' rx='7' ry='11' transform='rotate(25 32 44)' fill='#FFFFFF' "
    "fill-opacity='0.35'/></svg>";
// Red skin over the pale flesh, the bite taken from the upper right.
constexpr const char* kWholeBody = "<circle cx='50' cy='56' r='38' fill='#E8413B'/>";
constexpr const char* kBittenBody =
    "<path d='M76.1,28.4 A38,38 0 1,0 87.3,48.8 A15,15 0 0,1 76.1,28.4 Z' fill='#FFF1C9'/>"
    "<path d='M71.3,24.5 A38,38 0 1,0 88.0,54.9 A21,21 0 0,1 71.3,24.5 Z' fill='#E8413B'/>";

engine::Sprite ApplePicture(const char* body) {
  return engine::Sprite::Svg(std::string(kAppleTop) + body + kAppleShine, {kAppleSize, kAppleSize});
}

// Three chews, a sparkle of delight on the last, then the bite shows on the apple.
engine::Clip EatClip() {
  engine::Clip clip({.length = 1.3f});
  clip.Scale({{0, {1, 1, 1}},
              {0.15f, {1.05f, 0.93f, 1}},
              {0.35f, {1, 1, 1}},
              {0.55f, {1.05f, 0.93f, 1}},
              {0.75f, {1, 1, 1}},
              {0.95f, {1.05f, 0.93f, 1}},
              {1.15f, {1, 1, 1}}});
  clip.Active({{0, false}, {0.9f, true}}, "Yum");
  clip.Event(1.3f, "EndAnimationEat");
  return clip;
}

void AddKitchen(engine::World& world) {
  auto& table = world.Create({.name = "Table", .position = {-1.7f, -3.55f, 1}});
  table.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({2.4f, 0.35f}, 0.12f, {.fill = engine::Color::Hex(0xC8915A)}),
      .sortingOrder = 1});
  for (float side : {-0.9f, 0.9f}) {
    auto& leg = world.Create({.name = "TableLeg", .position = {-1.7f + side, -4.2f, 1}});
    leg.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::RoundedRect({0.2f, 1.0f}, 0.08f,
                                              {.fill = engine::Color::Hex(0xA87443)}),
        .sortingOrder = 0});
  }
  AddEmoji(world, "Clock", "🕰️", {-2.1f, 1.6f}, 1.0f, 0);
  AddEmoji(world, "Frame", "🖼️", {0.5f, 1.9f}, 1.1f, 0);
}

engine::Entity& AddGirl(engine::World& world) {
  auto& girl = AddEmoji(world, "Quest78Girl", "👧", kGirlAt, 2.1f, 3);
  girl.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  AddIdleMotion(girl, {.kind = engine::IdleKind::Breathe});
  auto& yum = AddEmoji(world, "Yum", "😋", kGirlAt + engine::Vec2{0.95f, 1.0f}, 0.7f, 4);
  yum.transform().SetParent(&girl.transform());
  yum.SetActive(false);
  auto& eating = girl.Add<engine::Animator>();
  eating.AddState("Eat", EatClip());
  eating.SetEnabled(false);
  // She is dreaming of an apple.
  AddEmoji(world, "Thought", "💭", kGirlAt + engine::Vec2{-0.6f, 1.9f}, 1.2f, 1);
  AddIdleMotion(
      AddEmoji(world, "ThoughtApple", "🍎", kGirlAt + engine::Vec2{-0.6f, 1.95f}, 0.45f, 2),
      {.kind = engine::IdleKind::Bob, .amount = 0.05f});
  return girl;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddKitchen(world);
  auto& girl = AddGirl(world);
  auto& quest = girl.Add<Quest78Girl>();

  auto& apple = world.Create({.name = "apple", .position = engine::Vec3(kAppleAt)});
  auto& picture = apple.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = ApplePicture(kWholeBody), .sortingOrder = 5});
  apple.Add<engine::CircleCollider>();
  AddGroundShadow(apple, {.offset = {0, 0.05f}});
  quest.apple = &picture;
  quest.apple2 = ApplePicture(kBittenBody);
  apple.Add<DragDropComponent>().EndDragEvent().AddListener(quest,
                                                            [&quest] { quest.EndDragApple(); });
  apple.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Apple(); });
}

const engine::RegisterScene kScene("scenes/Quest 78", Build);

}  // namespace
}  // namespace game
