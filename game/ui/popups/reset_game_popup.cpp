#include <algorithm>

#include "engine/core/templates.hpp"
#include "game/core/game_controller.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/ResetGamePopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<ResetGamePopup>(
                                               world, {.title = StringKey::Popup_Reset_Game_Header,
                                                       .icon = "🔄",
                                                       .body = StringKey::Popup_Reset_Game_Title,
                                                       .panelHeight = 480});
                                         });
}  // namespace

void ResetGamePopup::Build() {
  AddButton("ButtonReset", StringKey::Confirm, theme::ButtonStyle::Primary,
            [this] { Click_Reset(); });
}

void ResetGamePopup::Show(GamePopup* popup, bool isHideLastPopup, std::any data,
                          std::function<void()> callback, bool showSuperImage) {
  SimplePopup::Show(popup, isHideLastPopup, std::move(data), std::move(callback), showSuperImage);
  world().clock.scale = 0;
  pausedClock_ = true;
}

void ResetGamePopup::Hide(bool isStopCurrentSound) {
  Resume();
  SimplePopup::Hide(isStopCurrentSound);
}

// Closing every popup at once (a level start) hides this one without Hide; the clock must not
// stay stopped behind it.
void ResetGamePopup::OnDisable() {
  const auto& stack = Stack();
  bool stillOpen = std::any_of(stack.begin(), stack.end(),
                               [this](const engine::Ref<GamePopup>& p) { return p.Get() == this; });
  if (!stillOpen) Resume();
}

void ResetGamePopup::Resume() {
  if (!pausedClock_) return;
  pausedClock_ = false;
  world().clock.scale = 1;
}

void ResetGamePopup::Click_Reset() {
  DefaultClosePopup();
  if (GameController* gc = GameController::Instance()) gc->RestartLevel();
}

}  // namespace game
