// Quest 115: a dog has left a mess on the park path and a man in a top hat stands by. The hat can
// be lifted off his head, turned with two fingers and carried about. Brought over the mess upside
// down it scoops it in and wins; the right way up it does nothing.
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/components/rotate_component.hpp"
#include "game/core/constants.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the trigger at the hat's opening, a child of the hat. The hat's origin is the top of its
// crown, so that an upside-down hat set kSnapBelow under the mess holds it in its opening.
class Q115Controller : public engine::Component {
 public:
  static constexpr float kUpsideDownMin = 165, kUpsideDownMax = 195;  // degrees, |z| of the hat
  static constexpr engine::Vec3 kSnapBelow{0, -1.3f, 0};  // hat origin from the mess, world units

  // Bound to the StartDragEvent of the hat, with the hat: lifted off, it moves on its own.
  void BeginDragHat(engine::Transform& obj) { obj.SetParent(nullptr, true); }

  void OnTriggerStay(engine::Collider& other) override {
    if (other.entity().tag != Constants::TagQ115Shit || !QuestOpen()) return;
    engine::Transform* hat = transform().parent();
    if (!hat || !UpsideDown(hat->localEuler.z)) return;
    hat->SetPosition(other.entity().transform().position() + kSnapBelow);
    hat->localEuler = {0, 0, 180};
    entity().SetActive(false);
    WinAt({0, 0, 0});
  }

  // Within kUpsideDownMin..kUpsideDownMax of upright, whichever way and however many whole turns
  // the hat has made before (a turn and a half is as upside down as half a turn).
  static bool UpsideDown(float zDegrees) {
    float fromUpright = std::abs(std::remainder(zDegrees, 360.0f));  // 0..180
    return fromUpright >= kUpsideDownMin && 360.0f - fromUpright <= kUpsideDownMax;
  }
};

namespace {

constexpr float kHatHeight = 1.6f;                 // world units
constexpr engine::Vec2 kHeadAt{-1.5f, -0.2f};      // the man's face
constexpr engine::Vec2 kHatOnHead{-1.45f, 2.05f};  // top of the crown, on his head
constexpr engine::Vec2 kMessAt{0.9f, -2.7f};
// Where the hat's origin may be carried: a part of it stays clear of the bands whichever way up
// it is, and upside down its opening still reaches the mess.
constexpr engine::Vec2 kHatRangeX{-3.0f, 3.0f}, kHatRangeY{-4.0f, 2.1f};

void AddPark(engine::World& world) {
  auto& path = world.Create({.name = "Path", .position = {0, -3.2f, 5}});
  path.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({7.6f, 1.5f}, {.fill = engine::Color::Hex(0xEAD9B5)}),
      .sortingOrder = 0});
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {2.3f, 1.3f}, 2.0f, 0),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Flower", "🌷", {-2.8f, -4.4f}, 0.7f, 1),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Bench", "🪑", {-2.9f, -2.3f}, 0.9f, 0);
}

engine::Entity& AddMan(engine::World& world) {
  auto& man = AddEmoji(world, "Man", "👨", kHeadAt, 2.0f, 3);
  AddIdleMotion(man, {.kind = engine::IdleKind::Breathe});
  AddEmoji(world, "Suit", "👔", {0, -1.45f}, 1.2f, 2).transform().SetParent(&man.transform(), false);
  return man;
}

engine::Entity& AddHat(engine::World& world, engine::Entity& man) {
  auto& hat = world.Create({.name = "Hat", .position = engine::Vec3(kHatOnHead)});
  hat.transform().SetParent(&man.transform(), true);
  AddEmoji(world, "HatPicture", "🎩", {0, -kHatHeight / 2}, kHatHeight, 6)
      .transform()
      .SetParent(&hat.transform(), false);
  hat.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.5f, 1.4f}, .offset = {0, -kHatHeight / 2}});
  return hat;
}

Q115Controller& AddOpening(engine::World& world, engine::Entity& hat) {
  auto& opening = world.Create({.name = "Q115Controller",
                                .parent = &hat.transform(),
                                .position = Q115Controller::kSnapBelow});
  opening.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.9f, 0.5f}, .isTrigger = true});
  return opening.Add<Q115Controller>();
}

void AddMessAndDog(engine::World& world) {
  auto& mess = AddEmoji(world, "Shit", "💩", kMessAt, 0.6f, 2);
  mess.tag = std::string(Constants::TagQ115Shit);
  mess.Add<engine::BoxCollider>();
  AddGroundShadow(mess);
  auto& dog = AddEmoji(world, "Dog", "🐕", {2.4f, -1.6f}, 1.6f, 3);
  AddGroundShadow(dog, {.offset = {0, 0.1f}});
  AddIdleMotion(dog, {.kind = engine::IdleKind::Breathe});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD8F3C0), .bottom = engine::Color::Hex(0x9BD77E)});
  AddPark(world);
  AddMessAndDog(world);
  auto& man = AddMan(world);
  auto& hat = AddHat(world, man);
  auto& quest = AddOpening(world, hat);
  hat.Add<RotateComponent>();
  engine::Transform* t = &hat.transform();
  hat.Add<DragDropComponent>(DragDropSettings{.minMaxX = kHatRangeX, .minMaxY = kHatRangeY})
      .StartDragEvent()
      .AddListener(quest, [&quest, t] { quest.BeginDragHat(*t); });
}

const engine::RegisterScene kScene("scenes/Quest 115", Build);

}  // namespace
}  // namespace game
