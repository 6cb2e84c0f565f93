/*
 * Sets up a level with a camera, a sign and an arrow. A tap on the arrow shows the right mark at
 * the arrow's own position, then asks the game controller for the victory.
 */
#include "game/scenes/placeholder_quest.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/core/game_controller.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {
namespace {
// Passes the level when tapped.
class PlaceholderContinue : public engine::Component {
 public:
  void OnPointerClick(const engine::PointerEvent&) override {
    auto* gc = GameController::Instance();
    // Without a controller, or once the level is won, a tap does nothing.
    if (!gc || GameController::IsWinGame()) return;
    gc->ShowTrueFalse(true, transform().position());
    gc->ShowVictory(1.0f);
  }
};
}  // namespace

void BuildPlaceholderQuest(engine::World& world) {
  AddSceneCamera(world);
  AddEmoji(world, "Sign", "🚧", {0, 0.8f}, 2.6f);
  auto& next = AddEmoji(world, "Continue", "➡️", {0, -2.4f}, 1.4f);
  next.Add<engine::BoxCollider>();
  next.Add<PlaceholderContinue>();
}

}  // namespace game
