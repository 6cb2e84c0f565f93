// Quest 1: an apple hides somewhere in a meadow, far too small to pick out by eye. The player
// drags a magnifying glass over the grass; under the lens the apple shows large, and resting the
// lens on it solves the quest.
#include <array>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the glass, which also carries a DragDropComponent and a collider. Its first child marks
// the centre of the lens.
class Q1MagnifyingGlass : public engine::Component {
 public:
  static constexpr float kWinDistance = 0.5f;  // lens centre to apple, world units
  // The apple shows large exactly when a drop would find it.
  static constexpr float kMagnifyRadius = kWinDistance;

  engine::Ref<engine::Entity> Apple;
  engine::Ref<engine::Entity> magnifiedApple;  // drawn in the lens while it covers the apple

  // Bound to the glass's EndDragEvent: runs on every release of the glass.
  using engine::Component::OnEndDrag;
  void OnEndDrag() {
    if (!QuestOpen() || !Apple) return;
    if (LensToApple() <= kWinDistance) WinAt(*Apple);
  }

  void OnUpdate() override {
    if (engine::Entity* big = magnifiedApple.Get())
      big->SetActive(Apple && LensToApple() <= kMagnifyRadius);
  }

 private:
  engine::Vec3 LensCentre() const {
    engine::Transform* lens = transform().child(0);
    return lens ? lens->position() : transform().position();
  }
  float LensToApple() const {
    return engine::Distance(LensCentre().xy(), Apple->transform().position().xy());
  }
};

namespace {

constexpr engine::Vec2 kApplePosition{1.55f, 1.35f};

// Grass and flowers strewn over the meadow; fixed, so every player sees the same field.
void AddMeadow(engine::World& world) {
  struct Tuft {
    const char* emoji;
    engine::Vec2 at;
    float height;
  };
  static constexpr std::array<Tuft, 25> kTufts{{
      {"🌿", {-2.6f, 2.6f}, 0.9f},   {"🌼", {-1.2f, 2.55f}, 0.5f}, {"🌿", {0.4f, 2.4f}, 0.8f},
      {"🍀", {2.5f, 2.6f}, 0.6f},    {"🌱", {-2.9f, 1.3f}, 0.7f},  {"🌿", {-0.6f, 1.5f}, 1.0f},
      {"🌸", {0.7f, 0.9f}, 0.45f},   {"🌿", {2.2f, 1.0f}, 0.9f},   {"🍀", {1.2f, 1.8f}, 0.55f},
      {"🌼", {-2.0f, 0.1f}, 0.5f},   {"🌱", {0.0f, -0.2f}, 0.8f},  {"🌿", {2.7f, -0.4f}, 0.8f},
      {"🌸", {-0.9f, -1.0f}, 0.5f},  {"🌿", {1.3f, -1.3f}, 1.0f},  {"🍀", {-2.7f, -1.6f}, 0.6f},
      {"🌿", {-1.5f, -2.4f}, 0.9f},  {"🌼", {0.5f, -2.6f}, 0.5f},  {"🌱", {2.4f, -2.5f}, 0.7f},
      {"🌸", {2.9f, 1.9f}, 0.4f},    {"🌱", {-0.4f, -3.9f}, 0.7f}, {"🍀", {1.9f, 0.2f}, 0.5f},
      {"🌿", {2.8f, -3.6f}, 0.9f},   {"🌼", {1.3f, -4.2f}, 0.5f},  {"🌿", {-2.3f, -4.4f}, 0.8f},
      {"🌼", {-3.0f, -3.6f}, 0.45f},
  }};
  for (const Tuft& t : kTufts)
    AddIdleMotion(AddEmoji(world, "Grass", t.emoji, t.at, t.height, 1),
                  {.kind = engine::IdleKind::Sway});
}

engine::Entity& AddGlass(engine::World& world) {
  auto& glass = world.Create({.name = "Q1MagnifyingGlass", .position = {-1.4f, -3.3f, -1}});
  const engine::Color brass = engine::Color::Hex(0x6B4F2A);
  glass.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(
          0.8f,
          {.fill = engine::Color::Hex(0xDFF6FF, 0.28f), .outline = brass, .outlineWidth = 0.14f}),
      .sortingOrder = 20});
  glass.Add<engine::CircleCollider>();
  world.Create({.name = "Lens", .parent = &glass.transform()});  // first child: the lens centre
  auto& handle = world.Create({.name = "Handle",
                               .parent = &glass.transform(),
                               .position = {0.82f, -0.82f},
                               .euler = {0, 0, 45}});
  handle.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.36f, 1.3f}, 0.16f, {.fill = brass}),
      .sortingOrder = 19});
  return glass;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD8F3C0), .bottom = engine::Color::Hex(0x9BD77E)});
  AddMeadow(world);
  auto& apple = AddEmoji(world, "Apple", "🍎", kApplePosition, 0.2f, 0);
  auto& big = AddEmoji(world, "MagnifiedApple", "🍎", kApplePosition, 0.95f, 15);
  big.SetActive(false);

  auto& glass = AddGlass(world);
  auto& quest = glass.Add<Q1MagnifyingGlass>();
  quest.Apple = &apple;
  quest.magnifiedApple = &big;
  auto& drag = glass.Add<DragDropComponent>();
  drag.EndDragEvent().AddListener(quest, [&quest] { quest.OnEndDrag(); });
}

const engine::RegisterScene kScene("scenes/Quest 1", Build);

}  // namespace
}  // namespace game
