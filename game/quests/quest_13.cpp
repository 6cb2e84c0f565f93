// Quest 13: a fish that must vanish without a trace. The player rubs it out with a finger;
// lifting the finger once not a single opaque pixel is left wins. Under an open popup and once
// the level is won the fish cannot be rubbed.
#include "engine/anim/erasable_sprite.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/game_popup.hpp"

namespace game {

class Q13FishDestructible : public engine::Component {
 public:
  engine::Ref<engine::ErasableSprite> Erasable;
  engine::Ref<engine::Entity> Eraser;  // follows the pointer while it is held

  void OnUpdate() override {
    if (_isDone || !QuestOpen() || GamePopup::IsHavePopupOpen()) {
      SetErasing(false);
      return;
    }
    auto& input = world().Get<engine::Input>();
    SetErasing(input.PointerHeld());
    if (engine::Entity* e = Eraser.Get(); e && input.PointerHeld()) {
      engine::Vec2 at = input.PointerWorldPosition();
      e->transform().SetPosition({at.x, at.y, 0});
    }
    if (input.PointerUp() && Erasable && Erasable->remainingPixels() <= 0) Win();
  }

  bool isDone() const { return _isDone; }

 private:
  void Win() {
    _isDone = true;
    SetErasing(false);
    WinAt({0, 0, 0});
  }
  // The brush works only under a pressed finger (no trail from where it last rested).
  void SetErasing(bool on) {
    engine::Entity* e = Eraser.Get();
    if (!e) return;
    if (auto* brush = e->Get<engine::Eraser>()) brush->SetEnabled(on);
    if (auto* ring = e->Get<engine::SpriteRenderer>()) ring->SetEnabled(on);
  }

  bool _isDone = false;
};

namespace {

void AddWater(engine::World& world) {
  AddIdleMotion(AddEmoji(world, "Bubble", "🫧", {-2.2f, 2.4f}, 0.6f, 1),
                {.kind = engine::IdleKind::Bob, .amount = 0.15f, .period = 3.0f});
  AddIdleMotion(AddEmoji(world, "Bubble", "🫧", {2.3f, 1.2f}, 0.45f, 1),
                {.kind = engine::IdleKind::Bob, .amount = 0.12f, .period = 2.6f});
  AddIdleMotion(AddEmoji(world, "Weed", "🌿", {-2.6f, -3.6f}, 1.1f, 1),
                {.kind = engine::IdleKind::Sway, .amount = 6});
  AddEmoji(world, "Shell", "🐚", {2.4f, -3.8f}, 0.7f, 1);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xBDE8FF), .bottom = engine::Color::Hex(0x5FB7E5)});
  AddWater(world);
  auto& fish = AddEmoji(world, "Erasable", "🐟", {0, -0.8f}, 3.4f, 5);
  auto& erasable =
      fish.Add<engine::ErasableSprite>(engine::ErasableSpriteSettings{.pixelsPerUnit = 50});

  auto& eraser = world.Create({.name = "Eraser", .position = {0, -6, 0}});
  eraser.Add<engine::Eraser>(engine::EraserSettings{.radius = 0.45f});
  eraser.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(0.45f, {.fill = engine::Color::Hex(0xFFFFFF, 0.3f),
                                               .outline = engine::Color::Hex(0x1E6F9F, 0.8f),
                                               .outlineWidth = 0.06f}),
      .sortingOrder = 10});

  auto& quest = world.Create("Q13FishDestructible").Add<Q13FishDestructible>();
  quest.Erasable = &erasable;
  quest.Eraser = &eraser;
}

const engine::RegisterScene kScene("scenes/Quest 13", Build);

}  // namespace
}  // namespace game
