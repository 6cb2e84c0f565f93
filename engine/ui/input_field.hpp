#pragma once
// A one-line text box. A tap focuses it; while focused it takes the typed text of Input (SDL
// text input, so IME composition for Japanese and Korean works), Backspace removes the last
// character and Enter submits. A press anywhere else ends the focus. The text shows in a child
// "Text", the placeholder in a child "Placeholder" while the text is empty.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

struct InputFieldSettings {
  std::string placeholder;
  std::string font = Fonts::kDefault;
  float size = 40;
  Color textColor{0.1f, 0.1f, 0.1f, 1};
  Color placeholderColor{0.55f, 0.55f, 0.6f, 1};
  size_t characterLimit = 40;  // characters (code points); 0: no limit
  float padding = 20;          // canvas pixels left and right of the text
};

class InputField : public Component, public Interactive {
 public:
  explicit InputField(InputFieldSettings s = {}) : settings_(std::move(s)) {}

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  void SetPlaceholder(std::string value);
  bool focused() const { return focused_; }
  void Focus(bool on);
  // Runs the submit callbacks with the current text (unchanged).
  void Submit();

  std::vector<std::function<void(const std::string&)>> onSubmit;
  std::vector<std::function<void(const std::string&)>> onChange;

  void OnCreate() override;
  void OnPointerClick(const PointerEvent&) override;
  void OnUpdate() override;
  void OnDisable() override { Focus(false); }
  void SetFont(const std::string& font);

 private:
  void Refresh();
  InputFieldSettings settings_;
  std::string text_;
  bool focused_ = false;
  bool clickedThisFrame_ = false;
  Ref<Text> label_, placeholder_;
};

}  // namespace engine::ui
