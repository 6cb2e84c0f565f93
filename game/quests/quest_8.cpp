// Quest 8: a hungry dog, and a piece of meat peeking out from under a sleeping cat. Whatever
// reaches the dog first, the meat is gone: the dog eats, the cat wakes and stands up, and the
// quest is won.
#include "engine/anim/animator.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the dog, which carries a trigger collider.
class Quest8Dog : public engine::Component {
 public:
  // AddDog and AddCat register their states under these same constants, so the names that
  // OnTriggerEnter plays cannot drift from the names the animators know.
  static constexpr const char* kDogEat = "Dog Eat Meat Animation";
  static constexpr const char* kCatStand = "Cat Stand Animation";

  // Build fills these references once both animals exist. Each is checked when the trigger fires,
  // and an empty one skips only its own part of the ending.
  engine::Ref<engine::Animator> catAnimator, dogAnimator;
  engine::Ref<engine::Entity> meat;

  // The first collider that enters ends the quest; the level is then won and later entries
  // change nothing.
  void OnTriggerEnter(engine::Collider&) override {
    // Without this check, a later entry would start both clips and call the win again.
    if (!QuestOpen()) return;
    // The entering collider is not examined; it is the stored meat that gets hidden, whatever
    // touched the dog.
    if (engine::Entity* m = meat.Get()) m->SetActive(false);
    if (engine::Animator* dog = dogAnimator.Get()) dog->Play(kDogEat);
    if (engine::Animator* cat = catAnimator.Get()) cat->Play(kCatStand);
    // The win shows at the world origin, midway between the cat at x -1.6 and the dog at x 1.6.
    WinAt({0, 0, 0});
  }
};

namespace {

// The position is relative to the parent, so the child rides along when the parent moves or is
// scaled. The entity is returned so that a caller can hide it or give it idle motion in the same
// expression.
engine::Entity& AddChild(engine::World& world, engine::Entity& parent, const char* name,
                         const char* emoji, engine::Vec2 at, float height, int order) {
  auto& e =
      world.Create({.name = name, .parent = &parent.transform(), .position = engine::Vec3(at)});
  e.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Emoji(emoji, height), .sortingOrder = order});
  return e;
}

// The Active tracks address the dog's children by name, so the names must match those in AddDog.
// The scale is back at 1 at 0.5 s, where it began, so the loop joins without a jump.
engine::Clip DogEats() {
  engine::Clip clip({.length = 0.5f, .loop = true});
  clip.Active({{0, true}}, "Meal");
  clip.Active({{0, true}}, "Hearts");
  clip.Active({{0, false}}, "Hungry");
  clip.Active({{0, false}}, "HungryMeat");
  clip.Scale({{0, {1, 1, 1}}, {0.25f, {1.06f, 0.94f, 1}}, {0.5f, {1, 1, 1}}});
  return clip;
}

engine::Clip CatStands() {
  engine::Clip clip({.length = 0.5f});
  clip.Active({{0, false}}, "Zzz");
  clip.Active({{0, true}}, "Surprise");
  // The first keys repeat the scale and position AddCat gives the sleeping cat, so nothing jumps
  // when the clip starts; change them together.
  clip.Scale({{0, {1, 0.7f, 1}}, {0.2f, {1, 1.1f, 1}}, {0.5f, {1, 1, 1}}});
  // The centre rises as the cat unfolds, to keep its feet in place: asleep, the bottom is at -1.6
  // - 0.85 * 0.7 = -2.195, and standing, at -1.3 - 0.85 = -2.15. The middle key lifts it higher
  // for a small hop.
  clip.Position({{0, {-1.6f, -1.6f, 0}}, {0.2f, {-1.6f, -1.0f, 0}}, {0.5f, {-1.6f, -1.3f, 0}}});
  return clip;
}

engine::Entity& AddDog(engine::World& world) {
  auto& dog = AddEmoji(world, "Quest8Dog", "🐕", {1.6f, -1.4f}, 2.0f, 3);
  dog.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  AddGroundShadow(dog);
  AddIdleMotion(dog, {.kind = engine::IdleKind::Breathe});
  // Meal and Hearts stay hidden until the eating clip switches them on.
  AddChild(world, dog, "Meal", "🍖", {-0.75f, -0.2f}, 0.8f, 4).SetActive(false);
  AddChild(world, dog, "Hearts", "💕", {0.4f, 1.2f}, 0.7f, 4).SetActive(false);
  // The bubble and the meat inside it share a kind and phase, so they bob as one picture.
  AddIdleMotion(AddChild(world, dog, "Hungry", "💭", {-0.6f, 1.35f}, 0.9f, 4),
                {.kind = engine::IdleKind::Bob, .phase = 0});
  AddIdleMotion(AddChild(world, dog, "HungryMeat", "🍖", {-0.6f, 1.4f}, 0.4f, 5),
                {.kind = engine::IdleKind::Bob, .phase = 0});
  // The empty Idle clip has no tracks, so it leaves the dog and its children as built.
  dog.Add<engine::Animator>()
      .AddState("Idle", engine::Clip{})
      .AddState(Quest8Dog::kDogEat, DogEats());
  AddGroundShadow(AddEmoji(world, "Bowl", "🥣", {2.5f, -2.5f}, 0.7f, 2));
  return dog;
}

engine::Entity& AddCat(engine::World& world) {
  auto& cushion = world.Create({.name = "Cushion", .position = {-1.6f, -2.0f, 0}});
  cushion.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({2.6f, 0.7f}, 0.3f,
                                            {.fill = engine::Color::Hex(0xE76F51),
                                             .outline = engine::Color::Hex(0xA4462F),
                                             .outlineWidth = 0.05f}),
      .sortingOrder = 1});
  // Squashed to 0.7 of its height, the cat looks curled up; the standing clip restores the full
  // height.
  auto& cat = world.Create({.name = "Cat", .position = {-1.6f, -1.6f, 0}, .scale = {1, 0.7f, 1}});
  cat.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Emoji("🐈", 1.7f), .sortingOrder = 5});
  AddIdleMotion(cat, {.kind = engine::IdleKind::Breathe, .amount = 0.05f, .period = 4.5f});
  AddIdleMotion(AddChild(world, cat, "Zzz", "💤", {0.8f, 1.1f}, 0.6f, 6),
                {.kind = engine::IdleKind::Bob, .amount = 0.15f, .period = 3.0f});
  AddChild(world, cat, "Surprise", "❗", {0.7f, 1.2f}, 0.6f, 6).SetActive(false);
  cat.Add<engine::Animator>()
      .AddState("Sleep", engine::Clip{})
      .AddState(Quest8Dog::kCatStand, CatStands());
  return cat;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFDF0D5), .bottom = engine::Color::Hex(0xE9D8A6)});
  auto& floor = world.Create({.name = "Floor", .position = {0, -3.6f, 1}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({9, 2.4f}, {.fill = engine::Color::Hex(0xC9A27E)}),
      .sortingOrder = 0});
  AddEmoji(world, "Window", "🪟", {0.0f, 1.8f}, 1.6f, 0);
  auto& dog = AddDog(world);
  auto& cat = AddCat(world);
  // Tucked under the cat: its bone end peeks out, and it can be pulled out by it.
  auto& meat = AddEmoji(world, "meat", "🍖", {-2.45f, -1.55f}, 0.9f, 4);
  // Its order of 4 puts the meat behind the cat at 5 but in front of the cushion at 1 and the dog
  // at 3.
  meat.transform().localEuler.z = 25;
  // This is the collider that sets off the dog's trigger when the meat is dragged there.
  meat.Add<engine::BoxCollider>();
  meat.Add<DragDropComponent>();

  auto& quest = dog.Add<Quest8Dog>();
  quest.dogAnimator = dog.Get<engine::Animator>();
  quest.catAnimator = cat.Get<engine::Animator>();
  quest.meat = &meat;
}

const engine::RegisterScene kScene("scenes/Quest 8", Build);

}  // namespace
}  // namespace game
