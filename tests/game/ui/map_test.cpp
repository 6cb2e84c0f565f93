/*
 * Checks the level map and the bar that opens it: the state and mark of each level button, where
 * the list scrolls to, what a tap on a level does, the labels in each language and the music.
 * Everything on the map follows from CurrentLevelMax, the highest unlocked level, which OpenMap
 * writes to the record before it opens the panel. Levels below it are passed, the level itself is
 * current, and those above are locked. Some tests then change the record or the language without
 * reopening the map, to see that the buttons already made are updated.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/language_type.hpp"
#include "game/localization/localize.hpp"
#include "game/ui/button_quest.hpp"
#include "tests/game/ui/shell_fixture.hpp"

namespace {

using game::ButtonQuest;
using State = game::ButtonQuest::State;

class MapTest : public gametest::ShellFixture {
 protected:
  // The record is written first, because the opening map takes its marks and its first scroll
  // position from it.
  game::PanelSelectMap* OpenMap(int levelMax) {
    record().CurrentLevelMax = levelMax;
    return Open<game::PanelSelectMap>();
  }
  // Levels count from one and the list from zero, so level 140 is entry 139. A level outside the
  // list throws at at().
  static ButtonQuest& Button(game::PanelSelectMap& map, int level) {
    return *map.buttonQuests.at(level - 1).Get();
  }
  // One picture serves for both the done and the lock mark, so this tells only that a mark is
  // shown, not which.
  static bool MarkShown(ButtonQuest& b) { return b.tickDone->entity().activeSelf(); }
  // Distance of a button's centre below the top edge of the view, in canvas pixels.
  static float BelowViewTop(game::PanelSelectMap& map, int level) {
    // The offset inside the list less the amount scrolled: with the list's top at 0, a button at
    // -500 and the list moved up by 300, the button stands 200 below the top of the view.
    auto* list = map.content->Get<engine::ui::Rect>();
    return list->local().max.y - Button(map, level).transform().localPosition.y -
           list->anchoredPosition.y;
  }
};

TEST_F(MapTest, MarksShowPassedCurrentAndLockedLevels) {
  Start();
  auto* map = OpenMap(8);
  ASSERT_EQ(map->buttonQuests.size(), 140u);
  // With 8 as the highest level, 7 and 9 are the neighbours on either side of the change, and 1
  // and 140 the ends of the list.
  const struct {
    int level;
    State state;
    bool mark;
  } cases[] = {{1, State::Passed, true},
               {7, State::Passed, true},
               {8, State::Current, false},
               {9, State::Locked, true},
               {140, State::Locked, true}};
  for (auto& c : cases) {
    ButtonQuest& b = Button(*map, c.level);
    EXPECT_EQ(b.entity().name, "Quest " + std::to_string(c.level));
    EXPECT_EQ(b.state(), c.state) << c.level;
    EXPECT_EQ(MarkShown(b), c.mark) << c.level;
    // The current level shows no mark, so there is no picture to compare.
    if (c.mark) {
      EXPECT_EQ(b.tickDone->sprite.source(),
                (c.state == State::Passed ? b.doneSprite : b.lockSprite).source())
          << c.level;
    }
  }
  EXPECT_EQ(Button(*map, 12).questText->text, "Level\n<size=90>12</size>");
}

TEST_F(MapTest, PassingALevelRedrawsOnlyItsTwoButtons) {
  Start();
  auto* map = OpenMap(7);
  // Kept to compare addresses later: a rebuilt list would put another button in this place.
  ButtonQuest* seven = &Button(*map, 7);
  map->DefaultClosePopup();
  // The map is closed and not opened again, so the change of the record itself has to reach
  // buttons 7 and 8.
  game::SaveLoadData::PassLevel(7);  // the first pass of level 7
  EXPECT_EQ(record().CurrentLevelMax, 8);
  EXPECT_EQ(&Button(*map, 7), seven);  // not rebuilt
  EXPECT_TRUE(MarkShown(Button(*map, 7)));
  EXPECT_EQ(Button(*map, 7).tickDone->sprite.source(), seven->doneSprite.source());
  EXPECT_FALSE(MarkShown(Button(*map, 8)));
  EXPECT_EQ(Button(*map, 9).state(), State::Locked);
}

TEST_F(MapTest, FirstOpeningScrollsToTheHighestUnlockedLevel) {
  Start();
  auto* map = OpenMap(60);
  driver_.Frames(2);
  auto* view = map->scrollView->entity().Get<engine::ui::Rect>();
  // The current level stands 110 canvas pixels above the middle of the view.
  EXPECT_NEAR(BelowViewTop(*map, 60), view->size().y / 2 - 110, 1.0f);
  // Later openings keep the list where it was left.
  map->content->Get<engine::ui::Rect>()->anchoredPosition.y = 0;
  map->DefaultClosePopup();
  Open<game::PanelSelectMap>();
  // Another scroll to level 60 would have moved the list away from the 0 set by hand.
  EXPECT_EQ(map->content->Get<engine::ui::Rect>()->anchoredPosition.y, 0);
}

TEST_F(MapTest, AllPassedShowsEveryDoneMarkAndTheLastLevel) {
  Start();
  // One past the last level, the value that leaves no level current: all 140 lie below it.
  auto* map = OpenMap(141);
  driver_.Frames(2);
  for (int level = 1; level <= 140; ++level)
    ASSERT_EQ(Button(*map, level).state(), State::Passed) << level;
  EXPECT_NEAR(map->scrollView->normalizedPosition(), 0.0f, 1e-3f);  // the bottom of the list
  EXPECT_NE(FindUi("Quest 140"), nullptr);
  EXPECT_TRUE(Button(*map, 140).questText->IsActiveAndEnabled());
}

TEST_F(MapTest, TappingAnUnlockedLevelPlaysItAndALockedOneDoesNothing) {
  Start();
  OpenMap(3);
  events.clear();
  // Level 5 is above the highest unlocked level, 3. The tap still clicks, but the map stays open
  // and no level event is sent.
  TapUi("Quest 5");
  EXPECT_EQ(TopPopup(), "PanelSelectMap");
  EXPECT_EQ(gc().currentLevelPlay(), 1);
  ASSERT_EQ(Named("sound").size(), 1u);  // only the button's own click
  EXPECT_EQ(Named("level").size(), 0u);

  TapUi("Quest 2");
  EXPECT_FALSE(game::GamePopup::IsHavePopupOpen());
  EXPECT_EQ(gc().currentLevelPlay(), 2);
  // The scene index is not the level number: level 2 is expected in scene 3.
  EXPECT_EQ(world_.scenes().current().index, 3);
}

TEST_F(MapTest, LanguageChangeRewritesLabelsAndTheBarKeepsItsCounter) {
  Start();
  record().HintCount = 4;
  game::SaveLoadData::AddHint(1);
  auto* map = OpenMap(1);
  // The map stays open through the change, so its labels have to be rewritten in place.
  game::SaveLoadData::ChangeLanguage(static_cast<int>(game::LanguageType::Japanese));
  driver_.Frames(1);
  std::string word = game::Localize::GetString(game::StringKey::Level_X);
  // Were the two words equal, labels left unchanged would pass the checks below.
  EXPECT_NE(word, "Level");
  for (int level : {1, 77, 140})
    EXPECT_EQ(Button(*map, level).questText->text,
              word + "\n<size=90>" + std::to_string(level) + "</size>");
  // 4 and the 1 added make 5; rewriting the texts must not put a label or an old number in the
  // counter's place.
  EXPECT_EQ(FindUi("HintText")->Get<engine::ui::Text>()->text, "5");
}

TEST_F(MapTest, LabelsFitTheirTileInEveryLanguage) {
  Start();
  auto* map = OpenMap(1);
  for (game::LanguageType language : game::kAllLanguages) {
    game::SaveLoadData::ChangeLanguage(static_cast<int>(language));
    driver_.Frames(1);
    // One, two and three digits, as the width of the number changes with the level.
    for (int level : {1, 88, 140}) {
      engine::ui::Text& label = *Button(*map, level).questText.Get();
      engine::Vec2 box = label.entity().Get<engine::ui::Rect>()->size();
      // The size the text really takes when laid out, compared with its box; half a pixel is
      // allowed for rounding.
      engine::Vec2 used = label.Layout(1).size();
      EXPECT_LE(used.x, box.x + 0.5f) << game::LanguageCode(language) << " " << level;
      EXPECT_LE(used.y, box.y + 0.5f) << game::LanguageCode(language) << " " << level;
    }
  }
}

TEST_F(MapTest, BarButtonsOpenTheirPopups) {
  Start();
  const std::pair<const char*, const char*> cases[] = {{"Store", "StorePopup"},
                                                       {"Maps", "PanelSelectMap"},
                                                       {"Replay", "ResetGamePopup"},
                                                       {"Skip", "SkipPopup"},
                                                       {"Setting", "SettingPopup"}};
  for (auto [button, popup] : cases) {
    // A popup left open would cover the bar and take the next tap.
    ui().HideAllPopup();
    driver_.Frames(1);
    TapUi(button);
    EXPECT_EQ(TopPopup(), popup) << button;
  }
}

TEST_F(MapTest, TheMapHasItsTuneAndLevelsTheCalmOne) {
  auto tune = [this] {
    // Music is told from the other sounds by its looping; with nothing looping the result is
    // "none".
    for (const engine::VoiceInfo& v : world_.Get<engine::Audio>().backend().Playing())
      if (v.loop) return v.clip;
    return std::string("none");
  };
  Start();
  EXPECT_EQ(tune(), "Music_Gameplay");
  TapUi("Maps");
  EXPECT_EQ(tune(), "Music_WorldMap");
  driver_.Frames(20);  // the opening animation has ended
  TapUi("ButtonClose");
  EXPECT_EQ(tune(), "Music_Gameplay");
  // Level 2 has to be unlocked, or the tap on it would leave the map open.
  record().CurrentLevelMax = 3;
  TapUi("Maps");
  driver_.Frames(20);
  // The map closes here without its close button, and the level's tune has to come back this way
  // too.
  TapUi("Quest 2");  // leaving the map for a level
  EXPECT_EQ(tune(), "Music_Gameplay");
}

}  // namespace
