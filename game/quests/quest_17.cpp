// Quest 17: four animals on four cards; only the cow never eats meat. A wrong animal gets the
// wrong marker on its card, left of the animal; the cow gets its hay and wins.
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Answers taps on four animals, three of them wrong and one right. Build makes a card per animal,
// hands the animals to the controller and binds each one's click to its own handler. The wrong
// animals share one path that differs only in how far the marker is shifted, while the cow reveals
// its hidden hay and wins. Both paths do nothing once the quest is no longer open, or when the
// animal's reference is empty.
class Q17Controller : public engine::Component {
 public:
  // How far left of each wrong animal its marker stands, world units.
  static constexpr float kDogMarkerShift = 1.265f;
  static constexpr float kCatMarkerShift = 1.09f;
  static constexpr float kTigerMarkerShift = 1.36f;
  static constexpr float kVictoryDelay = 2.0f;

  engine::Ref<engine::Entity> Dog, Cat, Tiger;
  engine::Ref<engine::Entity> Bo;  // its first child is shown on success

  void ClickDog() { Wrong(Dog, kDogMarkerShift); }
  void ClickCat() { Wrong(Cat, kCatMarkerShift); }
  void ClickTiger() { Wrong(Tiger, kTigerMarkerShift); }

  // The open check comes before the reward is shown, so a late tap cannot bring out the hay. A
  // missing child only skips the reward; the win still follows.
  void ClickBo() {
    engine::Entity* bo = Bo.Get();
    if (!bo || !QuestOpen()) return;
    if (engine::Transform* reward = bo->transform().child(0)) reward->entity().SetActive(true);
    WinAt(*bo, kVictoryDelay);
  }

 private:
  // The marker is placed from the animal's current world position, read before the shake is
  // started. For the dog, 0.75 - 1.265 gives x = -0.515, which falls inside the answer box
  // spanning -0.9 to 0.
  static void Wrong(const engine::Ref<engine::Entity>& animal, float shift) {
    engine::Entity* a = animal.Get();
    if (!a || !QuestOpen()) return;
    engine::Vec3 at = a->transform().position();
    at.x -= shift;
    WrongAt(at);
    ShakeWrong(*a);
  }
};

namespace {

constexpr float kAnimalX = 0.75f;
// Where the wrong marker of a card lands, about (the shifts differ a little per animal).
constexpr float kAnswerBoxX = -0.45f;
// Rows are 1.8 apart and a card is 1.55 high, which leaves a gap of 0.25 between cards.
constexpr float kRowY[] = {2.2f, 0.4f, -1.4f, -3.2f};

// Returns the animal, not the card, because the click, the marker and the shake all work on the
// animal. The card and the answer box are separate entities rather than its parents, so moving the
// animal leaves them in place. Sorting orders 1, 2 and 3 stack card, box and animal, with the hay
// above them at 4.
engine::Entity& AddCard(engine::World& world, const char* name, const char* emoji, float y) {
  auto& card = world.Create({.name = "Card", .position = {0.15f, y, 0}});
  card.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({3.8f, 1.55f}, 0.35f,
                                            {.fill = engine::Color::Hex(0xFFFFFF, 0.85f),
                                             .outline = engine::Color::Hex(0xD9C6A5),
                                             .outlineWidth = 0.05f}),
      .sortingOrder = 1});
  auto& box = world.Create({.name = "AnswerBox", .position = {kAnswerBoxX, y, 0}});
  box.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.9f, 0.9f}, 0.2f,
                                            {.fill = engine::Color::Hex(0xF3EEE4),
                                             .outline = engine::Color::Hex(0xC9B48F),
                                             .outlineWidth = 0.05f}),
      .sortingOrder = 2});
  auto& animal = AddEmoji(world, name, emoji, {kAnimalX, y}, 1.35f, 3);
  animal.Add<engine::BoxCollider>();
  AddIdleMotion(animal, {.kind = engine::IdleKind::Breathe});
  return animal;
}

// The handler pointer is copied into the listener but the controller is captured by reference, so
// it must live as long as the listener can be called.
void Bind(engine::Entity& animal, Q17Controller& quest, void (Q17Controller::*handler)()) {
  animal.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                        [&quest, handler] { (quest.*handler)(); });
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xF4F9E8), .bottom = engine::Color::Hex(0xD6EBB8)});
  auto& quest = world.Create("Q17Controller").Add<Q17Controller>();
  auto& dog = AddCard(world, "Dog", "🐕", kRowY[0]);
  auto& bo = AddCard(world, "Bo", "🐄", kRowY[1]);
  auto& cat = AddCard(world, "Cat", "🐈", kRowY[2]);
  auto& tiger = AddCard(world, "Tiger", "🐅", kRowY[3]);
  // This position is an offset from the cow, its parent from the next line on: -0.45 - 0.75 =
  // -1.2, which puts the hay at the centre of the cow's answer box.
  auto& hay = AddEmoji(world, "Hay", "🌾", {kAnswerBoxX - kAnimalX, 0}, 0.8f, 4);
  hay.transform().SetParent(&bo.transform(), false);
  hay.SetActive(false);

  quest.Dog = &dog;
  quest.Cat = &cat;
  quest.Tiger = &tiger;
  quest.Bo = &bo;
  Bind(dog, quest, &Q17Controller::ClickDog);
  Bind(cat, quest, &Q17Controller::ClickCat);
  Bind(tiger, quest, &Q17Controller::ClickTiger);
  Bind(bo, quest, &Q17Controller::ClickBo);
}

const engine::RegisterScene kScene("scenes/Quest 17", Build);

}  // namespace
}  // namespace game
