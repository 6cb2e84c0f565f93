// Quest 9: a wolf among three big cats. Tapping the wolf, the only one that is not a cat, wins;
// the leopard, the tiger and the lion show the wrong marker on themselves.
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Finds the tapped animal under the pointer; the animals carry colliders.
class Q9WolfController : public engine::Component {
 public:
  void ClickSoi() { Answer(true); }
  void ClickBaoHoSutu() { Answer(false); }

 private:
  void Answer(bool isTrue) {
    if (engine::Entity* tapped = TappedObject()) AnswerAt(isTrue, *tapped);
  }

  // The object whose collider lies under the pointer, through the main camera; null (logged)
  // when there is none.
  engine::Entity* TappedObject() {
    engine::Camera* cam = engine::Camera::Main(world());
    auto& input = world().Get<engine::Input>();
    engine::Vec2 at =
        cam ? cam->ScreenToWorld(input.pointerPosition()) : input.PointerWorldPosition();
    engine::Collider* hit = engine::Physics::OverlapPoint(world(), at);
    if (!hit) {
      engine::Log::Warning("Q9WolfController: no animal under the pointer");
      return nullptr;
    }
    return &hit->entity();
  }
};

namespace {

struct Animal {
  const char* name;
  const char* emoji;
  engine::Vec2 at;
  bool isWolf;
};
constexpr Animal kAnimals[] = {
    {"Leopard", "🐆", {-1.5f, 1.2f}, false},
    {"Tiger", "🐅", {1.5f, 1.2f}, false},
    {"Wolf", "🐺", {-1.5f, -1.9f}, true},
    {"Lion", "🦁", {1.5f, -1.9f}, false},
};

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF1C9), .bottom = engine::Color::Hex(0xD9C27A)});
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {-2.7f, 2.3f}, 1.1f, 0),
                {.kind = engine::IdleKind::Sway, .amount = 2});
  AddEmoji(world, "Rock", "🪨", {2.7f, -3.9f}, 0.8f, 0);
  auto& quest = world.Create("Q9WolfController").Add<Q9WolfController>();
  for (const Animal& a : kAnimals) {
    auto& ground =
        world.Create({.name = "Shade", .position = engine::Vec3(a.at + engine::Vec2{0, -0.85f})});
    ground.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite =
            engine::Sprite::Ellipse({2.2f, 0.45f}, {.fill = engine::Color::Hex(0x8C7A3C, 0.35f)}),
        .sortingOrder = 1});
    auto& animal = AddEmoji(world, a.name, a.emoji, a.at, 1.9f, 2);
    animal.Add<engine::BoxCollider>();
    AddGroundShadow(animal);
    AddIdleMotion(animal, {.kind = engine::IdleKind::Breathe});
    auto& click = animal.Add<ClickComponent>().ClickEvent();
    if (a.isWolf)
      click.AddListener(quest, [&quest] { quest.ClickSoi(); });
    else
      click.AddListener(quest, [&quest] { quest.ClickBaoHoSutu(); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 9", Build);

}  // namespace
}  // namespace game
