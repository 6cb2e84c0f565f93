// Quest 15: the level asks for a rating. Tapping the row of empty stars opens the rating popup;
// however the popup is closed (rated or not), the level is won.
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

class Q15Controller : public engine::Component {
 public:
  // Bound to a tap on the stars. The popup's close callback wins, but only for this scene: a
  // callback that outlives the level does nothing.
  void Click_RateApp() {
    UiManager* ui = UiManager::Instance();
    if (!ui || !QuestOpen()) return;
    engine::Ref<Q15Controller> self = this;
    ui->ShowPopup<RatePopup>(
        {},
        [self] {
          if (Q15Controller* q = self.Get()) q->RatePopupClosed();
        },
        true, true);
  }

 private:
  void RatePopupClosed() {
    if (QuestOpen()) WinAt({0, 0, 0});
  }
};

namespace {

// A five-pointed star of outer radius r, pointing up.
engine::Entity& AddStars(engine::World& world) {
  auto& row = world.Create({.name = "Q15Controller", .position = {0, -0.8f, 0}});
  row.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({6.4f, 1.6f}, 0.4f,
                                            {.fill = engine::Color::Hex(0xFFFFFF, 0.9f),
                                             .outline = engine::Color::Hex(0xF2C14E),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 1});
  row.Add<engine::BoxCollider>();
  const engine::ShapeStyle empty{.fill = engine::Color::Hex(0xFFF8E1),
                                 .outline = engine::Color::Hex(0xE0A526),
                                 .outlineWidth = 0.07f};
  for (int i = 0; i < 5; ++i) {
    auto& star = world.Create({.name = "Star " + std::to_string(i + 1),
                               .parent = &row.transform(),
                               .position = {-2.4f + 1.2f * i, 0, 0}});
    star.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Polygon(StarPoints(0.55f), empty), .sortingOrder = 2});
  }
  return row;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF4D6), .bottom = engine::Color::Hex(0xFFD9A8)});
  auto& face = AddEmoji(world, "Face", "🥺", {0, 1.6f}, 2.2f, 1);
  AddIdleMotion(face, {.kind = engine::IdleKind::Blink});
  AddIdleMotion(face, {.kind = engine::IdleKind::Breathe, .amount = 0.02f});
  AddIdleMotion(AddEmoji(world, "Heart", "💛", {1.5f, 2.6f}, 0.7f, 1),
                {.kind = engine::IdleKind::Breathe, .amount = 0.12f, .period = 0.9f});
  auto& row = AddStars(world);
  auto& quest = row.Add<Q15Controller>();
  row.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_RateApp(); });
  AddIdleMotion(AddEmoji(world, "Pointer", "👆", {1.9f, -2.5f}, 1.0f, 3),
                {.kind = engine::IdleKind::Bob, .amount = 0.2f, .period = 1.2f});
}

const engine::RegisterScene kScene("scenes/Quest 15", Build);

}  // namespace
}  // namespace game
