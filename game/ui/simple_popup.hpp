#pragma once
// A small popup made of a dimmed backdrop that takes every touch, a rounded panel with a title,
// a body text, a row of buttons and (optionally) the round close button "ButtonClose". It opens
// with a short scale-and-fade animation on the unscaled clock, so it also plays while the game
// clock is stopped. Titles and button labels follow the language; composed texts are refreshed
// by Relocalize() on every language change.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/world.hpp"
#include "game/localization/string_key.hpp"
#include "game/ui/game_popup.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_manager.hpp"

namespace engine::ui {
class Button;
class Graphic;
class Text;
}  // namespace engine::ui

namespace game {

struct SimplePopupLayout {
  std::optional<StringKey> title;  // localized title
  std::string titleText;           // a title that needs no translation, used without a key
  std::string icon;                // an emoji at the header's left, beside the title
  std::optional<StringKey> body;   // localized body; composed bodies are set with SetBody
  float panelHeight = 560;         // canvas pixels
  bool closeButton = true;
};

class SimplePopup : public GamePopup {
 public:
  static constexpr double kOpenSeconds = 0.25;
  static constexpr float kOpenScale = 0.8f;

  engine::Ref<engine::Entity> panel, buttonRow;
  engine::Ref<engine::ui::Text> title, body;

  // Builds the frame on this popup's entity; the template builder calls it, then Build().
  void BuildFrame(const SimplePopupLayout& layout);
  // Adds the subclass's own widgets.
  virtual void Build() {}

  // A button in the bottom row (the row stays centred) whose label follows `label`.
  engine::ui::Button& AddButton(const std::string& name, StringKey label, theme::ButtonStyle style,
                                std::function<void()> onClick);
  // A button with a label that needs no translation.
  engine::ui::Button& AddButton(const std::string& name, const std::string& label,
                                theme::ButtonStyle style, std::function<void()> onClick);
  // A composed body text, shown in the current language's font and line spacing.
  void SetBody(const std::string& text);

  void OnCreate() override;
  void OnDestroy() override;

 protected:
  void OnShown() override;
  // Re-composes texts that are not simple bindings (on every Language_Changed).
  virtual void Relocalize() {}

 private:
  void LanguageChanged();
  engine::ui::Button& PlaceButton(engine::Entity& button, std::function<void()> onClick);
  std::vector<std::pair<engine::Ref<engine::ui::Graphic>, float>> baseAlphas_;
  engine::TweenHandle scaleTween_, fadeTween_;
  bool listening_ = false;
};

// The template of popup type T: its entity (named after the type) with T on it, the frame, and
// T's own widgets.
template <class T>
engine::Entity& BuildSimplePopup(engine::World& world, const SimplePopupLayout& layout) {
  engine::Entity& root = world.Create(UiManager::PopupName(typeid(T)));
  T& popup = root.Add<T>();
  popup.BuildFrame(layout);
  popup.Build();
  return root;
}

// Replaces every "{0}" of a localized format with `value`.
std::string FormatText(std::string format, const std::string& value);

}  // namespace game
