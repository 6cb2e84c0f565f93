/*
 * Builds the UI root on screens of many shapes and checks that UI and level agree on where things
 * are, although each is drawn by its own camera. Positions are compared by taking both to screen
 * pixels, or by taking a screen row back to scene height. The first fixture loads a bare scene
 * holding only a camera, while the later ones start the whole game. In both, the screen size must
 * be set before the scene is loaded, since the view is fitted to it.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/scenes.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/text.hpp"
#include "game/core/play_order.hpp"
#include "game/localization/language_type.hpp"
#include "game/localization/localize.hpp"
#include "game/localization/string_key.hpp"
#include "tests/game/ui/shell_fixture.hpp"
#include "tests/game/ui/ui_fixture.hpp"

namespace {

class UiRoot : public gametest::UiTest {
 protected:
  // A level scene of its own camera, loaded the way the game loads levels.
  void LoadScene() {
    // The scene holds nothing but a camera, so each load brings a fresh one at the origin and
    // drops whatever an earlier row did to the old one.
    engine::SceneRegistry::Register("scenes/UiRootTest", [](engine::World& w) {
      w.Create({.name = "Main Camera", .position = {0, 0, -10}, .tag = "MainCamera"})
          .Add<engine::Camera>();
    });
    world.scenes().SetBuildList({"scenes/UiRootTest"});
    world.scenes().Load(0);
    driver.Frames(2);
  }
};

TEST_F(UiRoot, EachLoadedSceneCameraKeepsTheDesignWidth) {
  // The design is 7.2 units wide and 12.8 high. At 1080 x 2340 keeping the width gives a half
  // height of 3.6 * 2340 / 1080 = 7.8. At 1536 x 2048 the same sum gives 4.8, less than the
  // design's 6.4, so 6.4 holds and more width shows. The marker sits 1.4 above the lower edge:
  // -7.8 + 1.4 = -6.4, and -6.4 + 1.4 = -5.0.
  const struct {
    int w, h;
    float halfHeight, endBottomY;
  } cases[] = {
      {1080, 2340, 7.8f, -6.4f},  // tall: more height shows
      {1536, 2048, 6.4f, -5.0f},  // wide: the bar keeps its place against the level
      {720, 1280, 6.4f, -5.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    platform.raw().screenWidth = c.w;
    platform.raw().screenHeight = c.h;
    LoadScene();
    // Looked up again for each row, because the load has replaced the camera of the row before.
    engine::Camera* cam = engine::Camera::Main(world);
    EXPECT_NEAR(cam->halfHeight, c.halfHeight, 1e-4);
    EXPECT_NEAR(ui().EndBottom()->position().y, c.endBottomY, 1e-3);
    EXPECT_EQ(game::UiManager::Instance()->entity().name, "UIRoot");  // survived the load
  }
}

// The marker is kept in place every frame, without anyone asking for it: whatever moves the
// play area's view moves it, and a marker moved by something else is put back.
TEST_F(UiRoot, EndBottomMarkerFollowsTheViewEveryFrame) {
  // Each row starts from the marker at -5.0. Moving the camera up by 1 gives -4.0. Doubling the
  // half height doubles the distance from the view's centre, giving -10.0. Moving the marker alone
  // changes nothing in the view, so it returns to -5.0.
  const struct {
    const char* change;
    void (*apply)(engine::Camera& cam, engine::Entity& marker);
    float endBottomY;
  } cases[] = {
      {"camera moved up",
       [](engine::Camera& c, engine::Entity&) { c.transform().localPosition.y += 1; }, -4.0f},
      {"camera zoomed out", [](engine::Camera& c, engine::Entity&) { c.halfHeight *= 2; }, -10.0f},
      {"marker moved away",
       [](engine::Camera&, engine::Entity& m) {
         m.transform().localPosition = {3, 3, 0};
       },
       -5.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    LoadScene();
    engine::Entity& marker = *ui().endBottom.Get();
    ASSERT_NEAR(marker.transform().position().y, -5.0f, 1e-3);
    c.apply(*engine::Camera::Main(world), marker);
    // A single frame must be enough, as the marker may not lag behind the view.
    driver.Frames(1);
    EXPECT_NEAR(marker.transform().position().y, c.endBottomY, 1e-3);
    EXPECT_NEAR(marker.transform().position().x,
                engine::Camera::Main(world)->transform().position().x, 1e-3);
  }
}

TEST_F(UiRoot, TextPositionsAreWhereThePlayerSeesThem) {
  platform.raw().screenWidth = 1536;
  platform.raw().screenHeight = 2048;
  LoadScene();
  ui().UpdateLevelText("Level 3", "Which one is the heaviest?");
  auto* canvas = root->Get<engine::ui::Canvas>();
  // The two getters return scene positions, while the texts live on the canvas. Each goes through
  // its own camera, and the pixels must agree within half a pixel.
  for (auto [ref, position] : {std::pair{ui().levelText, ui().LevelTextPosition()},
                               std::pair{ui().questionText, ui().QuestionTextPosition()}}) {
    engine::Vec2 onScreen =
        canvas->camera()->WorldToScreen(ref->entity().Get<engine::ui::Rect>()->WorldCenter());
    engine::Vec2 fromScene = engine::Camera::Main(world)->WorldToScreen(position);
    EXPECT_NEAR(onScreen.x, fromScene.x, 0.5);
    EXPECT_NEAR(onScreen.y, fromScene.y, 0.5);
  }
  EXPECT_EQ(ui().questionText->text, "Which one is the heaviest?");
  ui().ShowQuestionText(false);
  EXPECT_FALSE(ui().questionText->entity().ActiveInTree());
  // The text's parent has to go too, or an empty band would stay on screen. The level title has a
  // parent of its own and is not touched by hiding the question.
  EXPECT_FALSE(ui().questionText->transform().parent()->entity().ActiveInTree());
  EXPECT_TRUE(ui().levelText->entity().ActiveInTree());
  ui().ShowLevelText(false);
  EXPECT_FALSE(ui().levelText->transform().parent()->entity().ActiveInTree());
  ui().ShowLevelText(true);
  EXPECT_TRUE(ui().levelText->transform().parent()->entity().ActiveInTree());
}

// Every question of the build, in every language, is set inside the question band: a long one
// is set smaller instead of spilling over the band's edge or the title.
TEST_F(UiRoot, EveryQuestionFitsItsBandInEveryLanguage) {
  for (game::LanguageType language : game::kAllLanguages) {
    game::SaveLoadData::ChangeLanguage(static_cast<int>(language));
    // The font follows the language, so it is updated before measuring, or the widths would be
    // those of the previous language's font.
    ui().UpdateNewFont();
    for (int quest : game::PlayOrder()) {
      // Keys are built from the quest number, so quest 7 looks up "Quest_7_Question". A number
      // without such a key stops the test here, before the optional is read.
      auto key = game::ParseStringKey("Quest_" + std::to_string(quest) + "_Question");
      ASSERT_TRUE(key) << quest;
      ui().UpdateLevelText("Level 140", game::Localize::GetString(*key));
      // The frame gives the texts time to be fitted before their sizes are read.
      driver.Frames(1);
      for (engine::ui::Text* text : {ui().levelText.Get(), ui().questionText.Get()}) {
        engine::Vec2 box = text->entity().Get<engine::ui::Rect>()->size();
        // Compares the space the set text takes with the element's own box, allowing half a unit
        // for rounding.
        engine::Vec2 used = text->Layout(1).size();
        EXPECT_LE(used.x, box.x + 0.5f) << game::LanguageCode(language) << " quest " << quest;
        EXPECT_LE(used.y, box.y + 0.5f) << game::LanguageCode(language) << " quest " << quest;
      }
    }
  }
}

TEST_F(UiRoot, ScreenshotWithAPopupOpen) {
  ui().UpdateLevelText("Level 12", "Tap the animal that can fly but is not a bird.");
  ui().ShowInputAnswer([](const std::string&) {});
  Open<game::PanelVictory>(nullptr, 12);
  std::filesystem::path shot = dir / "ui_root.png";
  ASSERT_TRUE(world.Get<engine::Renderer>().Screenshot(shot.string()));
  SDL_Surface* frame = world.Get<engine::Renderer>().frame();
  ASSERT_NE(frame, nullptr);
  // The backdrop dims the top band; the panel's centre is the light paper colour.
  auto pixel = [&](int x, int y) {
    // The pitch is in bytes and a pixel takes four, so it is divided by 4 to index whole pixels.
    // The result is the sum of the three colour channels, 0 to 765, without alpha. The limits
    // below are therefore an average of 160 per channel (480) and of 235 (705).
    Uint32 p = static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x];
    return (p >> 16 & 255) + (p >> 8 & 255) + (p & 255);
  };
  EXPECT_LT(pixel(360, 200), 3 * 160u);
  EXPECT_GT(pixel(360, 740), 3 * 235u);
  // Only when the variable names a path is the picture kept there, followed by a second one in
  // Japanese with ".quit.png" added to the name. Neither copy is compared with anything.
  if (const char* keep = std::getenv("QQ_UI_SHOT")) {
    std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    game::SaveLoadData::ChangeLanguage(static_cast<int>(game::LanguageType::Japanese));
    Escape();
    Tap("ButtonNext");
    Escape();
    driver.Frames(20);
    world.Get<engine::Renderer>().Screenshot(std::string(keep) + ".quit.png");
  }
}

TEST_F(UiRoot, NoticeShowsOverPopupsAndLeavesByItselfWhileTheClockIsStopped) {
  Open<game::SettingPopup>();
  world.clock.scale = 0;  // a paused game still shows and clears its notices
  ui().ShowNotice("No video is ready yet.");
  // Long enough for the notice to fade in, which the alpha check below depends on.
  driver.Frames(15);
  engine::Entity* notice = Find("Notice");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(ui().noticeText->text, "No video is ready yet.");
  auto siblings = notice->transform().parent()->children();
  // Later siblings are drawn over earlier ones, so the notice has to be the last child.
  EXPECT_EQ(siblings.back(), &notice->transform());  // drawn over the popup
  EXPECT_GT(ui().noticeText->color.a, 0.9f);
  // The time is turned into frames at 60 a second. With the 15 frames already run, the notice has
  // had 17 more than it needs, and as the clock scale is 0 it cannot be counting game time.
  driver.Frames(int(game::UiManager::kNoticeSeconds * 60) + 2);
  EXPECT_EQ(Find("Notice"), nullptr);
  world.clock.scale = 1;
}

using ControlsHelp = gametest::ShellFixture;

TEST_F(ControlsHelp, TheDesktopTableFollowsTheLanguage) {
  Start();
  EXPECT_EQ(platform_.controlsHelp().title, "Desktop controls");
  EXPECT_FALSE(platform_.controlsHelp().cjk);
  game::SaveLoadData::ChangeLanguage(static_cast<int>(game::LanguageType::Japanese));
  // Fetched after the language change, so the title and rows read here belong to the Japanese
  // table.
  const engine::ControlsHelp& help = platform_.controlsHelp();
  EXPECT_EQ(help.title, "パソコンでの操作");
  EXPECT_TRUE(help.cjk);
  // Asserted, not just expected, because the next line reads the first row.
  ASSERT_EQ(help.rows.size(), 8u);
  EXPECT_EQ(help.rows[0].first, "1本目の指");
  for (const auto& [phone, here] : help.rows) {
    EXPECT_FALSE(phone.empty());
    EXPECT_NE(here, game::Localize::kMissingText);
  }
}

// The whole game on phones and tablets of every shape: the design area of a level is always fully
// in view and clear of the question band and the button bar, and popups stay on the screen.
class ScreenShapes : public gametest::ShellFixture,
                     public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // The size is set in the constructor, before a test calls Start, so the game is built for this
  // shape from its first frame.
  ScreenShapes() {
    platform_.raw().screenWidth = GetParam().first;
    platform_.raw().screenHeight = GetParam().second;
  }
  engine::Vec2 Screen() const { return {float(GetParam().first), float(GetParam().second)}; }
  // The UI element's rectangle in screen pixels (y down).
  engine::ui::Box OnScreen(const std::string& name) {
    world_.Get<engine::ui::UiModule>().LayoutAll();
    engine::Entity* e = FindUi(name);
    EXPECT_NE(e, nullptr) << name;
    // ASSERT cannot be used in a function that returns a value, so a missing element is reported
    // above and an empty box is returned.
    if (!e) return {};
    engine::Camera* cam = ui().entity().Get<engine::ui::Canvas>()->camera();
    engine::ui::Box world = e->Get<engine::ui::Rect>()->WorldBox();
    // World y points up and screen y down, so the box's upper left corner in the world, (min.x,
    // max.y), becomes the minimum corner on screen.
    engine::Vec2 a = cam->WorldToScreen({world.min.x, world.max.y, 0});
    engine::Vec2 b = cam->WorldToScreen({world.max.x, world.min.y, 0});
    return {a, b};
  }
  // Scene height (world y) of a screen row.
  float SceneY(float screenY) {
    // The x passed in does not matter to the result, as only the height is kept.
    return engine::Camera::Main(world_)->ScreenToWorld({Screen().x / 2, screenY}).y;
  }
  void ExpectOnScreen(const std::string& name) {
    engine::ui::Box box = OnScreen(name);
    constexpr float kSlack = 0.5f;
    EXPECT_GE(box.min.x, -kSlack) << name;
    EXPECT_GE(box.min.y, -kSlack) << name;
    EXPECT_LE(box.max.x, Screen().x + kSlack) << name;
    EXPECT_LE(box.max.y, Screen().y + kSlack) << name;
  }
};

TEST_P(ScreenShapes, LevelStaysClearOfTheBandsAndPopupsFitTheScreen) {
  Start();
  engine::Camera* cam = engine::Camera::Main(world_);
  ASSERT_NE(cam, nullptr);
  EXPECT_GE(cam->halfHeight, 6.4f - 1e-4f);  // the design area is fully visible
  // Half height times aspect is half the width. At 1440 x 1440 the height decides, with 6.4 both
  // ways. At 1080 x 2400 the width decides: 3.6 across and 8.0 up.
  EXPECT_GE(cam->halfHeight * cam->aspect(), 3.6f - 1e-4f);
  // The play area of the design, y -5.0 ... 3.1, is under neither band nor the bar.
  EXPECT_GE(SceneY(OnScreen("QuestionBand").max.y), 3.1f - 1e-3f);
  // On screen min.y is the upper edge, so this is the top of the bar, just as max.y above is the
  // bottom of the question band.
  EXPECT_LE(SceneY(OnScreen("ButtonBar").min.y), -5.0f + 1e-3f);
  for (const char* name : {"Apple", "Q1MagnifyingGlass"}) {
    engine::Entity* e = world_.Find(name);
    ASSERT_NE(e, nullptr) << name;
    float y = e->transform().position().y;
    EXPECT_LT(y, SceneY(OnScreen("QuestionBand").max.y)) << name;
    EXPECT_GT(y, SceneY(OnScreen("ButtonBar").min.y)) << name;
  }

  Open<game::SettingPopup>();
  ExpectOnScreen("Panel");
  // FindUi returns the first active match, so the settings are closed first to keep their parts
  // from being taken for those of the map.
  ui().HideAllPopup();
  Open<game::PanelSelectMap>();
  for (const char* name : {"Header", "ButtonClose", "Progress"}) ExpectOnScreen(name);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ScreenShapes,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 2400},
                                           std::pair{1536, 2048}, std::pair{1440, 1440},
                                           std::pair{1080, 2520}, std::pair{600, 800}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the two
                           // sizes are joined with an "x", as in "720x1280".
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

}  // namespace
