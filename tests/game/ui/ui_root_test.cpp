#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/scenes.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/text.hpp"
#include "tests/game/ui/ui_fixture.hpp"

namespace {

class UiRoot : public gametest::UiTest {
 protected:
  // A level scene of its own camera, loaded the way the game loads levels.
  void LoadScene() {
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
  const struct {
    int w, h;
    float halfHeight, endBottomY;
  } cases[] = {
      {1080, 2340, 7.8f, -6.4f},                      // tall: more height shows
      {1536, 2048, 6.4f, -6.4f + 12.8f * 140 / 960},  // wide: the canvas is 960 px high
      {720, 1280, 6.4f, -5.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    platform.raw().screenWidth = c.w;
    platform.raw().screenHeight = c.h;
    LoadScene();
    engine::Camera* cam = engine::Camera::Main(world);
    EXPECT_NEAR(cam->halfHeight, c.halfHeight, 1e-4);
    EXPECT_NEAR(ui().EndBottom()->position().y, c.endBottomY, 1e-3);
    EXPECT_EQ(game::UiManager::Instance()->entity().name, "UIRoot");  // survived the load
  }
}

TEST_F(UiRoot, TextPositionsAreWhereThePlayerSeesThem) {
  platform.raw().screenWidth = 1536;
  platform.raw().screenHeight = 2048;
  LoadScene();
  ui().UpdateLevelText("Level 3", "Which one is the heaviest?");
  auto* canvas = root->Get<engine::ui::Canvas>();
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
  EXPECT_TRUE(ui().levelText->entity().ActiveInTree());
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
    Uint32 p = static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x];
    return (p >> 16 & 255) + (p >> 8 & 255) + (p & 255);
  };
  EXPECT_LT(pixel(360, 200), 3 * 160u);
  EXPECT_GT(pixel(360, 740), 3 * 235u);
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

}  // namespace
