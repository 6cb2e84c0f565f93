// Quest 22: a little house of five dots and eight lines, to be traced in one stroke without going
// over any line twice. The finger draws from dot to dot along the lines; a line already drawn
// is refused, lifting the finger wipes the stroke, and the stroke that draws the last line wins
// at once.
#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/stroke_lines.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Quest22Dot;

// On the object that holds the dots as its children. A stroke is the primary finger's from press
// to release: it grows by one dot for each line of the figure not yet drawn in it.
class Quest22Controller : public engine::Component {
 public:
  using Table = std::vector<std::vector<bool>>;

  engine::Ref<engine::LineRenderer> drawLineTemp;  // every drawn line is a copy of it
  int numberDot = 0;
  std::vector<std::pair<int, int>> connectPoints;  // the lines of the figure, by dot id

  bool IsUseDrawing() const { return isUseDrawing_; }

  void OnStart() override;
  void OnUpdate() override;
  void PointerDown(Quest22Dot& dot);
  void PointerEnter(Quest22Dot& dot);

 private:
  Table Fresh() const {
    const size_t n = numberDot > 0 ? static_cast<size_t>(numberDot) : 0;
    return Table(n, std::vector<bool>(n, false));
  }
  bool Linked(int a, int b) const { return InRange(a) && InRange(b) && nodesLink_[a][b]; }
  bool InRange(int id) const { return id >= 0 && id < static_cast<int>(nodesLink_.size()); }
  // Builds the tables from the figure once; a dot reached before the controller's first frame
  // finds them ready too.
  void EnsureTables();
  bool FigureComplete() const { return nodesLink_ == nodesConnected_; }
  std::vector<engine::Vec3> StrokePoints() const;
  void WipeStroke();

  bool isUseDrawing_ = false;
  Table nodesLink_, nodesConnected_;
  std::vector<engine::Ref<Quest22Dot>> dotsConnect_;
  StrokeLines lines_{*this, drawLineTemp};
};

// On each dot, a child of the controller's object named by its id ("0", "1", ...), with a collider.
class Quest22Dot : public engine::Component {
 public:
  int Id() const { return id_; }

  void OnStart() override {
    if (engine::Transform* parent = transform().parent())
      quest22Controller_ = parent->entity().Get<Quest22Controller>();
    try {
      id_ = std::stoi(entity().name);
    } catch (const std::exception&) {
      id_ = -1;  // never linked: the figure ignores the dot
    }
  }

  void OnPointerDown(const engine::PointerEvent& e) override {
    Quest22Controller* quest = quest22Controller_.Get();
    if (quest && e.fingerId == 0 && QuestOpen()) quest->PointerDown(*this);
  }

  void OnPointerEnter(const engine::PointerEvent& e) override {
    Quest22Controller* quest = quest22Controller_.Get();
    if (quest && e.fingerId == 0 && QuestOpen() && quest->IsUseDrawing())
      quest->PointerEnter(*this);
  }

 private:
  int id_ = -1;
  engine::Ref<Quest22Controller> quest22Controller_;
};

void Quest22Controller::OnStart() { EnsureTables(); }

void Quest22Controller::EnsureTables() {
  if (!nodesLink_.empty() && static_cast<int>(nodesLink_.size()) == numberDot) return;
  nodesLink_ = Fresh();
  nodesConnected_ = Fresh();
  for (auto [a, b] : connectPoints)
    if (InRange(a) && InRange(b)) nodesLink_[a][b] = nodesLink_[b][a] = true;
}

void Quest22Controller::OnUpdate() {
  if (!QuestOpen()) return;
  auto& input = world().Get<engine::Input>();
  if (input.PointerUp()) WipeStroke();
  if (input.PointerDown()) isUseDrawing_ = true;
  if (input.PointerHeld() && isUseDrawing_ && !dotsConnect_.empty())
    lines_.Follow(input.PointerWorldPosition());
}

void Quest22Controller::PointerDown(Quest22Dot& dot) {
  EnsureTables();
  isUseDrawing_ = true;
  dotsConnect_.insert(dotsConnect_.begin(), &dot);
  lines_.Begin(dot.transform().position());
}

void Quest22Controller::PointerEnter(Quest22Dot& dot) {
  EnsureTables();
  if (dotsConnect_.empty()) {
    PointerDown(dot);
  } else if (Quest22Dot* head = dotsConnect_.front().Get()) {
    const int a = head->Id(), b = dot.Id();
    if (Linked(a, b) && !nodesConnected_[a][b]) {
      nodesConnected_[a][b] = nodesConnected_[b][a] = true;
      dotsConnect_.insert(dotsConnect_.begin(), &dot);
      lines_.Reach(StrokePoints());
    }
  }
  if (!FigureComplete()) return;
  isUseDrawing_ = false;
  lines_.CloseOpenSegment();
  WinAt(entity());
}

std::vector<engine::Vec3> Quest22Controller::StrokePoints() const {
  std::vector<engine::Vec3> points;
  for (const auto& ref : dotsConnect_)
    if (Quest22Dot* dot = ref.Get()) points.push_back(dot->transform().position());
  return points;
}

void Quest22Controller::WipeStroke() {
  isUseDrawing_ = false;
  nodesConnected_ = Fresh();
  dotsConnect_.clear();
  lines_.Wipe();
}

namespace {

// The house: a square with both diagonals and a roof. Dots 0 and 1 are the bottom corners, the
// only two where a single stroke can start.
constexpr std::array<engine::Vec2, 5> kDots{
    {{-1.6f, -2.0f}, {1.6f, -2.0f}, {1.6f, 1.0f}, {-1.6f, 1.0f}, {0.0f, 2.9f}}};
constexpr std::array<std::pair<int, int>, 8> kEdges{
    {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}, {2, 4}, {3, 4}}};
constexpr engine::Vec3 kFigureAt{0, -1.0f, 0};
constexpr float kDotRadius = 0.28f;      // drawn, world units
constexpr float kDotTouchRadius = 0.5f;  // what a fingertip hits

const engine::Color kInk = engine::Color::Hex(0x2B2D42);
const engine::Color kTeal = engine::Color::Hex(0x2EC4B6);

void AddGuide(engine::World& world, engine::Entity& figure) {
  for (auto [a, b] : kEdges) {
    auto& guide = world.Create({.name = "Guide", .parent = &figure.transform()});
    guide.Add<engine::LineRenderer>(engine::LineRendererSettings{
        .points = {figure.transform().TransformPoint(engine::Vec3(kDots[a])),
                   figure.transform().TransformPoint(engine::Vec3(kDots[b]))},
        .width = 0.1f,
        .color = engine::Color::Hex(0xB9AE9A),
        .sortingOrder = 1});
  }
}

void AddDots(engine::World& world, engine::Entity& figure) {
  for (size_t i = 0; i < kDots.size(); ++i) {
    auto& dot = world.Create({.name = std::to_string(i),
                              .parent = &figure.transform(),
                              .position = engine::Vec3(kDots[i])});
    dot.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Circle(
            kDotRadius,
            {.fill = engine::Color::Hex(0xFFFDF7), .outline = kInk, .outlineWidth = 0.08f}),
        .sortingOrder = 4});
    dot.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = kDotTouchRadius});
    dot.Add<Quest22Dot>();
  }
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& paper = world.Create({.name = "Paper", .position = kFigureAt + engine::Vec3{0, 0.4f, 1}});
  paper.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({5.6f, 6.6f}, 0.3f,
                                            {.fill = engine::Color::Hex(0xFFFDF7),
                                             .outline = engine::Color::Hex(0xE3C9A8),
                                             .outlineWidth = 0.05f}),
      .sortingOrder = 0});
  auto& figure = world.Create({.name = "Quest22Controller", .position = kFigureAt});
  auto& temp =
      world.Create({.name = "drawLineTemp", .parent = &figure.transform(), .active = false});
  auto& line = temp.Add<engine::LineRenderer>(
      engine::LineRendererSettings{.width = 0.18f, .color = kTeal, .sortingOrder = 3});
  AddGuide(world, figure);
  AddDots(world, figure);

  auto& quest = figure.Add<Quest22Controller>();
  quest.drawLineTemp = &line;
  quest.numberDot = static_cast<int>(kDots.size());
  quest.connectPoints.assign(kEdges.begin(), kEdges.end());
}

const engine::RegisterScene kScene("scenes/Quest 22", Build);

}  // namespace
}  // namespace game
