/*
 * Apply is the one path that dresses a label: OnCreate runs it once, then the event dispatcher
 * runs it on each language change. It reads language, font and text from Localize at that moment,
 * so Localize must already hold the new language when the event fires.
 */
#include "game/localization/on_language_changed.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_bus.hpp"
#include "game/localization/localize.hpp"

namespace game {

float LineSpacingFor(LanguageType language) {
  return language == LanguageType::Japanese || language == LanguageType::Korean ? 1.25f : 1.0f;
}

LanguageType CurrentLanguageType() {
  // Called for its side effect: CurrentLanguageData does not create the localizer, so without this
  // an early call would report English.
  Localize::Instance();
  const LanguageData* data = Localize::CurrentLanguageData();
  return data ? data->languageType : LanguageType::English;
}

void ApplyLanguageFont(engine::ui::Text& text, bool withLineSpacing) {
  if (withLineSpacing) text.lineSpacing = LineSpacingFor(CurrentLanguageType());
  text.font = Localize::GetFont();
}

void ApplyLanguageFont(engine::TextMesh& text, bool withLineSpacing) {
  // A text mesh draws with its font directly, so setting the font is all its renderer needs.
  if (withLineSpacing) text.SetLineSpacing(LineSpacingFor(CurrentLanguageType()));
  text.SetFont(Localize::GetFont());
}

void OnLanguageChanged::OnCreate() {
  textUI_ = entity().Get<engine::ui::Text>();
  // Looked up only without a UI text, so at most one reference is set.
  if (!textUI_) textMesh_ = entity().Get<engine::TextMesh>();
  if (!textUI_ && !textMesh_) {
    engine::Log::Error("OnLanguageChanged: " + entity().name + " not have Text or TextMesh");
    return;
  }
  bound_ = true;
  Apply();
  EventDispatcher::AddListener(EventID::Language_Changed,
                               ActionCallback::Bind(this, &OnLanguageChanged::Apply));
}

void OnLanguageChanged::OnDestroy() {
  // OnCreate subscribes only after setting bound_, so an unbound label has no listener to remove.
  if (!bound_) return;
  EventDispatcher::RemoveListener(EventID::Language_Changed,
                                  ActionCallback::Bind(this, &OnLanguageChanged::Apply));
}

void OnLanguageChanged::Apply() {
  if (engine::ui::Text* text = textUI_.Get()) {
    ApplyLanguageFont(*text, true);
    text->text = Localize::GetString(key);
  } else if (engine::TextMesh* mesh = textMesh_.Get()) {
    ApplyLanguageFont(*mesh, true);
    mesh->SetText(Localize::GetString(key));
  }
}

}  // namespace game
