// Quest 11: a hungry dog and nothing to eat in sight, except a dustbin with flies over it.
// Tapping the bin makes it shake out a piece of meat; once the meat reaches the dog, the dog
// eats, its owner cheers up and the quest is won.
#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the dog, which has a sprite renderer and a trigger collider.
class Q11Dog : public engine::Component {
 public:
  static constexpr const char* kMeetTag = "Q11Meet";

  engine::Ref<engine::Entity> Dog2;       // the dog eating
  engine::Ref<engine::Entity> AnhDaDen1;  // its owner, worried
  engine::Ref<engine::Entity> AnhDaDen2;  // its owner, happy

  void OnStart() override {
    SetActive(Dog2, false);
    SetActive(AnhDaDen2, false);
    SetActive(AnhDaDen1, true);
  }

  void OnTriggerEnter(engine::Collider& other) override {
    if (eating_ || other.entity().tag != kMeetTag) return;
    eating_ = true;
    other.entity().SetActive(false);
    StartRoutine(Eat());
  }

 private:
  static void SetActive(const engine::Ref<engine::Entity>& e, bool on) {
    if (engine::Entity* p = e.Get()) p->SetActive(on);
  }

  engine::Routine Eat() {
    if (auto* sprite = entity().Get<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    SetActive(Dog2, true);
    co_await engine::Wait(1.0);
    SetActive(AnhDaDen2, true);
    SetActive(AnhDaDen1, false);
    WinAt({0, 0, 0});
  }

  bool eating_ = false;
};

// On the bin, which has an animator with the state "RecycleBinAction"; its clip calls
// EventSpawnMeet at the moment the lid flies open.
class Q11RecycleBin : public engine::Component {
 public:
  engine::Ref<engine::Entity>
      Meet;  // the meat, with its own animator and a collider tagged "Q11Meet"

  void OnCreate() override {
    Callable("EventSpawnMeet", [this] { EventSpawnMeet(); });
  }

  // Bound to the bin's click event.
  void ClickRecyleBin() {
    if (auto* animator = entity().Get<engine::Animator>()) animator->Play("RecycleBinAction");
  }

  // The meat comes out once; later shakes of the bin find it empty.
  void EventSpawnMeet() {
    engine::Entity* meat = Meet.Get();
    if (!meat || spawned_) return;
    spawned_ = true;
    meat->SetActive(true);
    engine::Tween::MoveX(*meat, meat->transform().position().x + 1, 0.3).Owner(*this);
    if (auto* animator = meat->Get<engine::Animator>()) animator->Play("MeetActive");
  }

 private:
  bool spawned_ = false;
};

namespace {

engine::Clip BinShake() {
  engine::Clip clip({.length = 0.5f});
  clip.Rotation({{0, {0, 0, 0}},
                 {0.1f, {0, 0, 12}},
                 {0.2f, {0, 0, -12}},
                 {0.3f, {0, 0, 8}},
                 {0.5f, {0, 0, 0}}});
  clip.Event(0.25f, "EventSpawnMeet");
  return clip;
}

engine::Clip MeatPop() {
  engine::Clip clip({.length = 0.35f});
  clip.Scale({{0, {0.3f, 0.3f, 1}}, {0.2f, {1.25f, 1.25f, 1}}, {0.35f, {1, 1, 1}}});
  return clip;
}

engine::Entity& AddBin(engine::World& world, engine::Entity& meat) {
  auto& bin = AddEmoji(world, "Q11RecycleBin", "🗑️", {-1.7f, -3.0f}, 1.7f, 3);
  bin.Add<engine::BoxCollider>();
  AddGroundShadow(bin);
  bin.Add<engine::Animator>()
      .AddState("Idle", engine::Clip{})
      .AddState("RecycleBinAction", BinShake());
  auto& quest = bin.Add<Q11RecycleBin>();
  quest.Meet = &meat;
  bin.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickRecyleBin(); });
  AddIdleMotion(AddEmoji(world, "Fly", "🪰", {-1.25f, -1.75f}, 0.4f, 4),
                {.kind = engine::IdleKind::Bob, .amount = 0.18f, .period = 0.8f});
  AddIdleMotion(AddEmoji(world, "Fly", "🪰", {-2.2f, -1.95f}, 0.35f, 4),
                {.kind = engine::IdleKind::Bob, .amount = 0.14f, .period = 0.7f});
  return bin;
}

engine::Entity& AddMeat(engine::World& world) {
  auto& meat = AddEmoji(world, "Meet", "🍖", {-1.7f, -2.7f}, 1.0f, 4);
  meat.tag = Q11Dog::kMeetTag;
  meat.Add<engine::BoxCollider>();
  meat.Add<engine::Animator>().AddState("Idle", engine::Clip{}).AddState("MeetActive", MeatPop());
  meat.Add<DragDropComponent>();
  meat.SetActive(false);
  return meat;
}

void AddDog(engine::World& world) {
  auto& dog = AddEmoji(world, "Q11Dog", "🐕", {1.5f, -2.9f}, 2.0f, 2);
  dog.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  AddGroundShadow(dog);
  AddIdleMotion(dog, {.kind = engine::IdleKind::Breathe});
  auto& eating = AddEmoji(world, "Dog2", "🐕", {1.5f, -2.9f}, 2.0f, 2);
  AddGroundShadow(eating);
  AddIdleMotion(eating, {.kind = engine::IdleKind::Breathe, .amount = 0.06f, .period = 0.8f});
  AddEmoji(world, "Bone", "🍖", {0.85f, -3.6f}, 0.8f, 3).transform().SetParent(&eating.transform());
  AddEmoji(world, "Hearts", "💕", {2.2f, -1.6f}, 0.7f, 3).transform().SetParent(&eating.transform());
  auto& sad = AddEmoji(world, "AnhDaDen1", "😟", {0.0f, 0.9f}, 1.7f, 2);
  auto& happy = AddEmoji(world, "AnhDaDen2", "😄", {0.0f, 0.9f}, 1.7f, 2);
  for (engine::Entity* face : {&sad, &happy}) {
    AddIdleMotion(*face, {.kind = engine::IdleKind::Blink});
    AddIdleMotion(*face, {.kind = engine::IdleKind::Bob, .amount = 0.05f});
  }
  auto& quest = dog.Add<Q11Dog>();
  quest.Dog2 = &eating;
  quest.AnhDaDen1 = &sad;
  quest.AnhDaDen2 = &happy;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  auto& ground = world.Create({.name = "Ground", .position = {0, -4.8f, 1}});
  ground.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({8.4f, 3.6f}, 0.6f, {.fill = engine::Color::Hex(0xB5DFA5)}),
      .sortingOrder = 0});
  auto& meat = AddMeat(world);
  AddBin(world, meat);
  AddDog(world);
}

const engine::RegisterScene kScene("scenes/Quest 11", Build);

}  // namespace
}  // namespace game
