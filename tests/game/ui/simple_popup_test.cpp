/*
 * Opens six popups in turn under each language and compares their titles with the string tables,
 * then does the same for one button of the rating popup and one tile of the settings. The language
 * is changed before a popup is opened, and the stack is emptied after each one, so a title is read
 * from a popup opened under the current language.
 */
#include "game/ui/simple_popup.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/language_type.hpp"
#include "game/localization/localize.hpp"
#include "tests/game/ui/shell_fixture.hpp"

namespace {
using game::StringKey;

class SimplePopupTest : public gametest::ShellFixture {
 protected:
  // Depth first, starting with the entity itself. Unlike FindUi in the base fixture it also enters
  // inactive entities, so a hit proves that the element exists, not that it is shown.
  static engine::Entity* Under(engine::Entity& e, const std::string& name) {
    if (e.name == name) return &e;
    for (engine::Transform* c : e.transform().children())
      if (engine::Entity* hit = Under(c->entity(), name)) return hit;
    return nullptr;
  }
  // The label of the named button or tile inside `popup`.
  static std::string LabelOf(engine::Entity& popup, const std::string& name) {
    // A missing button or label gives an empty string, so the comparison reports it and nothing is
    // dereferenced. A "Label" that is found must carry a Text.
    engine::Entity* button = Under(popup, name);
    engine::Entity* label = button ? Under(*button, "Label") : nullptr;
    return label ? label->Get<engine::ui::Text>()->text : "";
  }
};

// Every popup says in words what it is, in the player's language, with its icon beside.
TEST_F(SimplePopupTest, EveryPopupHasAWordedTitleInEachLanguage) {
  Start();
  // Open is a template on the popup type, so each row wraps its own call and returns the common
  // base, which lets one loop read `title` from all of them.
  struct Case {
    std::function<game::SimplePopup*()> open;
    StringKey title;
  } cases[] = {
      {[this]() -> game::SimplePopup* { return Open<game::SettingPopup>(); },
       StringKey::Popup_Setting_Title},
      {[this]() -> game::SimplePopup* { return Open<game::QuitGamePopup>(); },
       StringKey::Popup_Exit_Header},
      {[this]() -> game::SimplePopup* { return Open<game::ResetGamePopup>(); },
       StringKey::Popup_Reset_Game_Header},
      {[this]() -> game::SimplePopup* { return Open<game::PanelSelectMap>(); },
       StringKey::Popup_Map_Title},
      {[this]() -> game::SimplePopup* { return Open<game::RatePopup>(); },
       StringKey::Popup_Rate_Header},
      {[this]() -> game::SimplePopup* { return Open<game::UpdatingPopup>(); },
       StringKey::Popup_Updating_Header},
  };
  for (game::LanguageType language : game::kAllLanguages) {
    game::SaveLoadData::ChangeLanguage(static_cast<int>(language));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(game::LanguageCode(language)) + " " + game::KeyName(c.title));
      game::SimplePopup* popup = c.open();
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->title->text, game::Localize::GetString(c.title));
      // Needed beside the comparison above: if a key had no text in this language, both sides
      // could hold the same missing-text marker and still be equal.
      EXPECT_NE(popup->title->text, game::Localize::kMissingText);
      EXPECT_NE(Under(popup->entity(), "TitleIcon"), nullptr);
      ui().HideAllPopup();
    }
    // The buttons and tiles that showed only signs have words too.
    auto* rate = Open<game::RatePopup>();
    EXPECT_EQ(LabelOf(rate->entity(), "ButtonLater"),
              game::Localize::GetString(StringKey::Popup_Rate_Later));
    ui().HideAllPopup();
    auto* settings = Open<game::SettingPopup>();
    EXPECT_EQ(LabelOf(settings->entity(), "Rate"),
              game::Localize::GetString(StringKey::Popup_Setting_Rate));
    ui().HideAllPopup();
  }
}

}  // namespace
