// Quest 148: a magician's hat stands open on a table, stuffed with a chick, a hamster and a
// mouse; the rabbit is under them at the bottom. A tap on the hat makes it peep out for a moment.
// Each turn of the phone upside down tips one animal out of the hat (it falls to the top of the
// screen, the floor of an upside-down phone); once the hat is empty the rabbit can be tapped.
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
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

class Quest148Controller : public engine::Component {
 public:
  static constexpr float kFallenY = 4.01f;     // world y an animal falls to
  static constexpr float kHiddenFromY = 4.0f;  // world y from which a fallen animal is hidden
  static constexpr double kFallSeconds = 0.5;
  static constexpr double kHideAfterSeconds = 1.0;  // after the fall ends
  static constexpr double kPeepSeconds = 0.5;
  static constexpr float kHopOut = 1.2f;  // world units the rabbit rises out of the hat
  static constexpr double kHopSeconds = 0.3;

  engine::Ref<engine::Entity> rabbit, hat, rabbitInHat;
  std::vector<engine::Ref<engine::Entity>> animalsInHat;  // in the order they fall out
  int indexAnimalDrop = 0;

  void OnStart() override {
    indexAnimalDrop = 0;
    lastDeviceOrientation = Orientation();
    Callable("HideAnimalsInHat", [this] { HideAnimalsInHat(); });
    Callable("HideRabbit", [this] {
      if (rabbitInHat) rabbitInHat->SetActive(false);
    });
  }

  void OnUpdate() override {
    if (!QuestOpen()) return;
    if (rabbit && hat) rabbit->transform().SetPosition(hat->transform().position());
    const engine::DeviceOrientation now = Orientation();
    if (now == kUpsideDown && lastDeviceOrientation != kUpsideDown) DropNextAnimal();
    lastDeviceOrientation = now;
  }

  void HideAnimalsInHat() {
    for (auto& animal : animalsInHat)
      if (animal && animal->activeSelf() && animal->transform().position().y >= kHiddenFromY)
        animal->SetActive(false);
  }

  // Bound to a tap on the hat: the rabbit peeps out for a moment.
  void ShowRabbit() {
    if (!QuestOpen() || !rabbitInHat || rabbitInHat->activeSelf()) return;
    rabbitInHat->SetActive(true);
    CallAfter("HideRabbit", kPeepSeconds);
  }

  // Bound to a tap on the rabbit, which the animals cover until they have fallen out: it hops
  // out of the hat and the level is won there.
  void Click_Rabbit() {
    if (!QuestOpen() || !rabbit) return;
    MarkWin();
    engine::Tween::MoveY(*rabbit, rabbit->transform().position().y + kHopOut, kHopSeconds)
        .OnComplete([this] {
          if (rabbit) WinAt(*rabbit);
        })
        .Owner(*this);
  }

 private:
  static constexpr engine::DeviceOrientation kUpsideDown =
      engine::DeviceOrientation::PortraitUpsideDown;

  engine::DeviceOrientation Orientation() const {
    return world().Get<engine::Input>().orientation();
  }

  void DropNextAnimal() {
    if (indexAnimalDrop >= static_cast<int>(animalsInHat.size())) return;
    engine::Entity* animal = animalsInHat[indexAnimalDrop++].Get();
    if (!animal) return;
    animal->transform().SetParent(&transform(), true);
    engine::Tween::MoveY(*animal, kFallenY, kFallSeconds)
        .OnComplete([this] { CallAfter("HideAnimalsInHat", kHideAfterSeconds); })
        .Owner(*this);
  }

  engine::DeviceOrientation lastDeviceOrientation = engine::DeviceOrientation::Portrait;
};

namespace {

constexpr float kTableTop = -2.6f;                 // world y of the table's surface
constexpr float kRimY = kTableTop + 2.0f;          // world y of the hat's open brim
constexpr engine::Vec2 kMouthAt{0, kRimY + 0.2f};  // inside the brim, where the rabbit sits

// The hat standing upside down, its brim up: the back of the brim (drawn behind what is inside)
// and the body with the front of the brim.
engine::Sprite HatBack() {
  return engine::Sprite::Ellipse({2.5f, 0.6f}, {.fill = engine::Color::Hex(0x1B1C2B)});
}
engine::Sprite HatFront() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='250' height='220' viewBox='0 0 250 220'>"
      "<path d='M40 30 L52 200 Q125 222 198 200 L210 30 Z' fill='#2B2D42'/>"
      "<path d='M46 120 L204 120 L200 160 L50 160 Z' fill='#C8334A'/>"
      "<path d='M4 30 Q125 62 246 30 Q125 84 4 30 Z' fill='#3C3F5C'/></svg>",
      {2.5f, 2.2f});
}

void AddTable(engine::World& world) {
  AddSprite(world, "Table", {0, kTableTop - 0.25f},
            engine::Sprite::RoundedRect({6.4f, 0.5f}, 0.15f,
                                        {.fill = engine::Color::Hex(0xC98E55),
                                         .outline = engine::Color::Hex(0x9C6B3C),
                                         .outlineWidth = 0.05f}),
            0);
  AddSprite(world, "TableCloth", {0, kTableTop - 1.25f},
            engine::Sprite::Rect({5.6f, 1.5f}, {.fill = engine::Color::Hex(0x8E5BB0, 0.8f)}), 0);
  AddEmoji(world, "Wand", "🪄", {-2.3f, kTableTop + 0.35f}, 0.8f, 1);
  AddEmoji(world, "Sparkles", "✨", {2.2f, 1.8f}, 0.8f, 1);
}

// The hat's origin is its mouth; the body below carries the tap that makes the rabbit peep.
engine::Entity& AddHat(engine::World& world, Quest148Controller& quest) {
  auto& hat = world.Create({.name = "hat", .position = engine::Vec3(kMouthAt)});
  auto& body = AddSprite(world, "HatBody", {0, -1.15f}, HatFront(), 4, &hat.transform());
  body.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {2.4f, 2.0f}});
  body.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ShowRabbit(); });
  AddGroundShadow(body, {.offset = {0, 0.05f}});
  AddSprite(world, "HatBrim", {0, -0.2f}, HatBack(), 2, &hat.transform());
  quest.hat = &hat;
  return hat;
}

// Covered by the animals until they have fallen out: their colliders lie over its own.
void AddRabbit(engine::World& world, Quest148Controller& quest) {
  auto& rabbit = AddEmoji(world, "rabbit", "🐰", kMouthAt, 1.0f, 3);
  rabbit.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.0f, 1.0f}});
  rabbit.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Rabbit(); });
  quest.rabbit = &rabbit;
}

void AddAnimals(engine::World& world, Quest148Controller& quest, engine::Entity& hat) {
  struct Animal {
    const char* emoji;
    engine::Vec2 at;  // world
  };
  const Animal animals[] = {
      {"🐤", {0.1f, kRimY + 0.8f}}, {"🐹", {-0.55f, kRimY + 0.2f}}, {"🐭", {0.6f, kRimY + 0.2f}}};
  for (int i = 0; i < 3; ++i) {
    auto& animal = AddEmoji(world, "animalsInHat[" + std::to_string(i) + "]", animals[i].emoji,
                            animals[i].at, 1.0f, 7 - i);
    animal.transform().SetParent(&hat.transform(), true);
    animal.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.2f, 1.2f}});
    animal.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ShowRabbit(); });
    quest.animalsInHat.push_back(&animal);
  }
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddTable(world);
  auto& quest = world.Create("Quest148Controller").Add<Quest148Controller>();
  auto& hat = AddHat(world, quest);
  AddRabbit(world, quest);
  AddAnimals(world, quest, hat);

  auto& peep = AddEmoji(world, "rabbitInHat", "🐰", {-0.75f, kRimY + 1.05f}, 1.0f, 5);
  peep.transform().SetEulerAngles({0, 0, 20});
  peep.SetActive(false);
  quest.rabbitInHat = &peep;
}

const engine::RegisterScene kScene("scenes/Quest 148", Build);

}  // namespace
}  // namespace game
