#pragma once
// The base of every popup. Popups share one static stack: element 0 is the popup on top (the one
// visible); the popups under it are hidden until it closes. Popups are opened only through
// UiManager::ShowPopup, created once per type and kept for the process. Main thread only.
#include <any>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine::ui {
class Rect;
}

namespace game {

class GamePopup : public engine::Component {
 public:
  // Whether any popup is open. Entries of destroyed popups do not count (they are dropped).
  static bool IsHavePopupOpen();
  // The popup on top, or null when none is open.
  static GamePopup* CurrentPopup();
  // Hides every popup of the stack and empties it; no close callback runs.
  static void ClearAllPopup();
  // The stack, top first (tests and tools).
  static const std::vector<engine::Ref<GamePopup>>& Stack() { return currentPopups_; }

  // Opens this popup above the stack (see UiManager::ShowPopup). Subclasses read their data and
  // fill their widgets after calling the base.
  virtual void Show(GamePopup* popup, bool isHideLastPopup, std::any data,
                    std::function<void()> closeCallback, bool isShowSuperImage);
  // Closes the popup on top, running this popup's close callback when that was this popup, and
  // shows the next one. Subclasses add an action after the base.
  virtual void Hide(bool isStopCurrentSound);
  // The back key while this popup is on top: closes it.
  virtual void OnEscapeKeyClicked();
  // Closes this popup as Hide(true) does; close buttons call it.
  void DefaultClosePopup() { Hide(true); }

  engine::ui::Rect* rectTransform();
  // The popup's type name, which is also its template's name under "Popups/".
  std::string typeName() const { return TypeName(); }
  bool visible() const;

  // Margin (left, top, right, bottom; canvas pixels) for the overlay hook.
  std::array<float, 4> Margin{0, 0, 0, 0};
  bool isShowSuperImage = false;

 protected:
  // Runs each time the popup becomes visible (the opening animation goes here).
  virtual void OnShown() {}
  // Runs each time the popup stops being visible: closed, covered by another or cleared.
  virtual void OnHidden() {}
  std::function<void()> closeCallback;

 private:
  static void SetVisible(GamePopup& popup, bool visible);
  static void Reveal(GamePopup& popup);
  static void DropDestroyed();
  static inline std::vector<engine::Ref<GamePopup>> currentPopups_;
  engine::Ref<engine::ui::Rect> rectTransform_;
};

}  // namespace game
