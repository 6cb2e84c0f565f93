// Quest 87: a living room with a switched-off television; the question asks for a cat that is a
// TV star. No cat hides in the room (the basket and the box only wobble): tapping the
// television switches it on and the cat is on the screen; tapping the cat wins.
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Q87Controller : public engine::Component {
 public:
  engine::Ref<engine::Entity> TelevisionCat;   // the television showing the cat
  engine::Ref<engine::Entity> TelevisionNull;  // the television switched off

  void OnStart() override { Show(false); }

  // Bound to the tap on the switched-off television.
  void ClickTelevision() { Show(true); }
  // Bound to the tap on the cat on the screen.
  void ClickCat() {
    if (engine::Entity* tv = TelevisionCat.Get()) WinAt(tv->transform().position());
  }

 private:
  void Show(bool cat) {
    if (engine::Entity* e = TelevisionNull.Get()) e->SetActive(!cat);
    if (engine::Entity* e = TelevisionCat.Get()) e->SetActive(cat);
  }
};

namespace {

constexpr engine::Vec2 kTvAt{0, 0.2f};
constexpr engine::Vec2 kScreen{3.0f, 2.0f};

void AddSprite(engine::World& world, const char* name, engine::Transform* parent, engine::Vec2 at,
               engine::Sprite sprite, int order) {
  auto& e = world.Create({.name = name, .parent = parent, .position = engine::Vec3(at)});
  e.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = std::move(sprite), .sortingOrder = order});
}

// A television: its case, the screen in `screen` colours, and its little feet.
engine::Entity& AddTelevision(engine::World& world, const char* name, engine::Gradient screen) {
  auto& tv = world.Create({.name = name, .position = engine::Vec3(kTvAt)});
  tv.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(kScreen + engine::Vec2{0.5f, 0.5f}, 0.25f,
                                            {.fill = engine::Color::Hex(0x4A4E5A),
                                             .outline = engine::Color::Hex(0x2B2D42),
                                             .outlineWidth = 0.08f}),
      .sortingOrder = 2});
  AddSprite(world, "Screen", &tv.transform(), {0, 0},
            engine::Sprite::RoundedRect(kScreen, 0.15f, {.gradient = screen}), 3);
  for (float x : {-1.1f, 1.1f})
    AddSprite(
        world, "Foot", &tv.transform(), {x, -1.35f},
        engine::Sprite::RoundedRect({0.3f, 0.25f}, 0.06f, {.fill = engine::Color::Hex(0x2B2D42)}),
        2);
  return tv;
}

void AddRoom(engine::World& world) {
  AddSprite(world, "Cabinet", nullptr, {0, -1.75f},
            engine::Sprite::RoundedRect({3.6f, 0.9f}, 0.12f,
                                        {.fill = engine::Color::Hex(0xC99A6B),
                                         .outline = engine::Color::Hex(0x9C6F45),
                                         .outlineWidth = 0.06f}),
            1);
  AddSprite(world, "Window", nullptr, {-2.2f, 2.3f},
            engine::Sprite::RoundedRect({1.6f, 1.2f}, 0.1f,
                                        {.fill = engine::Color::Hex(0xCFEAFF),
                                         .outline = engine::Color::Hex(0xFFFFFF),
                                         .outlineWidth = 0.1f}),
            0);
  AddIdleMotion(AddEmoji(world, "Plant", "🪴", {2.6f, -1.0f}, 1.2f, 2),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Sofa", "🛋️", {-1.7f, -3.6f}, 1.9f, 2);
}

// Places where a cat might hide; a tap only makes them wobble.
void AddHidingPlace(engine::World& world, const char* name, const char* emoji, engine::Vec2 at) {
  auto& place = AddEmoji(world, name, emoji, at, 1.2f, 3);
  AddGroundShadow(place);
  place.Add<engine::BoxCollider>();
  place.Add<ClickComponent>().ClickEvent().AddListener(place, [&place] {
    if (QuestOpen()) ShakeWrong(place);
  });
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddRoom(world);
  AddHidingPlace(world, "Basket", "🧺", {1.6f, -3.7f});
  AddHidingPlace(world, "Box", "📦", {2.5f, -2.6f});
  auto& quest = world.Create("Q87Controller").Add<Q87Controller>();

  auto& off = AddTelevision(world, "TelevisionNull",
                            {engine::Color::Hex(0x3A3F4E), engine::Color::Hex(0x23262F), 90});
  off.Add<engine::BoxCollider>();
  off.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickTelevision(); });

  auto& on = AddTelevision(world, "TelevisionCat",
                           {engine::Color::Hex(0xBFE6FF), engine::Color::Hex(0xFFE9F2), 90});
  auto& cat = AddEmoji(world, "Cat", "🐱", kTvAt + engine::Vec2{0, -0.1f}, 1.5f, 4);
  cat.transform().SetParent(&on.transform());
  AddIdleMotion(cat, {.kind = engine::IdleKind::Blink});
  AddEmoji(world, "Sparkles", "✨", kTvAt + engine::Vec2{1.0f, 0.55f}, 0.6f, 4)
      .transform()
      .SetParent(&on.transform());
  cat.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kScreen});
  cat.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickCat(); });
  quest.TelevisionNull = &off;
  quest.TelevisionCat = &on;
}

const engine::RegisterScene kScene("scenes/Quest 87", Build);

}  // namespace
}  // namespace game
