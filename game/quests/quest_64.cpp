// Quest 64: an empty frame and five pieces below it. The player drags pieces into the frame to
// write a small letter i and taps the check button. Only the stem and the dot, with nothing
// else in the frame, are right: they settle into place and the quest is won. Any other
// selection is wrong at the button and the pieces stay where they lie.
#include <array>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the frame, whose trigger collider counts the pieces dropped on it.
class Quest64Controller : public engine::Component {
 public:
  static constexpr double kSettleSeconds = 0.3;

  engine::Ref<engine::Entity> body;  // collider named "Body"
  engine::Ref<engine::Entity> dot;   // collider named "Dot"
  engine::Vec3 bodyPositionDone{};   // local to this object
  engine::Vec3 dotPositionDone{};    // local to this object
  int numberItemTrigger = 0;         // pieces inside the frame
  int numberItemCorrectTrigger = 0;  // of those, the body and the dot

  void OnTriggerEnter(engine::Collider& other) override { Count(other, +1); }
  void OnTriggerExit(engine::Collider& other) override { Count(other, -1); }

  void CheckDone(engine::Entity& click) {
    if (!QuestOpen()) return;
    if (numberItemTrigger != 2 || numberItemCorrectTrigger != 2 || !body || !dot) {
      WrongAt(click);
      return;
    }
    MarkWin();
    Settle(*body, bodyPositionDone);
    Settle(*dot, dotPositionDone).OnComplete([this] { WinAt(entity()); });
  }
  void ShowClickWrong(engine::Entity& click) { WrongAt(click); }

 private:
  static bool IsRight(const engine::Entity& e) { return e.name == "Body" || e.name == "Dot"; }
  void Count(engine::Collider& other, int step) {
    numberItemTrigger += step;
    if (IsRight(other.entity())) numberItemCorrectTrigger += step;
  }
  engine::TweenHandle Settle(engine::Entity& part, engine::Vec3 done) {
    if (auto* drag = part.Get<DragDropComponent>()) drag->SetEnabled(false);
    part.transform().SetParent(&transform(), true);
    return engine::Tween::LocalMove(part, done, kSettleSeconds);
  }
};

namespace {

constexpr engine::Vec2 kFrameAt{0, 0.3f};
constexpr engine::Vec2 kFrameSize{3.2f, 3.6f};
const engine::Color kInk = engine::Color::Hex(0x2E3A59);

engine::Entity& AddPiece(engine::World& world, const char* name, engine::Sprite sprite,
                         engine::Vec2 at) {
  auto& piece = world.Create({.name = name, .position = engine::Vec3(at)});
  piece.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = std::move(sprite), .sortingOrder = 5});
  piece.Add<engine::BoxCollider>();
  piece.Add<DragDropComponent>();
  return piece;
}

void AddWrongPieces(engine::World& world) {
  const engine::ShapeStyle ink{.fill = kInk};
  AddPiece(world, "Bar", engine::Sprite::RoundedRect({1.5f, 0.6f}, 0.2f, ink), {-2.2f, -3.6f});
  AddPiece(world, "Ring", engine::Sprite::Circle(0.45f, {.outline = kInk, .outlineWidth = 0.18f}),
           {2.3f, -2.4f});
  AddPiece(world, "Square", engine::Sprite::Rect({0.8f, 0.8f}, ink), {-2.3f, -2.2f});
}

engine::Entity& AddFrame(engine::World& world) {
  auto& frame = world.Create({.name = "Quest64Controller", .position = engine::Vec3(kFrameAt)});
  frame.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(kFrameSize, 0.3f,
                                            {.fill = engine::Color::Hex(0xFFFFFF, 0.9f),
                                             .outline = engine::Color::Hex(0x9AA5C4),
                                             .outlineWidth = 0.08f}),
      .sortingOrder = 1});
  frame.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = kFrameSize, .isTrigger = true});
  return frame;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xEEF1FF), .bottom = engine::Color::Hex(0xD9DEF7)});
  auto& quest = AddFrame(world).Add<Quest64Controller>();
  const engine::ShapeStyle ink{.fill = kInk};
  quest.body =
      &AddPiece(world, "Body", engine::Sprite::RoundedRect({0.7f, 1.9f}, 0.3f, ink), {0.6f, -3.3f});
  quest.dot = &AddPiece(world, "Dot", engine::Sprite::Circle(0.42f, ink), {-0.7f, -3.6f});
  quest.bodyPositionDone = {0, -0.55f, 0};
  quest.dotPositionDone = {0, 0.95f, 0};
  AddWrongPieces(world);

  auto& check = AddEmoji(world, "Check", "✅", {2.3f, -4.0f}, 1.0f, 6);
  check.Add<engine::BoxCollider>();
  check.Add<ClickComponent>().ClickEvent().AddListener(
      quest, [&quest, &check] { quest.CheckDone(check); });
}

const engine::RegisterScene kScene("scenes/Quest 64", Build);

}  // namespace
}  // namespace game
