// Quest 18: a lazy cat sits in a room and will not move; the player must make it run. A ball of
// yarn and a fish dropped on it change nothing, but the mouse by its hole does: brought to the
// cat, the mouse flees back into its hole with the cat after it, and the chase wins.
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/components/event.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the object with the trigger around the cat.
class Quest18Controller : public engine::Component {
 public:
  static constexpr const char* kMouseName = "Mouse";

  engine::Ref<engine::Entity> mouseStand, catStand;  // shown at the start
  engine::Ref<engine::Entity> mouseRun, catRun;      // shown while they run

  void OnTriggerEnter(engine::Collider& other) override {
    if (other.entity().name != kMouseName) return;
    Show(mouseStand, false);
    Show(catStand, false);
    Show(mouseRun, true);
    Show(catRun, true);
  }

  // Called by the scene when the mouse has reached its hole.
  void MouseRunDone() { Show(mouseRun, false); }

  // Called by the scene when the cat's run is over: it stands where the run ended.
  void CatRunDone() {
    engine::Entity* run = catRun.Get();
    engine::Entity* stand = catStand.Get();
    if (!run || !stand) return;
    run->SetActive(false);
    stand->transform().SetPosition(run->transform().position());
    stand->SetActive(true);
    WinAt({0, 0, 0});
  }

 private:
  static void Show(const engine::Ref<engine::Entity>& e, bool on) {
    if (engine::Entity* p = e.Get()) p->SetActive(on);
  }
};

// On a running picture, built hidden. Each time it is shown it starts where `startAt` stands,
// runs through `path` (world units) in `seconds` and then raises RunDone.
class Quest18Run : public engine::Component {
 public:
  engine::Ref<engine::Entity> startAt;
  std::vector<engine::Vec3> path;
  double seconds = 1.0;

  Event& RunDone() { return runDone_; }

  void OnEnable() override {
    if (engine::Entity* from = startAt.Get()) {
      engine::Vec3 p = from->transform().position();
      transform().SetPosition({p.x, p.y, transform().position().z});
    }
    if (path.empty()) return;
    engine::Tween::Path(entity(), path, seconds)
        .Ease(engine::Ease::Linear)
        .OnComplete([this] { runDone_.Invoke(); })
        .Owner(*this);
  }

 private:
  Event runDone_;
};

namespace {

constexpr engine::Vec2 kCatAt{1.1f, -2.3f};
constexpr engine::Vec2 kHoleAt{-2.85f, -3.35f};
constexpr engine::Vec2 kCatStopsAt{-1.55f, -3.0f};  // in front of the hole
constexpr float kCatHeight = 2.0f;
constexpr float kMouseHeight = 1.0f;
const DragDropSettings kInRoom{.minMaxX = {-3.0f, 3.0f}, .minMaxY = {-4.4f, 2.7f}};

void AddRoom(engine::World& world) {
  auto& floor = world.Create({.name = "Floor", .position = {0, -3.6f, 1}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 3.6f}, {.fill = engine::Color::Hex(0xE3C59B)}),
      .sortingOrder = 0});
  auto& board = world.Create({.name = "Skirting", .position = {0, -1.85f, 1}});
  board.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 0.14f}, {.fill = engine::Color::Hex(0xC9A477)}),
      .sortingOrder = 0});
  auto& hole = world.Create({.name = "MouseHole", .position = engine::Vec3(kHoleAt)});
  hole.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='90' viewBox='0 0 100 90'>"
          "<path d='M4 90 L4 48 A46 46 0 0 1 96 48 L96 90 Z' fill='#4A3428'/></svg>",
          {1.1f, 1.0f}),
      .sortingOrder = 1});
  auto& plate = world.Create({.name = "Plate", .position = {2.0f, -4.15f, 0}});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({1.7f, 0.55f}, {.fill = engine::Color::Hex(0xFFFFFF, 0.85f),
                                                        .outline = engine::Color::Hex(0xE3C9A8),
                                                        .outlineWidth = 0.05f}),
      .sortingOrder = 1});
  AddEmoji(world, "Picture", "🖼️", {-1.5f, 1.0f}, 1.3f, 0);
  AddEmoji(world, "Window", "🪟", {1.6f, 1.2f}, 1.4f, 0);
  AddIdleMotion(AddEmoji(world, "Plant", "🪴", {2.75f, -1.7f}, 1.2f, 1),
                {.kind = engine::IdleKind::Sway});
}

engine::Entity& AddThing(engine::World& world, const char* name, const char* emoji, engine::Vec2 at,
                         float height) {
  auto& thing = AddEmoji(world, name, emoji, at, height, 6);
  thing.Add<engine::BoxCollider>();
  thing.Add<DragDropComponent>(kInRoom);
  return thing;
}

Quest18Run& AddRun(engine::World& world, const char* name, const char* emoji, float height,
                   engine::Entity& from, std::vector<engine::Vec3> path, double seconds) {
  auto& run = AddEmoji(world, name, emoji, from.transform().position().xy(), height, 5);
  AddGroundShadow(run);
  AddIdleMotion(run, {.kind = engine::IdleKind::Bob, .amount = 0.12f, .period = 0.3f});
  run.SetActive(false);
  auto& r = run.Add<Quest18Run>();
  r.startAt = &from;
  r.path = std::move(path);
  r.seconds = seconds;
  return r;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddRoom(world);
  auto& area = world.Create({.name = "Quest18Controller", .position = engine::Vec3(kCatAt)});
  area.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.6f, 1.8f}, .isTrigger = true});

  auto& cat = AddEmoji(world, "Cat", "🐈", kCatAt, kCatHeight, 4);
  AddGroundShadow(cat);
  AddIdleMotion(cat);
  AddThing(world, "Yarn", "🧶", {-0.5f, -3.9f}, 1.1f);
  AddThing(world, "Fish", "🐟", {2.0f, -3.85f}, 1.1f);
  auto& mouse = AddThing(world, "Mouse", "🐁", kHoleAt + engine::Vec2{0.95f, -0.1f}, kMouseHeight);

  auto& quest = area.Add<Quest18Controller>();
  auto& mouseRun = AddRun(world, "MouseRun", "🐁", kMouseHeight, mouse,
                          {engine::Vec3(kHoleAt + engine::Vec2{0, -0.15f})}, 0.8);
  auto& catRun = AddRun(world, "CatRun", "🐈", kCatHeight, cat, {engine::Vec3(kCatStopsAt)}, 1.3);
  mouseRun.RunDone().AddListener(quest, [&quest] { quest.MouseRunDone(); });
  catRun.RunDone().AddListener(quest, [&quest] { quest.CatRunDone(); });
  quest.mouseStand = &mouse;
  quest.catStand = &cat;
  quest.mouseRun = &mouseRun.entity();
  quest.catRun = &catRun.entity();
}

const engine::RegisterScene kScene("scenes/Quest 18", Build);

}  // namespace
}  // namespace game
