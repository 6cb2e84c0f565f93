// Quest 23: an egg lies alone in its nest. Dragging the hen onto it makes her settle and brood;
// three seconds later the chick hatches beside her, and tapping the chick wins.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/core/constants.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the egg, which has a trigger collider.
class Q23Egg : public engine::Component {
 public:
  static constexpr double kHatchSeconds = 3.0;  // from the hen's touch to the chick

  engine::Ref<engine::Entity> chickenMom;  // the draggable hen
  engine::Vec3 chickenMomPosition{};       // where the hen sits once she is on the egg, world
  engine::Ref<engine::Entity> ChickenChild;

  void OnStart() override {
    if (engine::Entity* chick = ChickenChild.Get()) chick->SetActive(false);
  }

  void OnTriggerEnter(engine::Collider& other) override {
    if (hatching_ || !QuestOpen() || other.entity().tag != Constants::TagQ23ChickenMum) return;
    engine::Entity* hen = chickenMom.Get();
    if (!hen) return;
    hatching_ = true;
    if (auto* drag = hen->Get<DragDropComponent>()) drag->SetEnabled(false);
    hen->transform().SetPosition(chickenMomPosition);
    Brood(*hen);
    StartRoutine(Hatch());
  }

 private:
  // The hen rocks gently on the egg while it hatches.
  void Brood(engine::Entity& hen) {
    hen.transform().SetEulerAngles({0, 0, -5});
    engine::Tween::Rotate(hen, {0, 0, 5}, 0.375)
        .Loops(8, engine::LoopType::Yoyo)
        .OnComplete([&hen] { hen.transform().SetEulerAngles({}); });
  }

  engine::Routine Hatch() {
    co_await engine::Wait(kHatchSeconds);
    if (engine::Entity* chick = ChickenChild.Get()) {
      chick->SetActive(true);
      chick->transform().localScale = {0.2f, 0.2f, 1};
      engine::Tween::Scale(*chick, 1.0f, 0.3).Ease(engine::Ease::OutBack);
    }
    entity().SetActive(false);
  }

  bool hatching_ = false;
};

// On the chick, tappable once it has hatched.
class Q23ChickenChild : public engine::Component {
 public:
  // Bound to the chick's click event: the object under the finger gets the right marker.
  void ClickTrue() {
    engine::Entity* tapped = TappedObject();
    WinAt(tapped ? *tapped : entity());
  }

 private:
  engine::Entity* TappedObject() {
    auto& input = world().Get<engine::Input>();
    engine::Camera* cam = engine::Camera::Main(world());
    engine::Vec2 at =
        cam ? cam->ScreenToWorld(input.pointerPosition()) : input.PointerWorldPosition();
    engine::Collider* hit = engine::Physics::OverlapPoint(world(), at);
    if (!hit) engine::Log::Warning("Q23ChickenChild: nothing under the pointer");
    return hit ? &hit->entity() : nullptr;
  }
};

namespace {

constexpr engine::Vec2 kEggAt{0.9f, -1.2f};
constexpr engine::Vec2 kHenStart{-1.7f, -3.2f};
constexpr engine::Vec2 kChickAt{2.45f, -1.85f};
constexpr engine::Vec3 kHenOnEgg{0.9f, -0.75f, 0};

void AddYard(engine::World& world) {
  AddEmoji(world, "Sun", "🌤️", {-2.4f, 2.3f}, 1.1f, 0);
  AddEmoji(world, "Barn", "🛖", {-2.3f, 0.3f}, 1.8f, 0);
  AddEmoji(world, "Fence", "🌾", {2.7f, 0.6f}, 0.9f, 0);
  AddEmoji(world, "Flower", "🌼", {-0.6f, -4.3f}, 0.5f, 0);
  AddEmoji(world, "Grass", "🌿", {2.6f, -3.9f}, 0.8f, 0);
  auto& nest =
      world.Create({.name = "Nest", .position = engine::Vec3(kEggAt + engine::Vec2{0, -0.55f})});
  nest.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({2.1f, 0.7f}, {.fill = engine::Color::Hex(0xC89A5B)}),
      .sortingOrder = 1});
}

engine::Entity& AddHen(engine::World& world) {
  auto& hen = AddEmoji(world, "chickenMom", "🐔", kHenStart, 1.9f, 4);
  hen.tag = std::string(Constants::TagQ23ChickenMum);
  hen.Add<engine::BoxCollider>();
  hen.Add<DragDropComponent>();
  AddGroundShadow(hen);
  AddIdleMotion(hen, {.kind = engine::IdleKind::Breathe});
  return hen;
}

engine::Entity& AddChick(engine::World& world) {
  auto& chick = AddEmoji(world, "ChickenChild", "🐥", kChickAt, 1.15f, 5);
  chick.Add<engine::BoxCollider>();
  AddGroundShadow(chick);
  auto& quest = chick.Add<Q23ChickenChild>();
  chick.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickTrue(); });
  return chick;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddYard(world);
  auto& egg = AddEmoji(world, "Q23Egg", "🥚", kEggAt, 1.2f, 2);
  egg.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  // A tap rocks the egg: something is alive in there.
  egg.Add<ClickComponent>().ClickEvent().AddListener([&egg] { ShakeWrong(egg); });
  auto& quest = egg.Add<Q23Egg>();
  quest.chickenMom = &AddHen(world);
  quest.chickenMomPosition = kHenOnEgg;
  quest.ChickenChild = &AddChick(world);
}

const engine::RegisterScene kScene("scenes/Quest 23", Build);

}  // namespace
}  // namespace game
