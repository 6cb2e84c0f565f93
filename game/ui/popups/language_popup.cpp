/*
 * Lists the languages as rows with a flag and a name, and switches the game's language when a row
 * is clicked. Build makes the rows, Show marks the current language and moves its row to the top,
 * and a click moves the mark and leaves the popup open. The numeric value of LanguageType ties it
 * all together: it indexes kEntries and languageNames and is the number given to
 * SaveLoadData::ChangeLanguage.
 */
#include "engine/core/templates.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/button_click_sound.hpp"
#include "game/localization/game_datas.hpp"
#include "game/localization/on_language_changed.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/LanguagePopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<LanguagePopup>(
                                               world, {.title = StringKey::Popup_Language_Title,
                                                       .panelHeight = 680});
                                         });

using namespace engine::ui;

// Both texts are shown as they are and are not localized, so players can find their language
// whatever the current one is.
struct LanguageEntry {
  const char* name;  // the language's own name for itself
  const char* flag;
};
// In LanguageType order.
constexpr LanguageEntry kEntries[] = {
    {"Tiếng Việt", "🇻🇳"}, {"English", "🇬🇧"}, {"日本語", "🇯🇵"}, {"한국어", "🇰🇷"}};
constexpr float kEntryHeight = 104;
// The row's outline is tinted with its fill, so a grey outline gives a darker edge of that fill.
constexpr engine::Color kEntryEdge = engine::Color::Hex(0xB0B0B0);

// Each name is drawn in its own language's font, whatever the current language is.
std::string FontOf(LanguageType type) {
  // A language without an entry in the data falls back to the default font.
  for (const LanguageData& data : GameDatas::Instance().LanguageData)
    if (data.languageType == type) return data.languageFont;
  return engine::Fonts::kDefault;
}
}  // namespace

void LanguagePopup::Build() {
  engine::World& w = world();
  body->entity().SetActive(false);
  auto& list = w.Create("Languages", &panel->transform());
  // The list is 188 pixels shorter than the panel: 680 - 188 = 492. Four rows of 104 with three
  // gaps of 22 take 482, so they just fit; another language needs a taller panel or lower rows.
  list.Add<Rect>(RectSettings{.anchorMin = {0, 0},
                              .anchorMax = {1, 1},
                              .size = {-80, -(110 + 18 + 60)},
                              .position = {0, -(110 + 18 + 60) / 2.0f + 30}});
  list.Add<VerticalLayout>(VerticalLayoutSettings{.spacing = 22});
  for (LanguageType type : kAllLanguages) {
    int index = static_cast<int>(type);
    // The enum value is used as the index without a check, so a new language needs its entry at
    // the same position in kEntries.
    const LanguageEntry& entry = kEntries[index];
    auto& row = theme::MakePanel(
        w, &list.transform(), "languageNames[" + std::to_string(index) + "]",
        {.size = {0, kEntryHeight}}, theme::kBand, theme::kButtonRadius, kEntryEdge, 5);
    row.Add<Button>().onClick.Add([this, index] { Click_SelectLanguage(index); }, this);
    row.Add<ButtonClickSound>();
    auto& flag = w.Create("Flag", &row.transform());
    flag.Add<Rect>(At({0, 0.5f}, {32, 0}, {72, 72}, {0, 0.5f}));
    flag.Add<Image>(ImageSettings{.sprite = engine::Sprite::Emoji(entry.flag, 0.72f),
                                  .preserveAspect = true,
                                  .raycastTarget = false});
    auto& label = theme::MakeLabel(w, &row.transform(), "Label", Stretch({120, 4}),
                                   {.text = entry.name,
                                    .font = FontOf(type),
                                    .size = 44,
                                    .color = deactiveColor,
                                    .wrap = false});
    languageNames[index] = label.Get<Text>();
  }
}

// All rows are marked afresh, since the language may have changed since the last opening.
void LanguagePopup::Show(GamePopup* popup, bool isHideLastPopup, std::any data,
                         std::function<void()> callback, bool showSuperImage) {
  SimplePopup::Show(popup, isHideLastPopup, std::move(data), std::move(callback), showSuperImage);
  int current = static_cast<int>(CurrentLanguageType());
  for (int i = 0; i < static_cast<int>(languageNames.size()); ++i) Mark(i, i == current);
  // Rows keep their order between openings, and the current one is moved to the front. From 0, 1,
  // 2, 3 with language 2 the order becomes 2, 0, 1, 3; opening later with language 0 gives 0, 2,
  // 1, 3. Clicks do not reorder, so rows stay put while the player chooses.
  if (Text* label = languageNames[current].Get()) label->transform().parent()->SetAsFirstSibling();
}

void LanguagePopup::Click_SelectLanguage(int index) {
  if (index < 0 || index >= static_cast<int>(languageNames.size())) return;
  // The old mark is removed before the change, because afterwards CurrentLanguageType would name
  // the new language and the old row would stay marked. Clicking the current language ends with it
  // marked again.
  Mark(static_cast<int>(CurrentLanguageType()), false);
  SaveLoadData::ChangeLanguage(index);
  Mark(index, true);
}

// The label takes the active or inactive colour; its row is filled to match, so the marked
// language stands out.
void LanguagePopup::Mark(int index, bool active) {
  Text* label = languageNames[index].Get();
  if (!label) return;
  label->color = active ? activeColor : deactiveColor;
  // The row is the label's parent, as Build set it up.
  if (auto* image = label->transform().parent()->entity().Get<Image>()) {
    image->color = active ? theme::kPrimary : theme::kBand;
  }
}

}  // namespace game
