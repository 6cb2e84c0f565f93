/*
 * Checks that language changes reach the labels bound to a string key. A test switches the
 * language through the save data, and the change travels as a Language_Changed event to the
 * bindings, which refill text, font and line spacing on UI texts and world text meshes. Expected
 * texts are read straight from the language tables, so they do not depend on the lookup under
 * test. Listener counts on the shared dispatcher show whether a binding has registered or gone.
 */
#include <gtest/gtest.h>

#include "engine/render/text_mesh.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_bus.hpp"
#include "game/localization/localize.hpp"
#include "game/localization/on_language_changed.hpp"
#include "tests/game/ui/ui_fixture.hpp"

namespace {
using game::LanguageType;
using game::Localize;
using game::SaveLoadData;
using game::StringKey;

class Binding : public gametest::UiTest {
 protected:
  void Switch(LanguageType language) { SaveLoadData::ChangeLanguage(static_cast<int>(language)); }
  // Returns the first row with this key in the given language, or an empty string when there is
  // none.
  std::string TextIn(LanguageType language, StringKey key) {
    for (const auto& data : game::GameDatas::Instance().LanguageData)
      if (data.languageType == language)
        for (const auto& row : data.stringLocals)
          if (row.key == key) return row.content;
    return "";
  }
};

TEST_F(Binding, EnglishToJapaneseReachesHiddenPopupLabelsAndWorldTextAtOnce) {
  auto* quit = ui().LoadPopup<game::QuitGamePopup>();
  // Loaded, hence hidden: its labels were filled when it was made.
  engine::Transform* label = quit->entity().transform().Find("Panel/Buttons/ButtonYes/Label");
  ASSERT_NE(label, nullptr);
  auto* text = label->entity().Get<engine::ui::Text>();
  auto& world3d = world.Create("Sign");
  auto& mesh = world3d.Add<engine::TextMesh>();
  // The mesh is added before the binding, which needs a text component on its entity in order to
  // bind.
  world3d.Add<game::OnLanguageChanged>(
      game::OnLanguageChangedSettings{.key = StringKey::Popup_Exit_No});
  EXPECT_EQ(text->text, "Yes");
  EXPECT_EQ(text->font, "NotoSans");
  EXPECT_EQ(text->lineSpacing, 1.0f);

  // No frame runs between the switch and the checks, so the labels, even those of the hidden
  // popup, must be updated inside this call.
  Switch(LanguageType::Japanese);
  EXPECT_FALSE(quit->visible());
  EXPECT_EQ(text->text, TextIn(LanguageType::Japanese, StringKey::Popup_Exit_Yes));
  EXPECT_EQ(text->font, "NotoSansJP");
  EXPECT_EQ(text->lineSpacing, 1.25f);
  EXPECT_EQ(mesh.text(), TextIn(LanguageType::Japanese, StringKey::Popup_Exit_No));
  EXPECT_EQ(mesh.font(), "NotoSansJP");
  EXPECT_EQ(mesh.lineSpacing(), 1.25f);
}

TEST_F(Binding, KoreanToVietnameseBringsSpacingBackToOne) {
  Switch(LanguageType::Korean);
  // Made after the switch to Korean, this label gets no event for it and must take up the current
  // language by itself.
  auto& e = world.Create("Label", &ui().GamePopupParent()->entity().transform());
  auto& text = e.Add<engine::ui::Text>();
  e.Add<game::OnLanguageChanged>(game::OnLanguageChangedSettings{.key = StringKey::Confirm});
  EXPECT_EQ(text.lineSpacing, 1.25f);
  EXPECT_EQ(text.font, "NotoSansKR");
  Switch(LanguageType::Vietnamese);
  // Spacing has to be written on each change, even for languages with the plain value; otherwise
  // Korean's 1.25 would stay behind.
  EXPECT_EQ(text.lineSpacing, 1.0f);
  EXPECT_EQ(text.font, "NotoSans");
  EXPECT_EQ(text.text, TextIn(LanguageType::Vietnamese, StringKey::Confirm));
}

TEST_F(Binding, WithoutTextLogsOnceAndNeverListens) {
  size_t before = game::EventDispatcher::Instance()->ListenerCount(game::EventID::Language_Changed);
  auto& bare = world.Create("Bare").Add<game::OnLanguageChanged>();
  // Two changes follow, so a complaint repeated on each change would push the count below past
  // one.
  Switch(LanguageType::Japanese);
  Switch(LanguageType::English);
  EXPECT_FALSE(bare.bound());
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(),
                       "OnLanguageChanged: Bare not have Text or TextMesh"),
            1);
  EXPECT_EQ(game::EventDispatcher::Instance()->ListenerCount(game::EventID::Language_Changed),
            before);
}

TEST_F(Binding, DestroyedBindingsAreNotCalledAgain) {
  auto& e = world.Create("Gone");
  e.Add<engine::TextMesh>();
  e.Add<game::OnLanguageChanged>();
  // Counted while the binding is alive, so exactly one listener fewer must remain once its entity
  // is gone.
  size_t with = game::EventDispatcher::Instance()->ListenerCount(game::EventID::Language_Changed);
  world.Destroy(e);
  driver.Frames(1);
  Switch(LanguageType::Korean);
  EXPECT_EQ(game::EventDispatcher::Instance()->ListenerCount(game::EventID::Language_Changed),
            with - 1);
}

TEST_F(Binding, UiRootFontsFollowTheLanguageSpacingOnlyOnTheQuestion) {
  Switch(LanguageType::Japanese);
  ui().UpdateNewFont();
  EXPECT_EQ(ui().levelText->font, "NotoSansJP");
  EXPECT_EQ(ui().levelText->lineSpacing, 1.0f);
  EXPECT_EQ(ui().questionText->font, "NotoSansJP");
  EXPECT_EQ(ui().questionText->lineSpacing, 1.25f);
  auto* placeholder =
      ui().inputFieldAnswer()->transform().Find("Placeholder")->entity().Get<engine::ui::Text>();
  EXPECT_EQ(placeholder->text, TextIn(LanguageType::Japanese, StringKey::Input_here));
  EXPECT_EQ(placeholder->font, "NotoSansJP");
}

}  // namespace
