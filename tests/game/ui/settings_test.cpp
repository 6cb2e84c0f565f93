/*
 * Runs the headless game and clicks the buttons of the settings, language and restart popups by
 * entity name. Results are read in three places: the live record, the record decoded again from
 * the preferences, and the `outside` list, which an observer fills with what the platform was
 * asked to do. Start has to come before Open, and Open before Press, because Press finds only
 * buttons that are active at that moment. The popup stack and the recorded events show which
 * popups are left and what a press announced.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/constants.hpp"
#include "game/save/save_codec.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/core/game_fixture.hpp"

namespace {
using game::GamePopup;
using game::SaveLoadData;
using Names = std::vector<std::string>;

// The running game with the shell's popups pressed as a script presses them.
class Shell : public gametest::GameFixture {
 protected:
  // The observer keeps a pointer to this fixture, while the platform belongs to the base class and
  // outlives `outside`. The destructor therefore takes the observer off first.
  Shell() {
    platform_.observer = [this](const std::string& kind, const std::string& value) {
      outside.push_back(kind + " " + value);
    };
  }
  ~Shell() override {
    platform_.observer = nullptr;
    // The flag is static and outlives the fixture, so a test that left for a page would otherwise
    // hand a true value to the next one.
    game::AdsController::IsPausedBySystem = false;
  }
  template <class T>
  T* Open() {
    T* popup = game::UiManager::Instance()->ShowPopup<T>({}, nullptr, true, true);
    // Twenty frames carry the popup past its opening animation, so presses and checks meet it at
    // rest.
    driver_.Frames(20);
    return popup;
  }
  void Press(const std::string& name) {
    // The search covers the whole world, so a hidden or disabled button of the same name is passed
    // over. Click works on the button directly, without a screen position. The loop ends at the
    // first hit, since a click may open or close popups and leave the rest of the list stale.
    for (auto* b : world_.FindAll<engine::ui::Button>())
      if (b->entity().name == name && b->IsActiveAndEnabled()) {
        b->Click();
        driver_.Frames(1);
        return;
      }
    // ADD_FAILURE marks the test as failed but lets it run on, so the checks after a missed press
    // still report.
    ADD_FAILURE() << "no active button " << name;
  }
  bool Shown(const engine::Ref<engine::Entity>& e) { return e && e->ActiveInTree(); }
  // The record as the store holds it now.
  SaveLoadData Stored() {
    // Decodes Base64, then JSON. If either step fails the result is a default record, so a broken
    // entry shows up as wrong field values and not as a crash.
    auto json = game::Base64Decode(prefs_.GetString(std::string(game::Constants::FILE_SAVE_NAME)));
    return SaveLoadData::FromJson(json.value_or("")).value_or(SaveLoadData{});
  }
  // The names come in stack order with the newest popup first, which is why a popup opened over
  // the settings is expected before "SettingPopup".
  std::vector<std::string> Popups() {
    std::vector<std::string> names;
    for (auto& p : GamePopup::Stack()) names.push_back(p->typeName());
    return names;
  }

  std::vector<std::string> outside;  // vibrations, links and shares, as "kind value"
};

TEST_F(Shell, EachSwitchFlipsItsSettingItsOverlayAndTheStoredRecord) {
  Start();
  auto* settings = Open<game::SettingPopup>();
  auto* sound = game::SoundManager::Instance();
  // Pointers to members let one loop serve three switches: each row names the button, the record's
  // field, the overlay drawn while the switch is off, and a probe for the audio channel behind it.
  struct Case {
    const char* button;
    bool SaveLoadData::*field;
    engine::Ref<engine::Entity> game::SettingPopup::*overlay;
    std::function<bool()> channelOn;
  } cases[] = {
      {"Music", &SaveLoadData::IsMusicOn, &game::SettingPopup::turnOffMusic,
       [&] { return sound->backgroundAudioSource->entity().activeSelf(); }},
      {"Sound", &SaveLoadData::IsSoundOn, &game::SettingPopup::turnOffSound,
       [&] { return sound->gameEffectAudioSource->entity().activeSelf(); }},
      {"Vibration", &SaveLoadData::IsVibrateOn, &game::SettingPopup::turnOffVirbrate,
       [] { return true; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_FALSE(Shown(settings->*c.overlay));
    Press(c.button);
    EXPECT_FALSE((*SaveLoadData::Data).*c.field);
    EXPECT_FALSE(Stored().*c.field);
    EXPECT_TRUE(Shown(settings->*c.overlay));
    // Vibration has no audio channel and its probe returns true at all times, so the check for a
    // silent channel would fail on that row.
    if (c.field != &SaveLoadData::IsVibrateOn) {
      EXPECT_FALSE(c.channelOn());
    }
    // `outside` is not cleared between rows, so it has to stay empty through the music and sound
    // rows as well, up to the second press of Vibration.
    EXPECT_TRUE(outside.empty()) << "switching off never vibrates";
    Press(c.button);
    EXPECT_TRUE(Stored().*c.field);
    EXPECT_FALSE(Shown(settings->*c.overlay));
    EXPECT_TRUE(c.channelOn());
  }
  // The observer joins kind and value with a space, and this value is empty, hence the trailing
  // space.
  EXPECT_EQ(outside, Names{"vibrate "}) << "switching vibration on vibrates once";
  EXPECT_EQ(Popups(), Names{"SettingPopup"});
}

TEST_F(Shell, OverlaysShowTheStoredSwitchesAtTheFirstOpening) {
  Start();
  // The fields are set directly, with no press, so the overlays can be right only if the popup
  // reads the record when it opens.
  SaveLoadData::Data->IsMusicOn = false;
  SaveLoadData::Data->IsVibrateOn = false;
  auto* settings = Open<game::SettingPopup>();
  EXPECT_TRUE(Shown(settings->turnOffMusic));
  EXPECT_FALSE(Shown(settings->turnOffSound));
  EXPECT_TRUE(Shown(settings->turnOffVirbrate));
}

TEST_F(Shell, RateShareAndPolicyLeaveForTheirPagesAndTheSettingsStay) {
  Start();
  Open<game::SettingPopup>();
  const std::string store = game::Constants::APP_LINK;
  const std::string policy(game::Constants::POLICY_LINK);
  struct Case {
    const char* button;
    std::string sent;
  } cases[] = {{"Share", "share " + store}, {"Policy", "url " + policy}, {"Rate", "url " + store}};
  for (auto& c : cases) {
    // Both the flag and the list are reset for each row, so a button cannot pass on what the one
    // before it did.
    game::AdsController::IsPausedBySystem = false;
    outside.clear();
    Press(c.button);
    EXPECT_EQ(outside, Names{c.sent}) << c.button;
    EXPECT_TRUE(game::AdsController::IsPausedBySystem) << c.button;
    EXPECT_EQ(Popups(), Names{"SettingPopup"}) << c.button;
  }
  EXPECT_TRUE(SaveLoadData::Data->IsRated);
  EXPECT_TRUE(Stored().IsRated);
}

TEST_F(Shell, DailyShopAndLanguageOpenOverTheSettings) {
  Start();
  Open<game::SettingPopup>();
  // Escape closes just the popup on top, which leaves the settings open for the next row.
  for (auto [button, popup] : {std::pair{"Daily", "DailyBonusPopup"},
                               {"Shop", "StorePopup"},
                               {"Language", "LanguagePopup"}}) {
    Press(button);
    EXPECT_EQ(Popups(), (Names{popup, "SettingPopup"})) << button;
    driver_.KeyPress(engine::Key::Escape);
    EXPECT_EQ(Popups(), Names{"SettingPopup"}) << button;
  }
}

TEST_F(Shell, ChoosingALanguageTranslatesAtOnceAndListsItFirstNextTime) {
  Start();
  auto* language = Open<game::LanguagePopup>();
  // The lambda captures `language` by reference, so after the popup is opened again and the
  // pointer reassigned, it looks at the new rows. The sibling index of the label's parent is the
  // place in the list.
  auto row = [&](int i) { return language->languageNames[i]->transform().parent(); };
  EXPECT_EQ(row(1)->SiblingIndex(), 0) << "English, the current language, is listed first";
  EXPECT_EQ(language->languageNames[1]->color, language->activeColor);

  Press("languageNames[2]");
  EXPECT_EQ(SaveLoadData::Data->CurrentLanguageType, game::LanguageType::Japanese);
  EXPECT_EQ(Stored().CurrentLanguageType, game::LanguageType::Japanese);
  EXPECT_EQ(language->languageNames[2]->color, language->activeColor);
  EXPECT_EQ(language->languageNames[1]->color, language->deactiveColor);
  EXPECT_EQ(row(2)->SiblingIndex(), 2) << "the order stays while the popup is open";
  auto* title = language->title.Get();
  EXPECT_EQ(title->text, "言語");
  EXPECT_FLOAT_EQ(title->lineSpacing, 1.25f);
  EXPECT_EQ(Named("text").back().fields.value("language", ""), "ja");
  EXPECT_EQ(Popups(), Names{"LanguagePopup"});

  Press("ButtonClose");
  language = Open<game::LanguagePopup>();
  EXPECT_EQ(row(2)->SiblingIndex(), 0);
  // Choosing the current language again still announces it.
  events.clear();
  Press("languageNames[2]");
  EXPECT_EQ(Named("text").size(), 1u);
}

TEST_F(Shell, RestartPopupStopsTheGameClockWhileOpen) {
  Start();
  int level = gc().currentLevelPlay();
  // Anything other than "back" and "level start" is taken as the name of a button to press.
  auto closeBy = [&](const std::string& way) {
    if (way == "back")
      driver_.KeyPress(engine::Key::Escape);
    else if (way == "level start")
      game::UiManager::Instance()->HideAllPopup();
    else
      Press(way);
  };
  for (std::string way : {"back", "ButtonClose", "level start", "ButtonReset"}) {
    SCOPED_TRACE(way);
    Open<game::ResetGamePopup>();
    double before = world_.clock.time;
    driver_.Wait(0.5);
    EXPECT_EQ(world_.clock.scale, 0);
    EXPECT_EQ(world_.clock.time, before) << "the level behind waits";
    // Cleared after opening, so the level events counted below come from the closing alone.
    events.clear();
    closeBy(way);
    EXPECT_EQ(world_.clock.scale, 1);
    EXPECT_FALSE(GamePopup::IsHavePopupOpen());
    EXPECT_EQ(Named("level").size(), way == "ButtonReset" ? 1u : 0u);
  }
  // Relies on "ButtonReset" being the last way tried: its level event is still in the list because
  // the clearing happens before each closing. With another way last, the list would be empty and
  // front() invalid.
  EXPECT_EQ(Named("level").front().fields.value("level", 0), level);
}

}  // namespace
