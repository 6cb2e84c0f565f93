/*
 * Drives the camera fitting, the sprite flip-book and the scene-surviving mark in a world on a
 * headless platform. Each test adds components to entities, lets the driver run frames or seconds,
 * then reads the result off the camera, the sprite or the entity tree. A shared log catcher
 * gathers the lines written meanwhile, so a test can also check what was reported and how often.
 */
#include "game/core/screen_fitting.hpp"

#include <gtest/gtest.h>

#include "engine/platform/driver.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "tests/engine/core/test_support.hpp"

namespace {
using game::ChangeSizeCamera;
using game::ChangeSpritePerFrame;

// Members are built top to bottom and torn down in reverse. The world is given a pointer to
// platform and the driver is built from both, so platform stays first and driver after world.
struct ScreenFitting : ::testing::Test {
  engine::HeadlessPlatform platform;
  engine::World world{{.platform = &platform}};
  engine::Driver driver{world, platform};
  enginetest::LogCatcher log;
  // Counts lines equal to the whole text, not lines that merely contain it.
  int Matching(const std::string& text) {
    return static_cast<int>(std::count(log.lines.begin(), log.lines.end(), text));
  }
};

TEST_F(ScreenFitting, CameraFitsAtTheFirstFixedStep) {
  // The expected values follow 3.6 * h / w with 6.4 as the lower bound: 1080x2400 gives 8.0, while
  // 1536x2048 would give 4.8 and so stays at 6.4.
  const struct {
    int w, h;
    float halfHeight;
  } cases[] = {{1080, 2400, 8.0f}, {1440, 2560, 6.4f}, {1080, 2340, 7.8f}, {1536, 2048, 6.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    platform.raw().screenWidth = c.w;
    platform.raw().screenHeight = c.h;
    auto& e = world.Create("Camera");
    auto& cam = e.Add<engine::Camera>(engine::CameraSettings{.halfHeight = 1});
    e.Add<ChangeSizeCamera>();
    EXPECT_EQ(cam.halfHeight, 1);  // not before the physics step
    driver.Frames(2);
    EXPECT_NEAR(cam.halfHeight, c.halfHeight, 1e-4);
    world.Destroy(e);
  }
}

TEST_F(ScreenFitting, FlipBookCyclesFromTheNextFrameOnAtOnce) {
  std::vector<engine::Sprite> frames = {engine::Sprite::Emoji("🐱"), engine::Sprite::Emoji("🐶"),
                                        engine::Sprite::Emoji("🐭")};
  for (bool onImage : {false, true}) {
    SCOPED_TRACE(onImage ? "UI image" : "sprite renderer");
    auto& e = world.Create("Flip");
    // The init captures run once, when the lambda is made, so the one target component is on the
    // entity before the flip-book is added.
    auto shown =
        [&,
         renderer = onImage ? nullptr
                            : &e.Add<engine::SpriteRenderer>(
                                  engine::SpriteRendererSettings{.sprite = frames[0]}),
         image = onImage ? &e.Add<engine::ui::Image>(engine::ui::ImageSettings{.sprite = frames[0]})
                         : nullptr] {
          const engine::Sprite& s = renderer ? renderer->sprite : image->sprite;
          for (int i = 0; i < 3; ++i)
            if (s == frames[static_cast<size_t>(i)]) return i;
          return -1;
        };
    auto& flip = e.Add<ChangeSpritePerFrame>(game::ChangeSpritePerFrameSettings{frames});
    driver.Frames(1);
    // After a single frame the flip-book has already left frames[0], so the record starts at 1;
    // four waits then add 2, 0, 1, 2.
    std::vector<int> seen = {shown()};
    for (int k = 0; k < 4; ++k) {
      driver.Wait(ChangeSpritePerFrame::repeatTime);
      seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_EQ(flip.length(), 3);
    world.Destroy(e);
    driver.Frames(1);
  }
}

TEST_F(ScreenFitting, FlipBookWithoutTargetLogsOnceAndEmptyListIsSilent) {
  world.Create("Bare").Add<ChangeSpritePerFrame>(
      game::ChangeSpritePerFrameSettings{{engine::Sprite::Emoji("🐱")}});
  world.Create("Empty").Add<engine::SpriteRenderer>();
  world.Find("Empty")->Add<ChangeSpritePerFrame>();
  driver.Wait(1);
  EXPECT_EQ(Matching("Bare not have Image or SpriteRenderer. Cannot run ChangeSpritePerFrame"), 1);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ScreenFitting, MarkedObjectSurvivesSceneLoads) {
  // The scene builds nothing, so whatever is found after the load was there before it.
  engine::SceneRegistry::Register("scenes/FitEmpty", [](engine::World&) {});
  world.scenes().SetBuildList({"scenes/FitEmpty"});
  auto& kept = world.Create("Kept");
  kept.Add<game::DontDestroyOnLoad>();
  world.Create("Child", &kept.transform());
  world.Create("Dropped");
  world.scenes().Load(0);
  driver.Frames(2);
  EXPECT_NE(world.Find("Kept/Child"), nullptr);
  EXPECT_EQ(world.Find("Dropped"), nullptr);
}

}  // namespace
