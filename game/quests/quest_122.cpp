// Quest 122: two candles on a high shelf, the left one burning. The player pulls its flame off
// the wick and carries it to the right; the flame always rises (it never goes below y 2.5).
// Brought into a narrow cone to the right of the first wick, it lights the second candle and
// jumps home. Letting go anywhere else puts the flame back on its wick.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Quest122Controller : public engine::Component {
 public:
  static constexpr float kLowestFlameY = 2.5f;  // world y the flame never goes below
  static constexpr float kConeDegrees = 26;     // half-angle of the lighting cone, to the right

  engine::Ref<engine::Entity> moveInFire;  // the flame that follows the finger
  engine::Ref<engine::Entity> fire1;       // the wick that burns from the start
  engine::Ref<engine::Entity> fire2;       // the flame to be lit; starts inactive

  void OnStart() override {
    if (engine::Entity* flame = moveInFire.Get())
      originPositionFire = flame->transform().position();
  }

  // Bound to the flame's StartDragEvent.
  void StartDragFire() {
    engine::Entity* flame = moveInFire.Get();
    if (!flame) return;
    isFireDragged = true;
    mouseTouchOffset = flame->transform().position() - engine::Vec3(PointerWorld());
  }

  // Bound to the flame's EndDragEvent: wherever it is let go, the flame goes home.
  void EndDragFire() {
    isFireDragged = false;
    if (engine::Entity* flame = moveInFire.Get())
      flame->transform().SetPosition(originPositionFire);
  }

  void OnUpdate() override {
    if (!isFireDragged || !QuestOpen()) return;
    engine::Entity* flame = moveInFire.Get();
    engine::Entity* wick = fire1.Get();
    if (!flame || !wick) return;
    engine::Vec3 at = engine::Vec3(PointerWorld()) + mouseTouchOffset;
    at.y = std::max(at.y, kLowestFlameY);
    at.z = 0;
    flame->transform().SetPosition(at);
    if (AngleFromRight(at - wick->transform().position()) <= kConeDegrees) Light(*flame);
  }

  // Degrees between (1, 0) and `v` in the plane; a zero vector counts as 0.
  static float AngleFromRight(engine::Vec3 v) {
    if (v.x == 0 && v.y == 0) return 0;
    return std::abs(std::atan2(v.y, v.x)) * 180 / std::numbers::pi_v<float>;
  }

 private:
  engine::Vec2 PointerWorld() { return world().Get<engine::Input>().PointerWorldPosition(); }
  void Light(engine::Entity& flame) {
    isFireDragged = false;
    flame.transform().SetPosition(originPositionFire);
    engine::Entity* lit = fire2.Get();
    if (!lit) return;
    lit->SetActive(true);
    WinAt(*lit);
  }

  engine::Vec3 originPositionFire{};
  engine::Vec3 mouseTouchOffset{};
  bool isFireDragged = false;
};

namespace {

constexpr float kShelfY = 0.7f;
constexpr float kCandleHeight = 1.2f;
constexpr float kLitX = -0.8f, kUnlitX = 0.8f;
constexpr float kWickY = kShelfY + kCandleHeight + 0.05f;
constexpr float kFlameRise = 0.5f;  // the flame's centre above its wick

void AddShelf(engine::World& world) {
  world.Create({.name = "Shelf", .position = {0, kShelfY - 0.12f, 0}})
      .Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
          .sprite = engine::Sprite::RoundedRect({5.6f, 0.24f}, 0.08f,
                                                {.fill = engine::Color::Hex(0xB98555)}),
          .sortingOrder = 1});
  AddEmoji(world, "Books", "📚", {2.2f, kShelfY + 0.45f}, 0.9f, 1);
  AddEmoji(world, "Clock", "🕰️", {-2.2f, kShelfY + 0.5f}, 1.0f, 1);
  auto& cat = AddEmoji(world, "Cat", "🐈", {1.4f, -3.6f}, 1.3f, 1);
  AddGroundShadow(cat);
  AddIdleMotion(cat, {.kind = engine::IdleKind::Breathe});
}

engine::Entity& AddCandle(engine::World& world, const char* name, float x) {
  auto& candle = world.Create({.name = name, .position = {x, kShelfY + kCandleHeight / 2, 0}});
  candle.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.5f, kCandleHeight}, 0.1f,
                                            {.fill = engine::Color::Hex(0xFFF6E0),
                                             .outline = engine::Color::Hex(0xE8D3A8),
                                             .outlineWidth = 0.05f}),
      .sortingOrder = 2});
  AddGroundShadow(candle);
  world.Create({.name = "Wick", .position = {x, kWickY, 0}})
      .Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
          .sprite =
              engine::Sprite::Line({0, -0.1f}, {0, 0.1f}, 0.05f, engine::Color::Hex(0x2B2D42)),
          .sortingOrder = 3});
  return candle;
}

engine::Entity& AddFlame(engine::World& world, const std::string& name, float x, bool active) {
  auto& flame = AddEmoji(world, name, "🔥", {x, kWickY + kFlameRise - 0.1f}, 0.65f, 6);
  flame.SetActive(active);
  AddIdleMotion(flame, {.kind = engine::IdleKind::Breathe});
  return flame;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddShelf(world);
  auto& quest = world.Create("Quest122Controller").Add<Quest122Controller>();
  AddCandle(world, "Candle1", kLitX);
  AddCandle(world, "Candle2", kUnlitX);
  quest.fire1 = &world.Create({.name = "fire1", .position = {kLitX, kWickY, 0}});
  quest.fire2 = &AddFlame(world, "fire2", kUnlitX, false);
  auto& flame = AddFlame(world, "moveInFire", kLitX, true);
  // A fingertip-sized grip around the small flame.
  flame.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.1f, 1.1f}});
  auto& drag = flame.Add<DragDropComponent>(
      DragDropSettings{.minMaxY = {Quest122Controller::kLowestFlameY, kUnlimited}});
  drag.StartDragEvent().AddListener(quest, [&quest] { quest.StartDragFire(); });
  drag.EndDragEvent().AddListener(quest, [&quest] { quest.EndDragFire(); });
  quest.moveInFire = &flame;
}

const engine::RegisterScene kScene("scenes/Quest 122", Build);

}  // namespace
}  // namespace game
