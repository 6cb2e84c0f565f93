// Quest 63: "How many windows?" on a tall building. By day two of its floors look like bare
// wall; dragging the sun out of the sky brings the night, and the lights of those floors show
// their windows. The typed answer 15 wins, by day or by night.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Quest63Controller : public engine::Component {
 public:
  engine::Ref<engine::Entity> BgNight;      // hidden by day
  engine::Ref<engine::Entity> LightFloor1;  // hidden by day
  engine::Ref<engine::Entity> LightFloor2;  // hidden by day
  engine::Ref<engine::Entity> Sun;          // draggable, with a sprite renderer
  std::string _answer = "15";

  void OnStart() override {
    if (Sun)
      if (auto* sprite = Sun->Get<engine::SpriteRenderer>()) {
        _deltaBounsSizeX = sprite->size().x / 2;
        _deltaBounsSizeY = sprite->size().y / 2;
      }
    ShowNight(false);
    OpenAnswerBox(*this, [this](const std::string& text) { CheckWin(text); });
  }

  // Bound to the sun's EndDragEvent: night while the sun is wholly out of view (the camera is
  // taken to be centred on the origin; a sun exactly on the edge is still in view).
  void MoveEndSun() {
    auto* camera = engine::Camera::Main(world());
    if (!Sun || !camera) return;
    const float w = camera->halfWidth(), h = camera->halfHeight;
    const engine::Vec3 p = Sun->transform().position();
    ShowNight(p.x > w + _deltaBounsSizeX || p.x < -(w + _deltaBounsSizeX) ||
              p.y < -(h + _deltaBounsSizeY) || p.y > h + _deltaBounsSizeY);
  }

  void CheckWin(const std::string& answer) {
    if (AnswerForm(answer) == _answer)
      WinAt(ControllerPosition());
    else
      WrongAt(ControllerPosition());
  }

 private:
  void ShowNight(bool on) {
    for (auto* e : {BgNight.Get(), LightFloor1.Get(), LightFloor2.Get()})
      if (e) e->SetActive(on);
  }

  float _deltaBounsSizeX = 0, _deltaBounsSizeY = 0;  // half the sun's size, world units
};

namespace {

constexpr int kFloors = 5, kWindowsPerFloor = 3;
constexpr float kFloorHeight = 0.9f, kGroundY = -3.5f;
const engine::Color kWall = engine::Color::Hex(0xD9B38C);

engine::Vec2 WindowAt(int floor, int column) {
  return {(column - 1) * 1.05f, kGroundY + (floor + 0.55f) * kFloorHeight};
}

void AddWindows(engine::World& world, engine::Transform* parent, int floor, engine::Color glass,
                int order) {
  for (int c = 0; c < kWindowsPerFloor; ++c) {
    auto& w = world.Create(
        {.name = "Window", .parent = parent, .position = engine::Vec3(WindowAt(floor, c))});
    w.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Rect(
            {0.7f, 0.62f},
            {.fill = glass, .outline = engine::Color::Hex(0x6B4A2E), .outlineWidth = 0.06f}),
        .sortingOrder = order});
  }
}

// The building: floors 0, 2 and 4 show their windows by day, floors 1 and 3 only when lit.
void AddBuilding(engine::World& world, Quest63Controller& quest) {
  const float height = kFloors * kFloorHeight + 0.2f;
  auto& wall = world.Create({.name = "Building", .position = {0, kGroundY + height / 2, 0}});
  wall.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect(
          {3.6f, height},
          {.fill = kWall, .outline = engine::Color::Hex(0x8C6844), .outlineWidth = 0.08f}),
      .sortingOrder = 2});
  for (int floor : {0, 2, 4}) AddWindows(world, nullptr, floor, engine::Color::Hex(0x9FD3F0), 3);
  engine::Entity* lights[2];
  for (int i = 0; i < 2; ++i) {
    lights[i] = &world.Create(i == 0 ? "LightFloor1" : "LightFloor2");
    AddWindows(world, &lights[i]->transform(), 1 + 2 * i, engine::Color::Hex(0xFFE27A), 3);
  }
  quest.LightFloor1 = lights[0];
  quest.LightFloor2 = lights[1];
}

// The sun's own picture is its disc; the rays around it are children and can be grabbed too, so
// a finger holding a ray can carry the whole disc past the screen's edge.
engine::Entity& AddSun(engine::World& world) {
  constexpr float kDisc = 0.5f, kRays = 1.1f;  // radii, world units
  auto& sun = world.Create({.name = "Sun", .position = {2.4f, 1.95f, 0}});
  sun.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(kDisc, {.fill = engine::Color::Hex(0xFFC93C),
                                               .outline = engine::Color::Hex(0xF29F05),
                                               .outlineWidth = 0.06f}),
      .sortingOrder = 7});
  auto& rays = world.Create({.name = "Rays", .parent = &sun.transform()});
  std::vector<engine::Vec2> points;
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 12;
    const float r = i % 2 ? kDisc * 1.15f : kRays;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  rays.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Polygon(points, {.fill = engine::Color::Hex(0xFFE27A)}),
      .sortingOrder = 6});
  sun.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = kRays});
  AddIdleMotion(rays, {.kind = engine::IdleKind::Sway, .amount = 8});
  return sun;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xBFE6FF), .bottom = engine::Color::Hex(0xE8F6FF)});
  auto& quest = world.Create("Quest63Controller").Add<Quest63Controller>();
  auto& night = world.Create({.name = "BgNight", .position = {0, 0, 0}});
  night.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({20, 30}, {.fill = engine::Color::Hex(0x1B2347)}),
      .sortingOrder = -500});
  quest.BgNight = &night;
  AddBuilding(world, quest);
  auto& sun = AddSun(world);
  sun.Add<DragDropComponent>().EndDragEvent().AddListener(quest, [&quest] { quest.MoveEndSun(); });
  quest.Sun = &sun;
}

const engine::RegisterScene kScene("scenes/Quest 63", Build);

}  // namespace
}  // namespace game
