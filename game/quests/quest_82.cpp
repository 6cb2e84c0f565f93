// Quest 82: two number 3s, and the player is asked to make an 8. Holding a number still for a
// second mirrors it (only one number, once); the mirrored 3 dropped just beside the other one
// closes into an 8 and wins.
#include <cmath>
#include <utility>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On each of the two numbers, which also carry a DragDropComponent and a collider.
class Quest82 : public engine::Component {
 public:
  static constexpr double kHoldSeconds = 1.0;   // a still press this long mirrors
  static constexpr double kFlipSeconds = 0.25;  // the turn of the mirroring, shown only
  static constexpr float kMinGapX = 0.1f;       // world units between the two numbers
  static constexpr float kMaxGapX = 0.5f;       // world units
  static constexpr float kMaxGapY = 0.5f;       // world units
  // A number has been mirrored; shared by both numbers, cleared when the quest starts.
  static inline bool IsHasNumberFlip = false;

  engine::Ref<engine::Entity> otherNumber;

  void OnStart() override { IsHasNumberFlip = false; }

  void OnPointerDown(const engine::PointerEvent&) override {
    isTouch = true;
    touchTime = world().clock.time;
  }
  void OnPointerUp(const engine::PointerEvent&) override { isTouch = false; }
  void OnDrag(const engine::PointerEvent&) override { isDrag = true; }
  void OnEndDrag(const engine::PointerEvent&) override { isDrag = false; }

  void OnUpdate() override {
    if (!QuestOpen() || IsHasNumberFlip || isDrag || !isTouch) return;
    if (world().clock.time - touchTime < kHoldSeconds) return;
    IsHasNumberFlip = true;
    engine::Tween::Scale(entity(), engine::Vec3{-1, 1, 1}, kFlipSeconds).Owner(*this);
  }

  // Bound to the EndDragEvent of the number's drag component: every release of the number.
  using engine::Component::OnEndDrag;
  void OnEndDrag() {
    if (!IsHasNumberFlip || !otherNumber) return;
    engine::Vec3 gap = transform().position() - otherNumber->transform().position();
    float dx = std::abs(gap.x), dy = std::abs(gap.y);
    if (dx >= kMinGapX && dx <= kMaxGapX && dy <= kMaxGapY) WinAt({0, 0, 0});
  }

 private:
  bool isTouch = false;
  double touchTime = 0;  // game seconds of the press
  bool isDrag = false;
};

namespace {

constexpr float kNumberY = -0.6f;
constexpr float kNumberX = 1.4f;

engine::Entity& AddNumber(engine::World& world, const char* name, float x) {
  auto& number = world.Create({.name = name, .position = {x, kNumberY, 0}});
  number.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = "3", .size = 240, .color = engine::Color::Hex(0x2B2D42), .sortingOrder = 4});
  number.Add<engine::BoxCollider>();
  return number;
}

// Faint ruled lines of a notebook page, under everything.
void AddPaperLines(engine::World& world) {
  for (int i = 0; i < 9; ++i) {
    auto& line = world.Create({.name = "Line", .position = {0, 2.4f - i * 0.85f, 0}});
    line.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Rect({7.2f, 0.03f}, {.fill = engine::Color::Hex(0x9DB4E0, 0.5f)}),
        .sortingOrder = 0});
  }
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xEEF1FF), .bottom = engine::Color::Hex(0xD9DEF7)});
  AddPaperLines(world);
  AddIdleMotion(AddEmoji(world, "Pencil", "✏️", {-2.2f, -3.6f}, 0.9f, 1),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Ruler", "📏", {2.3f, -3.8f}, 0.8f, 1);

  auto& left = AddNumber(world, "Number1", -kNumberX);
  auto& right = AddNumber(world, "Number2", kNumberX);
  for (auto [self, other] : {std::pair{&left, &right}, std::pair{&right, &left}}) {
    auto& quest = self->Add<Quest82>();
    quest.otherNumber = other;
    self->Add<DragDropComponent>().EndDragEvent().AddListener(quest,
                                                              [&quest] { quest.OnEndDrag(); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 82", Build);

}  // namespace
}  // namespace game
