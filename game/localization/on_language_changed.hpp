#pragma once
// A label that follows the current language: it shows the text of its key in the current
// language's font and line spacing when it is created and again on every Language_Changed,
// hidden or not. It needs a UI text, or else a world-space text mesh, on its own entity; without
// either it logs one error and stays inert.
#include "engine/core/component.hpp"
#include "game/localization/language_type.hpp"
#include "game/localization/string_key.hpp"

namespace engine {
class TextMesh;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// Line spacing of a language: 1 for Vietnamese and English, 1.25 for Japanese and Korean.
float LineSpacingFor(LanguageType language);
// The current language (English before any localizer can tell).
LanguageType CurrentLanguageType();
// The current language's font on a text, and its line spacing when `withLineSpacing`.
void ApplyLanguageFont(engine::ui::Text& text, bool withLineSpacing);
void ApplyLanguageFont(engine::TextMesh& text, bool withLineSpacing);

struct OnLanguageChangedSettings {
  StringKey key = StringKey::Level_X;
};

class OnLanguageChanged : public engine::Copyable<OnLanguageChanged> {
 public:
  explicit OnLanguageChanged(OnLanguageChangedSettings s = {}) : key(s.key) {}
  OnLanguageChanged(const OnLanguageChanged& o) : Copyable(o), key(o.key) {}

  StringKey key;

  // Whether a text was found at creation (the binding follows language changes).
  bool bound() const { return bound_; }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Apply();
  engine::Ref<engine::ui::Text> textUI_;
  engine::Ref<engine::TextMesh> textMesh_;
  bool bound_ = false;
};

}  // namespace game
