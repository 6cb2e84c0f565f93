// Quest 60: a man in pyjamas is late for work and his car waits at the kerb. Dragging him onto
// the car puts him behind the wheel and the car drives off to the left: that wins. A drop that
// touches nothing is ignored.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the dragged figure, which has a drag component and a trigger collider.
class Quest60Human : public engine::Component {
 public:
  static constexpr float kLeaveX = -4.0f;  // world x the finished picture drives to
  static constexpr double kLeaveSeconds = 2.0;

  engine::Ref<engine::Entity> play;  // the figure as dragged (this object)
  engine::Ref<engine::Entity> done;  // the finished picture, hidden at the start
  engine::Ref<engine::Entity> goal;  // the parked car, replaced by `done`
  bool isTrigger = false;            // the figure touches a collider

  void OnStart() override {
    if (done) done->SetActive(false);
  }
  void OnTriggerEnter(engine::Collider&) override { isTrigger = true; }
  void OnTriggerExit(engine::Collider&) override { isTrigger = false; }

  // Bound to the figure's EndDragEvent.
  void CheckDrop() {
    if (!isTrigger || !QuestOpen() || !play || !done) return;
    play->SetActive(false);
    if (goal) goal->SetActive(false);
    done->SetActive(true);
    MarkWin();
    engine::Tween::MoveX(*done, kLeaveX, kLeaveSeconds).OnComplete([this] {
      if (!play || !done) return;
      play->transform().SetPosition(done->transform().position());
      WinAt(*play);
    });
  }
};

namespace {

constexpr engine::Vec2 kCarAt{1.3f, -2.6f};

engine::Entity& AddCar(engine::World& world, const char* name, bool withDriver) {
  auto& car = AddEmoji(world, name, "🚗", kCarAt, 1.8f, 3);
  if (withDriver) {
    auto& driver = AddEmoji(world, "Driver", "🙂", {0.2f, 0.12f}, 0.42f, 4);
    driver.transform().SetParent(&car.transform(), false);
  }
  AddGroundShadow(car, {.offset = {0, 0.1f}});
  return car;
}

void AddStreet(engine::World& world) {
  auto& road = world.Create({.name = "Road", .position = {0, -3.5f, 0}});
  road.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({8, 1.4f}, {.fill = engine::Color::Hex(0x8A8F98)}),
      .sortingOrder = 0});
  AddEmoji(world, "House", "🏠", {1.6f, 0.9f}, 2.4f, 1);
  AddEmoji(world, "Office", "🏢", {-2.4f, 1.4f}, 2.2f, 1);
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {-2.8f, -1.2f}, 1.3f, 1),
                {.kind = engine::IdleKind::Sway});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE3F2FF), .bottom = engine::Color::Hex(0xD5E8C8)});
  AddStreet(world);
  auto& parked = AddCar(world, "Car", false);
  parked.Add<engine::BoxCollider>();
  auto& done = AddCar(world, "done", true);

  auto& man = AddEmoji(world, "Quest60Human", "🧍", {-1.2f, -1.4f}, 1.6f, 5);
  man.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  AddGroundShadow(man, {.offset = {0, 0.08f}});
  AddIdleMotion(man, {.kind = engine::IdleKind::Breathe});
  auto& quest = man.Add<Quest60Human>();
  quest.play = &man;
  quest.done = &done;
  quest.goal = &parked;
  man.Add<DragDropComponent>().EndDragEvent().AddListener(quest, [&quest] { quest.CheckDrop(); });
}

const engine::RegisterScene kScene("scenes/Quest 60", Build);

}  // namespace
}  // namespace game
