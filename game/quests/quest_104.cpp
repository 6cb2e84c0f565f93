// Quest 104: a car park seen from above, cars packed on a 6 x 6 grid. The yellow car must leave
// through the gap on the right of its row. Each car slides only along its own lane and only as
// far as the cells are free, and settles into a cell when released; the quest is won as soon as
// nothing stands between the yellow car and the exit, and it drives out.
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// A pair of grid numbers: row and column of a cell, or rows and columns of a grid.
struct GridPoint {
  int x = 0;
  int y = 0;
};

class Quest104Controller;

// On each car, a child of the controller's object, beside a DragDropComponent and a collider.
// The car's origin is the centre of its first cell: the lowest of a vertical car, the leftmost
// of a horizontal one.
class Quest104Car : public engine::Component {
 public:
  bool isVertical = false;
  GridPoint startPointOnMatrix{};  // x row, y column
  int carSize = 2;                 // cells
  GridPoint CurrentPointOnMatrix{};

  engine::Ref<Quest104Controller> questController;
  engine::Ref<DragDropComponent> dragDropComponent;
  float sizePerCell = 0;  // the cell pitch, world units

  bool IsVertical() const { return isVertical; }
  int CarSize() const { return carSize; }

  void OnCreate() override;
  void InitNewGame(Quest104Controller& controller, float sizeCell);
  void EndDrag();
};

// On the grid's origin object, the centre of cell (0, 0).
class Quest104Controller : public engine::Component {
 public:
  static constexpr float kRayLength = 10;  // world units, from the end of car 0 rightwards
  static constexpr double kDriveOutSeconds = 1;

  GridPoint matrixSize{6, 6};                  // x rows, y columns
  std::vector<engine::Ref<Quest104Car>> cars;  // element 0 is the car that must get out
  float sizePerCell = 0.85f;
  float distanceBetweenCell = 0.09f;
  std::vector<std::vector<bool>> matrixPoint;  // [row][column]: occupied
  engine::Vec2 minMaxNewX{}, minMaxNewY{};

  void OnStart() override {
    sizePerCell += distanceBetweenCell;
    matrixPoint.assign(matrixSize.x, std::vector<bool>(matrixSize.y, false));
    for (auto& car : cars)
      if (Quest104Car* c = car.Get()) c->InitNewGame(*this, sizePerCell);
    UpdateMatrix();
  }

  void UpdateMatrix() {
    MarkCells();
    if (CheckWin()) {
      DriveOut();
      return;
    }
    for (auto& car : cars)
      if (Quest104Car* c = car.Get()) SetRange(*c);
  }

  bool CheckWin() {
    Quest104Car* first = cars.empty() ? nullptr : cars[0].Get();
    if (!first) return false;
    const engine::Vec2 from =
        first->transform().position().xy() + engine::Vec2{sizePerCell * first->CarSize(), 0};
    return !world().Get<engine::Physics>().RayCast(from, {1, 0}, kRayLength);
  }

 private:
  bool Free(int row, int column) const {
    return row >= 0 && row < matrixSize.x && column >= 0 && column < matrixSize.y &&
           !matrixPoint[row][column];
  }

  void MarkCells() {
    for (auto& row : matrixPoint) row.assign(row.size(), false);
    for (auto& car : cars) {
      Quest104Car* c = car.Get();
      if (!c) continue;
      for (int k = 0; k < c->CarSize(); ++k) {
        const int row = c->CurrentPointOnMatrix.x + (c->IsVertical() ? k : 0);
        const int column = c->CurrentPointOnMatrix.y + (c->IsVertical() ? 0 : k);
        if (row >= 0 && row < matrixSize.x && column >= 0 && column < matrixSize.y)
          matrixPoint[row][column] = true;
      }
    }
  }

  // The car may slide over the free cells before and after it in its own lane.
  void SetRange(Quest104Car& car) {
    const engine::Vec3 at = car.transform().position();
    const GridPoint p = car.CurrentPointOnMatrix;
    minMaxNewX = {at.x, at.x};
    minMaxNewY = {at.y, at.y};
    engine::Vec2& range = car.IsVertical() ? minMaxNewY : minMaxNewX;
    const int dr = car.IsVertical() ? 1 : 0, dc = car.IsVertical() ? 0 : 1;
    for (int k = 1; Free(p.x - dr * k, p.y - dc * k); ++k) range.x -= sizePerCell;
    for (int k = car.CarSize(); Free(p.x + dr * k, p.y + dc * k); ++k) range.y += sizePerCell;
    if (DragDropComponent* drag = car.dragDropComponent.Get())
      drag->ChangeMinMaxValue(minMaxNewX, minMaxNewY);
  }

  void DriveOut() {
    Quest104Car* first = cars[0].Get();
    MarkWin();
    const float exitX = transform().position().x + sizePerCell * matrixSize.y;
    engine::Tween::MoveX(first->entity(), exitX, kDriveOutSeconds).Owner(*this).OnComplete([] {
      WinAt({0, 0, 0});
    });
  }
};

void Quest104Car::OnCreate() {
  CurrentPointOnMatrix = startPointOnMatrix;
  dragDropComponent = entity().Get<DragDropComponent>();
  if (DragDropComponent* drag = dragDropComponent.Get())
    drag->EndDragEvent().AddListener(*this, [this] { EndDrag(); });
}

void Quest104Car::InitNewGame(Quest104Controller& controller, float sizeCell) {
  questController = &controller;
  sizePerCell = sizeCell;
  transform().localPosition = {sizeCell * static_cast<float>(startPointOnMatrix.y),
                               sizeCell * static_cast<float>(startPointOnMatrix.x), 0};
}

// Settles the car into the nearest cell of its lane (halves go to the even neighbour).
void Quest104Car::EndDrag() {
  Quest104Controller* controller = questController.Get();
  if (!controller || sizePerCell <= 0 || !QuestOpen()) return;
  engine::Vec3& local = transform().localPosition;
  if (isVertical) {
    const int row = static_cast<int>(std::nearbyint(local.y / sizePerCell));
    local = {local.x, sizePerCell * static_cast<float>(row), 0};
    CurrentPointOnMatrix.x = row;
  } else {
    const int column = static_cast<int>(std::nearbyint(local.x / sizePerCell));
    local = {sizePerCell * static_cast<float>(column), local.y, 0};
    CurrentPointOnMatrix.y = column;
  }
  controller->UpdateMatrix();
}

namespace {

constexpr float kPitch = 0.94f;                      // the controller's cell pitch, for the layout
constexpr engine::Vec2 kGridOrigin{-2.35f, -3.35f};  // centre of cell (0, 0)
constexpr float kCarWidth = 0.78f;                   // across the lane, world units

struct CarLayout {
  bool vertical;
  GridPoint start;  // row, column
  int size;
  unsigned colour;
};
// Car 0 leaves through the gap on the right of row 3: the trucks above and the car below move
// first (the long car at the top one cell left, the right-hand car up, the low car left, the
// truck down).
constexpr CarLayout kCars[] = {
    {false, {3, 0}, 2, 0xFFC83D}, {true, {1, 3}, 3, 0x4D96FF},  {true, {2, 5}, 2, 0x2EC4B6},
    {false, {0, 2}, 2, 0xB388EB}, {false, {5, 3}, 3, 0x6BCB77}, {false, {1, 4}, 2, 0xF28482},
    {true, {4, 1}, 2, 0x9AA5C4},
};
constexpr int kExitRow = 3;

// A car seen from above, `length` units long and pointing right (or up), with a windscreen and
// a roof.
engine::Sprite CarSprite(bool vertical, float length, unsigned colour) {
  const int l = static_cast<int>(length * 100), w = static_cast<int>(kCarWidth * 100);
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%06X", colour);
  const std::string body =
      std::string("fill=\"") + hex + "\" stroke=\"#2B2D42\" stroke-opacity=\"0.35\"";
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(vertical ? w : l) + "\" height=\"" +
                    std::to_string(vertical ? l : w) + "\"><g transform=\"" +
                    (vertical ? "translate(0 " + std::to_string(l) + ") rotate(-90)" : "") + "\">";
  svg += "<rect x=\"3\" y=\"3\" width=\"" + std::to_string(l - 6) + "\" height=\"" +
         std::to_string(w - 6) + "\" rx=\"18\" " + body + " stroke-width=\"5\"/>";
  svg += "<rect x=\"" + std::to_string(l - 52) + "\" y=\"14\" width=\"22\" height=\"" +
         std::to_string(w - 28) + "\" rx=\"6\" fill=\"#DFF6FF\"/>";
  svg += "<rect x=\"" + std::to_string(l / 2 - 30) + "\" y=\"16\" width=\"" +
         std::to_string(l / 2 - 30) + "\" height=\"" + std::to_string(w - 32) +
         "\" rx=\"8\" fill=\"#FFFFFF\" fill-opacity=\"0.35\"/>";
  svg += "</g></svg>";
  return engine::Sprite::Svg(
      svg, vertical ? engine::Vec2{kCarWidth, length} : engine::Vec2{length, kCarWidth});
}

engine::Entity& AddLot(engine::World& world) {
  const float side = kPitch * 6;
  const engine::Vec2 centre = kGridOrigin + engine::Vec2{kPitch * 2.5f, kPitch * 2.5f};
  auto& lot = world.Create({.name = "CarPark", .position = engine::Vec3(centre)});
  lot.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({side + 0.3f, side + 0.3f}, 0.25f,
                                            {.fill = engine::Color::Hex(0x8E96A3),
                                             .outline = engine::Color::Hex(0x5C5F7A),
                                             .outlineWidth = 0.12f}),
      .sortingOrder = 0});
  // The gap in the wall on the right of the exit row, and the way out.
  const float exitY = kGridOrigin.y + kPitch * kExitRow;
  auto& gap = world.Create({.name = "Exit", .position = {centre.x + side / 2 + 0.1f, exitY, 0}});
  gap.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({0.4f, kPitch}, {.fill = engine::Color::Hex(0x8E96A3)}),
      .sortingOrder = 1});
  AddEmoji(world, "ExitArrow", "➡️", {3.25f, exitY + 0.75f}, 0.5f, 1);
  return lot;
}

engine::Entity& AddCar(engine::World& world, engine::Entity& grid, int index) {
  const CarLayout& c = kCars[index];
  const float length = kPitch * static_cast<float>(c.size) - 0.16f;
  const float along = kPitch * static_cast<float>(c.size - 1) / 2;
  const engine::Vec2 offset = c.vertical ? engine::Vec2{0, along} : engine::Vec2{along, 0};
  auto& car =
      world.Create({.name = "cars[" + std::to_string(index) + "]", .parent = &grid.transform()});
  auto& body =
      world.Create({.name = "Body", .parent = &car.transform(), .position = engine::Vec3(offset)});
  body.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = CarSprite(c.vertical, length, c.colour), .sortingOrder = index == 0 ? 4 : 3});
  car.Add<engine::BoxCollider>(engine::BoxColliderSettings{
      .size = c.vertical ? engine::Vec2{kCarWidth, length} : engine::Vec2{length, kCarWidth},
      .offset = offset});
  car.Add<DragDropComponent>();
  auto& q = car.Add<Quest104Car>();
  q.isVertical = c.vertical;
  q.startPointOnMatrix = c.start;
  q.carSize = c.size;
  return car;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xEEF1FF), .bottom = engine::Color::Hex(0xD9DEF7)});
  AddLot(world);
  AddEmoji(world, "Tree", "🌳", {-2.8f, 2.3f}, 1.1f, 1);
  AddEmoji(world, "Tree", "🌳", {2.8f, 2.3f}, 1.1f, 1);
  AddEmoji(world, "Sign", "🅿️", {0, 2.35f}, 0.8f, 1);
  auto& grid = world.Create({.name = "Quest104Controller", .position = engine::Vec3(kGridOrigin)});
  auto& quest = grid.Add<Quest104Controller>();
  for (int i = 0; i < static_cast<int>(std::size(kCars)); ++i)
    quest.cars.push_back(AddCar(world, grid, i).Get<Quest104Car>());
}

const engine::RegisterScene kScene("scenes/Quest 104", Build);

}  // namespace
}  // namespace game
