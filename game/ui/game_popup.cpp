/*
 * Keeps the open popups as a stack whose front is the top one. Show puts a popup in front and may
 * hide the one below, which stays in the list; Hide takes the front off and reveals the next. With
 * A open, showing B gives B, A, and hiding B brings A back. Visibility changes go through
 * SetVisible, which reports them as game events and calls the popup's hooks.
 */
#include "game/ui/game_popup.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/ui/rect.hpp"
#include "game/core/game_events.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

// A reference turns empty when its popup is destroyed, so this runs before the list is judged
// empty or its front is used.
void GamePopup::DropDestroyed() {
  std::erase_if(currentPopups_, [](const engine::Ref<GamePopup>& p) { return !p; });
}

bool GamePopup::IsHavePopupOpen() {
  DropDestroyed();
  return !currentPopups_.empty();
}

GamePopup* GamePopup::CurrentPopup() {
  DropDestroyed();
  return currentPopups_.empty() ? nullptr : currentPopups_.front().Get();
}

void GamePopup::ClearAllPopup() {
  // Works on a copy with the real list already cleared, so OnHidden hooks see no open popup and
  // can change the list without upsetting the loop. Close callbacks are not run.
  auto popups = currentPopups_;
  currentPopups_.clear();
  for (auto& p : popups)
    if (GamePopup* popup = p.Get()) SetVisible(*popup, false);
}

engine::ui::Rect* GamePopup::rectTransform() {
  if (!rectTransform_) rectTransform_ = entity().Get<engine::ui::Rect>();
  return rectTransform_.Get();
}

bool GamePopup::visible() const { return entity().activeSelf(); }

void GamePopup::SetVisible(GamePopup& popup, bool visible) {
  // No change means no event and no hook.
  if (popup.entity().activeSelf() == visible) return;
  popup.entity().SetActive(visible);
  GameEvents::Emit("popup", {{"type", popup.typeName()}, {"open", visible}});
  if (visible)
    popup.OnShown();
  else
    popup.OnHidden();
}

void GamePopup::Reveal(GamePopup& popup) {
  SetVisible(popup, true);
  if (popup.isShowSuperImage)
    if (UiManager* ui = UiManager::Instance())
      ui->ShowSuperImage(popup.rectTransform(), popup.Margin);
}

void GamePopup::Show(GamePopup* popup, bool isHideLastPopup, std::any /*data*/,
                     std::function<void()> callback, bool showSuperImage) {
  if (!currentPopups_.empty()) {
    GamePopup* top = currentPopups_.front().Get();
    if (!top)
      currentPopups_.erase(currentPopups_.begin());
    else if (isHideLastPopup)
      SetVisible(*top, false);
  }
  if (!isHideLastPopup) transform().SetAsLastSibling();
  if (popup) {
    popup->isShowSuperImage = showSuperImage;
    Reveal(*popup);
    currentPopups_.insert(currentPopups_.begin(), popup);
  }
  // Stored on the object Show was called on, not on `popup`; Hide runs it only if that object was
  // the top one.
  closeCallback = std::move(callback);
}

void GamePopup::Hide(bool /*isStopCurrentSound*/) {
  if (!currentPopups_.empty()) {
    engine::Ref<GamePopup> top = currentPopups_.front();
    // Taken off before it is hidden, so its OnHidden hook already sees the list without it.
    currentPopups_.erase(currentPopups_.begin());
    if (GamePopup* popup = top.Get()) SetVisible(*popup, false);
    if (top == this && closeCallback) {
      auto callback = closeCallback;  // the callback may reopen this popup with a new one
      callback();
    }
  }
  // Read after the callback, so a popup opened there is the one revealed.
  if (GamePopup* next = CurrentPopup()) Reveal(*next);
}

void GamePopup::OnEscapeKeyClicked() { Hide(true); }

}  // namespace game
