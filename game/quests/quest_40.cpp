// Quest 40: a joey hides in its mother's pouch. Turning the kangaroo upside down with two fingers
// (to between 130 and 180 degrees) tips the joey out onto the grass; tapping it wins.
#include <cmath>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/rotate_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the kangaroo, which the player turns with a RotateComponent.
class Quest40Kangaroo : public engine::Component {
 public:
  static constexpr float kDropFrom = 130, kDropTo = 180;  // degrees, counter-clockwise
  static constexpr double kDropSeconds = 0.3;

  engine::Ref<engine::Entity> kangarooChild;  // the joey, tappable once out
  engine::Ref<engine::Entity> handbag;        // the pouch, where the joey comes out
  engine::Ref<engine::Entity> peekingJoey;    // the joey's ears in the pouch, until it is out
  engine::Vec3 positionEndDrop{};             // where the joey lands, world units
  bool isShowKangarooChild = false;

  void OnStart() override {
    if (engine::Entity* joey = kangarooChild.Get()) joey->SetActive(false);
  }

  void OnUpdate() override {
    if (!QuestOpen() || isShowKangarooChild) return;
    const float angle = Angle0To360(transform().localEuler.z);
    if (angle < kDropFrom || angle > kDropTo) return;
    engine::Entity* joey = kangarooChild.Get();
    if (!joey) return;
    isShowKangarooChild = true;
    if (engine::Entity* ears = peekingJoey.Get()) ears->SetActive(false);
    joey->SetActive(true);
    if (engine::Entity* pouch = handbag.Get())
      joey->transform().SetPosition(pouch->transform().position());
    engine::Tween::Move(*joey, positionEndDrop, kDropSeconds).Owner(*this);
  }

  // Bound to the joey's click event.
  void ClickKangarooChild() {
    if (engine::Entity* joey = kangarooChild.Get()) WinAt(*joey);
  }

  static float Angle0To360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
  }
};

namespace {

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFE8C2), .bottom = engine::Color::Hex(0xF4B860)});
  AddEmoji(world, "Sun", "🌞", {2.5f, 2.6f}, 1.0f, 0);
  auto& bush = AddEmoji(world, "Bush", "🌵", {-2.7f, -3.3f}, 1.2f, 0);
  AddIdleMotion(bush, {.kind = engine::IdleKind::Sway, .amount = 2});
  auto& grass = world.Create({.name = "Grass", .position = {0, -4.2f, 1}});
  grass.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({9.5f, 1.6f}, {.fill = engine::Color::Hex(0xC98B3C)}),
      .sortingOrder = 1});

  auto& mother = AddEmoji(world, "Quest40Kangaroo", "🦘", {0, -0.4f}, 3.6f, 3);
  mother.Add<engine::BoxCollider>();
  mother.Add<RotateComponent>();
  AddGroundShadow(mother, {.sortingOrder = 2});
  AddIdleMotion(mother, {.kind = engine::IdleKind::Breathe});
  auto& pouch = world.Create(
      {.name = "handbag", .parent = &mother.transform(), .position = {-0.1f, -0.3f, 0}});
  pouch.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({0.95f, 0.5f}, {.fill = engine::Color::Hex(0xB0603F),
                                                        .outline = engine::Color::Hex(0x7A3E26),
                                                        .outlineWidth = 0.04f}),
      .sortingOrder = 5});
  auto& ears = world.Create(
      {.name = "PeekingJoey", .parent = &mother.transform(), .position = {-0.12f, 0.02f, 0}});
  ears.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Emoji("🦘", 0.85f), .sortingOrder = 4});

  auto& joey = AddEmoji(world, "kangarooChild", "🦘", {0, -0.4f}, 1.1f, 5);
  joey.Add<engine::BoxCollider>();
  AddIdleMotion(joey, {.kind = engine::IdleKind::Breathe, .amount = 0.05f, .period = 1.5f});

  auto& quest = mother.Add<Quest40Kangaroo>();
  quest.kangarooChild = &joey;
  quest.handbag = &pouch;
  quest.peekingJoey = &ears;
  quest.positionEndDrop = {1.9f, -3.6f, 0};
  joey.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                      [&quest] { quest.ClickKangarooChild(); });
}

const engine::RegisterScene kScene("scenes/Quest 40", Build);

}  // namespace
}  // namespace game
