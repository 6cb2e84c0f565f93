// Quest 5: four farm animals in a row; only one of them walks on two legs. Tapping the chicken
// wins; the dog, the cat and the cow show the wrong marker where they stand.
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the chicken; the three wrong animals are marker positions.
class Q5ChickenController : public engine::Component {
 public:
  // Build fills these with the entities it created; an unset one makes its tap do nothing, because
  // Wrong tests the reference first.
  engine::Ref<engine::Entity> Dog, Cat, Cow;

  void ClickChicken() { WinAt(entity()); }
  void ClickDog() { Wrong(Dog); }
  void ClickCat() { Wrong(Cat); }
  void ClickCow() { Wrong(Cow); }

 private:
  static void Wrong(const engine::Ref<engine::Entity>& animal) {
    if (animal) WrongAt(*animal);
  }
};

namespace {

engine::Entity& AddAnimal(engine::World& world, const char* name, const char* emoji,
                          engine::Vec2 at, float height) {
  // The straw lies 0.75 below the animal's centre: the dog at y 0.9 gets straw at y 0.15. It sorts
  // at 1 and the animal at 2, so the animal is drawn over it.
  auto& straw =
      world.Create({.name = "Straw", .position = engine::Vec3(at + engine::Vec2{0, -0.75f})});
  straw.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({2.3f, 0.5f}, {.fill = engine::Color::Hex(0xE9C46A, 0.7f)}),
      .sortingOrder = 1});
  auto& animal = AddEmoji(world, name, emoji, at, height, 2);
  animal.Add<engine::BoxCollider>();
  AddGroundShadow(animal);
  AddIdleMotion(animal, {.kind = engine::IdleKind::Breathe});
  return animal;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xDDF1FF), .bottom = engine::Color::Hex(0xBFE3A5)});
  AddGroundShadow(AddEmoji(world, "Barn", "🏡", {2.2f, 2.5f}, 1.3f, 0));
  AddEmoji(world, "Sun", "☀️", {-2.5f, 2.9f}, 0.9f, 0);
  auto& dog = AddAnimal(world, "Dog", "🐕", {-1.5f, 0.9f}, 1.6f);
  auto& chicken = AddAnimal(world, "Q5ChickenController", "🐓", {1.5f, 0.9f}, 1.6f);
  auto& cow = AddAnimal(world, "Cow", "🐄", {-1.5f, -2.0f}, 1.7f);
  auto& cat = AddAnimal(world, "Cat", "🐈", {1.5f, -2.0f}, 1.6f);

  // The controller goes in after all four animals exist, since it stores the addresses of three of
  // them and sits on the fourth.
  auto& quest = chicken.Add<Q5ChickenController>();
  quest.Dog = &dog;
  quest.Cat = &cat;
  quest.Cow = &cow;
  // The inner lambda copies handler because that parameter is gone once bind returns, while the
  // tap comes much later. It holds quest by reference, so the controller component must outlive
  // every tap.
  auto bind = [&quest](engine::Entity& animal, void (Q5ChickenController::*handler)()) {
    animal.Add<ClickComponent>().ClickEvent().AddListener(
        quest, [&quest, handler] { (quest.*handler)(); });
  };
  bind(chicken, &Q5ChickenController::ClickChicken);
  bind(dog, &Q5ChickenController::ClickDog);
  bind(cat, &Q5ChickenController::ClickCat);
  bind(cow, &Q5ChickenController::ClickCow);
}

// This object is built during static initialisation, which is what hands Build to the engine under
// this scene name. The unnamed namespace keeps kScene and Build from clashing with those of the
// other quests.
const engine::RegisterScene kScene("scenes/Quest 5", Build);

}  // namespace
}  // namespace game
