#include "engine/render/renderer.hpp"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../core/test_support.hpp"
#include "engine/render/line_renderer.hpp"
#include "render_fixture.hpp"

namespace {
using engine::Color;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;
using rendertest::kBlue;
using rendertest::kGreen;
using rendertest::kRed;
using rendertest::Near;
using rendertest::Rgba;
using rendertest::Scene;

const Rgba kRedPx{255, 0, 0, 255}, kBluePx{0, 0, 255, 255}, kGreenPx{0, 255, 0, 255};

// Appends its name to a journal when drawn.
class Probe : public engine::Drawable {
 public:
  Probe(std::vector<std::string>& journal, int order) : journal_(journal) { sortingOrder = order; }
  void Draw(engine::RenderContext&) override { journal_.push_back(entity().name); }

 private:
  std::vector<std::string>& journal_;
};

TEST(Renderer, DrawOrderIsSortingOrderThenFartherZThenCreation) {
  struct Item {
    const char* name;
    int order;
    float z;
  };
  struct Case {
    const char* what;
    std::vector<Item> items;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {"sorting order wins over z", {{"a", 2, 5}, {"b", 1, -5}, {"c", 3, 9}}, {"b", "a", "c"}},
      {"farther z first", {{"near", 0, -1}, {"far", 0, 3}, {"mid", 0, 0}}, {"far", "mid", "near"}},
      {"ties keep creation order", {{"x", 0, 0}, {"y", 0, 0}, {"z", 0, 0}}, {"x", "y", "z"}},
      {"negative orders first", {{"p", 0, 0}, {"q", -1, -9}}, {"q", "p"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    std::vector<std::string> journal;
    for (const Item& i : c.items)
      scene.world.Create({.name = i.name, .position = {0, 0, i.z}}).Add<Probe>(journal, i.order);
    scene.Render();
    EXPECT_EQ(journal, c.drawn);
  }
}

TEST(Renderer, SkipsInactiveDisabledAndCulledDrawables) {
  Scene scene;
  std::vector<std::string> journal;
  scene.world.Create("shown").Add<Probe>(journal, 0);
  scene.world.Create("inactive").Add<Probe>(journal, 0);
  scene.world.Find("inactive")->SetActive(false);
  scene.world.Create("disabled").Add<Probe>(journal, 0).SetEnabled(false);
  scene.world.Create(engine::EntitySettings{.name = "ui", .layer = engine::kUiLayer})
      .Add<Probe>(journal, 0);
  scene.Render();
  EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));
}

// An image wholly outside the view is left out (no draw, no copy made); one that overhangs an
// edge, however it is turned, is drawn.
TEST(Renderer, LeavesOutImagesWhollyOutsideTheView) {
  struct Case {
    const char* what;
    Vec2 at;
    float turn;  // degrees about z
    bool drawn;
  };
  const Case cases[] = {
      {"inside", {0, 0}, 0, true},
      {"over the left edge", {-3.6f, 0}, 0, true},
      {"over the top edge", {0, 6.5f}, 30, true},
      {"left of the view", {-4.4f, 0}, 0, false},
      {"below the view", {1, -7.2f}, 0, false},
      {"turned, right of it", {4.5f, 2}, 45, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    auto& e = scene.world.Create({.name = "Apple", .position = Vec3(c.at)});
    e.Add<SpriteRenderer>(engine::SpriteRendererSettings{.sprite = Sprite::Emoji("🍎", 1)});
    e.transform().localEuler = {0, 0, c.turn};
    auto& renderer = scene.world.Get<engine::Renderer>();
    scene.Render();
    scene.Render();
    int images = renderer.stats().images;
    if (!c.drawn) {
      EXPECT_EQ(renderer.stats().copiesMade, 0);
    }
    e.SetActive(false);
    scene.Render();
    EXPECT_EQ(renderer.stats().images, images - (c.drawn ? 1 : 0));
  }
}

TEST(Renderer, CamerasDrawInDepthOrderIntoTheirViewports) {
  Scene scene(720, 1280, kBlue);
  // A later camera over the top half (pixel rows 0..639) clears it green and shows layer 3 only.
  scene.world.Create("Top").Add<engine::Camera>(engine::CameraSettings{
      .viewport = {0, 0.5f, 1, 0.5f}, .depth = 1, .background = kGreen, .cullingMask = 1u << 3});
  scene.Square({0, 0, 0}, 0.2f, kRed).entity().layer = 3;
  scene.Square({0, -5, 0}, 0.5f, kRed);
  scene.Render();
  auto px = [&](int x, int y) { return rendertest::PixelAt(scene.frame, x, y); };
  EXPECT_TRUE(Near(px(360, 320), kRedPx));    // layer 3 at the top camera's centre
  EXPECT_TRUE(Near(px(360, 570), kGreenPx));  // layer 0 is not in its mask
  EXPECT_TRUE(Near(px(360, 100), kGreenPx));
  EXPECT_TRUE(Near(px(360, 1140), kRedPx));  // the main camera shows the lower square
  EXPECT_TRUE(Near(px(100, 1000), kBluePx));
}

TEST(Renderer, RedSquareOnBlue) {
  Scene scene;
  scene.Square({1, 1, 0}, 1, kRed);
  scene.Render();
  ASSERT_NE(scene.frame, nullptr);
  EXPECT_EQ(scene.frame->w, 720);
  EXPECT_TRUE(Near(scene.At({1, 1}), kRedPx));
  EXPECT_TRUE(Near(scene.At({1.45f, 0.55f}), kRedPx));
  EXPECT_TRUE(Near(scene.At({1.55f, 1}), kBluePx));
  EXPECT_TRUE(Near(scene.At({0, 0}), kBluePx));
  // The square covers exactly 100 x 100 pixels at the design resolution.
  int red = 0;
  for (int y = 0; y < 1280; ++y)
    for (int x = 0; x < 720; ++x) red += Near(rendertest::PixelAt(scene.frame, x, y), kRedPx);
  EXPECT_NEAR(red, 100 * 100, 200);
}

TEST(Renderer, RotatedSquareTurnsItsCorners) {
  Scene scene;
  auto& s = scene.Square({0, 0, 0}, 2, kRed);
  s.transform().localEuler = {0, 0, 45};
  scene.Render();
  // Its corners now point along the axes: (1.3, 0) is inside, (0.9, 0.9) outside.
  EXPECT_TRUE(Near(scene.At({1.3f, 0}), kRedPx));
  EXPECT_TRUE(Near(scene.At({0, -1.3f}), kRedPx));
  EXPECT_TRUE(Near(scene.At({0.9f, 0.9f}), kBluePx));
}

TEST(Renderer, TurnAboutXSquashesAndTurnAboutYWithZSkews) {
  Scene scene;
  auto& s = scene.Square({0, 0, 0}, 2, kRed);
  s.transform().localEuler = {60, 0, 0};  // half its height remains
  scene.Render();
  EXPECT_TRUE(Near(scene.At({0.9f, 0.4f}), kRedPx));
  EXPECT_TRUE(Near(scene.At({0, 0.6f}), kBluePx));
  s.transform().localEuler = {0, 60, 30};  // a sheared shape, drawn as triangles
  scene.Render();
  EXPECT_TRUE(Near(scene.At({0, 0}), kRedPx));
  EXPECT_TRUE(Near(scene.At({0.13f, 1.2f}), kRedPx));
  EXPECT_TRUE(Near(scene.At({-0.3f, 1.2f}), kBluePx));
  s.transform().localEuler = {90, 0, 0};  // edge-on: nothing
  scene.Render();
  EXPECT_TRUE(Near(scene.At({0, 0}), kBluePx));
}

TEST(Renderer, AlphaBlendsOverlaps) {
  Scene scene;
  scene.Square({0, 0, 0}, 2, kGreen);
  scene.Square({0.5f, 0, 0}, 2, kRed.WithAlpha(0.5f), {.sortingOrder = 1});
  scene.Render();
  EXPECT_TRUE(Near(scene.At({-0.8f, 0}), kGreenPx));
  EXPECT_TRUE(Near(scene.At({0, 0}), {128, 127, 0, 255}, 6));     // red half over green
  EXPECT_TRUE(Near(scene.At({1.3f, 0}), {128, 0, 127, 255}, 6));  // red half over blue
}

TEST(Renderer, FlipsAndMirrorsSwapTheHalves) {
  // An image red on its left half and green on its right.
  Sprite halves = Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
      "<rect width='100' height='100' fill='#ff0000'/>"
      "<rect x='100' width='100' height='100' fill='#00ff00'/></svg>");
  struct Case {
    const char* what;
    bool flipX;
    Vec3 scale;
    float turn;
    Rgba left;
  };
  const Case cases[] = {{"plain", false, {1, 1, 1}, 0, kRedPx},
                        {"flipX", true, {1, 1, 1}, 0, kGreenPx},
                        {"negative scale", false, {-1, 1, 1}, 0, kGreenPx},
                        {"both cancel", true, {-1, 1, 1}, 0, kRedPx},
                        {"turned half round", false, {1, 1, 1}, 180, kGreenPx}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    auto& r = scene.world.Create("H").Add<SpriteRenderer>(
        engine::SpriteRendererSettings{.sprite = halves, .flipX = c.flipX});
    r.transform().localScale = c.scale;
    r.transform().localEuler = {0, 0, c.turn};
    scene.Render();
    EXPECT_TRUE(Near(scene.At({-0.5f, 0}), c.left));
  }
}

TEST(Renderer, EmojiIsOpaqueAtItsCentre) {
  Scene scene(720, 1280, Color::Hex(0xffffff));
  auto& apple = scene.world.Create("Apple").Add<SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = Sprite::Emoji("🍎", 2)});
  EXPECT_NEAR(apple.size().y, 2, 1e-4);
  scene.Render();
  Rgba c = scene.At({0, -0.1f});
  EXPECT_FALSE(Near(c, {255, 255, 255, 255}, 20)) << c;
  EXPECT_GT(c.r, c.b + 60) << "an apple is red: " << c;
  EXPECT_TRUE(Near(scene.At({1.6f, 0}), {255, 255, 255, 255}));
}

TEST(Renderer, LineHasWidthAndRoundJoins) {
  Scene scene;
  scene.world.Create("L").Add<engine::LineRenderer>(engine::LineRendererSettings{
      .points = {{-2, 0, 0}, {0, 0, 0}, {0, 2, 0}}, .width = 0.4f, .color = kRed});
  scene.Render();
  EXPECT_TRUE(Near(scene.At({-1, 0.15f}), kRedPx));
  EXPECT_TRUE(Near(scene.At({-1, 0.3f}), kBluePx));
  EXPECT_TRUE(Near(scene.At({0.12f, -0.12f}), kRedPx));  // the rounded outer corner
  EXPECT_TRUE(Near(scene.At({0.19f, -0.19f}), kBluePx));
  EXPECT_TRUE(Near(scene.At({0, 1.9f}), kRedPx));
}

TEST(Renderer, TranslucentLineBlendsOnceWhereItsPiecesOverlap) {
  Scene scene;
  scene.world.Create("L").Add<engine::LineRenderer>(engine::LineRendererSettings{
      .points = {{-2, 0, 0}, {0, 0, 0}, {0, 2, 0}}, .width = 0.4f, .color = kRed.WithAlpha(0.5f)});
  scene.Render();
  Rgba half{128, 0, 127, 255};
  EXPECT_TRUE(Near(scene.At({-1, 0}), half, 6));
  for (Vec2 p : {Vec2{-0.05f, 0.05f}, Vec2{-1.95f, 0.1f}, Vec2{0.1f, -0.1f}})  // overlaps
    EXPECT_TRUE(Near(scene.At(p), half, 6)) << p.x << "," << p.y << ": " << scene.At(p);
  EXPECT_TRUE(Near(scene.At({-1, 0.3f}), kBluePx));
}

TEST(Renderer, LocalLineFollowsItsEntity) {
  Scene scene;
  auto& e = scene.world.Create({.name = "L", .position = {1, 1, 0}, .euler = {0, 0, 90}});
  auto& line = e.Add<engine::LineRenderer>(engine::LineRendererSettings{
      .points = {{0, 0, 0}, {1, 0, 0}}, .width = 0.2f, .color = kRed, .worldSpace = false});
  scene.Render();
  EXPECT_TRUE(Near(scene.At({1, 1.8f}), kRedPx));
  EXPECT_TRUE(Near(scene.At({1.8f, 1}), kBluePx));
  engine::Bounds b = line.LocalBounds();
  EXPECT_NEAR(b.center.x, 0.5f, 1e-4);
  EXPECT_NEAR(b.size.x, 1.2f, 1e-4);
}

TEST(Renderer, RendersOnlyWhenAskedOnAHeadlessScreen) {
  Scene scene;
  auto& r = scene.world.Get<engine::Renderer>();
  EXPECT_FALSE(r.renderEveryFrame);
  scene.world.Frame(1.0 / 60);
  EXPECT_EQ(r.frame(), nullptr);
  r.renderEveryFrame = true;
  scene.world.Frame(1.0 / 60);
  EXPECT_NE(r.frame(), nullptr);
}

// The frame whose end replaces the scene would show the old scene under the new one's state; it
// is left out, but a load every frame still gets every other frame drawn.
TEST(Renderer, LeavesOutTheFrameThatEndsWithASceneLoad) {
  struct Counting : engine::HeadlessPlatform {
    void Present(SDL_Surface*) override { ++presents; }
    int presents = 0;
  } platform;
  engine::World world({.platform = &platform});
  engine::SceneRegistry::Register(
      "scenes/Drawn", [](engine::World& w) { w.Create("Main Camera").Add<engine::Camera>(); });
  world.scenes().SetBuildList({"scenes/Drawn", "scenes/Drawn"});
  world.Get<engine::Renderer>().renderEveryFrame = true;
  world.Frame(1.0 / 60);
  EXPECT_EQ(platform.presents, 1);
  world.scenes().Load(1);
  world.Frame(1.0 / 60);
  EXPECT_EQ(platform.presents, 1) << "the frame ending with the load";
  world.Frame(1.0 / 60);
  EXPECT_EQ(platform.presents, 2) << "the new scene's first frame";
  for (int i = 0; i < 4; ++i) {
    world.scenes().Load(i % 2);
    world.Frame(1.0 / 60);
  }
  EXPECT_EQ(platform.presents, 4) << "loads every frame";
}

// Steady tints and turns are drawn from ready-made copies from the second frame on; the picture
// stays what SDL's own per-draw tinting and turning gives.
TEST(Renderer, SteadyTintsAndTurnsDrawAsTheFirstFrame) {
  struct Case {
    const char* what;
    Color tint;
    float angle;
    bool flipX;
  };
  const Case cases[] = {
      {"tinted", Color::Hex(0x80C040), 0, false},
      {"translucent", Color{1, 1, 1, 0.5f}, 0, false},
      {"turned", Color{}, 30, false},
      {"turned, tinted and translucent", Color{0.4f, 0.9f, 1, 0.6f}, -112.5f, false},
      {"mirrored", Color{}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene(200, 200);
    scene.camera->halfHeight = 1;  // 100 pixels a unit
    auto& e = scene.world.Create({.name = "Shape", .euler = {0, 0, c.angle}});
    e.Add<SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = Sprite::RoundedRect(
            {1.2f, 0.6f}, 0.2f,
            {.fill = Color::Hex(0xFFAA33), .outline = Color::Hex(0x553311), .outlineWidth = 0.06f}),
        .color = c.tint,
        .flipX = c.flipX});
    auto pixels = [&] {
      SDL_Surface* f = scene.Render();
      auto* p = static_cast<uint32_t*>(f->pixels);
      return std::vector<uint32_t>(p, p + f->h * f->pitch / 4);
    };
    std::vector<uint32_t> first = pixels();
    for (int frame = 2; frame <= 3; ++frame) {
      std::vector<uint32_t> later = pixels();
      int worst = 0, off = 0;
      for (size_t i = 0; i < first.size(); ++i) {
        int d = 0;
        for (int shift : {0, 8, 16})
          d = std::max(d, std::abs(int(first[i] >> shift & 255) - int(later[i] >> shift & 255)));
        worst = std::max(worst, d);
        off += d > 2;
      }
      // SDL blends the edges of a modulated image a little differently; nothing moves.
      EXPECT_LE(worst, 16) << "frame " << frame;
      EXPECT_LE(off, 40) << "frame " << frame;
    }
  }
}

TEST(Renderer, ReleasesTheImagesOfDestroyedOwners) {
  Scene scene;
  SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  auto& r = scene.world.Get<engine::Renderer>();
  r.DrawImage(own, {}, {{}, {1, 1}}, {});  // outside a camera: ignored safely
  class Holder : public engine::Drawable {
   public:
    SDL_Surface* image;
    void Draw(engine::RenderContext& c) override { c.DrawImage(image, {}, {{}, {1, 1}}, {}); }
  };
  auto& h = scene.world.Create("H").Add<Holder>();
  h.image = own;
  scene.Render();
  EXPECT_GT(own->refcount, 1);  // the renderer keeps the pixels alive while it draws them
  SDL_FreeSurface(own);         // the owner lets go
  scene.world.Destroy(h.entity());
  scene.world.Frame(1.0 / 60);
  scene.Render();  // the renderer's reference goes with its texture (ASan checks the rest)
}

// A copy is made for an image drawn in two frames running. An image freed after one frame and
// a new one made in its place are two images: the new one has no copy on its first frame.
TEST(Renderer, CopiesOnlyImagesDrawnTwice) {
  Scene scene;
  class Holder : public engine::Drawable {
   public:
    SDL_Surface* image = nullptr;
    void Draw(engine::RenderContext& c) override { c.DrawImage(image, {}, {{}, {1, 1}}, {}); }
  };
  auto& h = scene.world.Create("H").Add<Holder>();
  auto& r = scene.world.Get<engine::Renderer>();
  auto make = [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF3366CC);
    return s;
  };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    h.image = make();
    scene.Render();
    EXPECT_EQ(r.stats().copiesMade, 0) << "a new image's first frame";
    SDL_FreeSurface(h.image);  // the owner lets go after one frame
    h.image = make();
    scene.Render();
    EXPECT_EQ(r.stats().copiesMade, 0) << "an image made after another was freed";
    scene.Render();
    EXPECT_EQ(r.stats().copiesMade, 1) << "its second frame";
    scene.Render();
    EXPECT_EQ(r.stats().copiesMade, 0) << "kept";
    SDL_FreeSurface(h.image);
  }
}

class Screenshot : public testing::Test {
 protected:
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qq-shot-" + std::to_string(::getpid()));
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(Screenshot, WritesAPngAndCreatesFolders) {
  Scene scene;
  scene.Square({0, 0, 0}, 1, kRed);
  auto path = dir / "a" / "b" / "shot.png";
  std::string error;
  ASSERT_TRUE(scene.world.Get<engine::Renderer>().Screenshot(path.string(), &error)) << error;
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(argb->w, 720);
  EXPECT_EQ(argb->h, 1280);
  EXPECT_TRUE(Near(rendertest::PixelAt(argb, 360, 640), kRedPx));
  EXPECT_TRUE(Near(rendertest::PixelAt(argb, 10, 10), kBluePx));
  SDL_FreeSurface(argb);
  SDL_FreeSurface(png);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
}

TEST_F(Screenshot, UnwritablePathIsAnErrorNamingIt) {
  Scene scene;
  enginetest::LogCatcher log;
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "file") << "x";
  const std::string bad[] = {(dir / "file" / "shot.png").string(), dir.string(), ""};
  for (const std::string& path : bad) {
    std::string error;
    EXPECT_FALSE(scene.world.Get<engine::Renderer>().Screenshot(path, &error)) << path;
    if (!path.empty()) {
      EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
    }
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(log.lines.size(), 3u);
}

}  // namespace

namespace {

// Two scenes of one colour each, to fade between.
engine::RegisterScene kRedScene("scenes/FadeRed", [](engine::World& w) {
  w.Create("Cam").Add<engine::Camera>(engine::CameraSettings{.background = kRed});
});
engine::RegisterScene kGreenScene("scenes/FadeGreen", [](engine::World& w) {
  w.Create("Cam").Add<engine::Camera>(engine::CameraSettings{.background = kGreen});
});

struct FadeCase {
  const char* name;
  double seconds;
  bool drawnBefore;  // a frame of the red scene was drawn before the switch
  bool fades;
};

TEST(Renderer, AReplacedSceneFadesOutOverTheNextOneAndACutOrAnUndrawnStartDoesNot) {
  const FadeCase cases[] = {
      {"fade", 0.2, true, true}, {"cut", 0, true, false}, {"never drawn", 0.2, false, false}};
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::HeadlessPlatform platform({.width = 90, .height = 160});
    engine::World world({.platform = &platform});
    auto& renderer = world.Get<engine::Renderer>();
    renderer.transitionSeconds = c.seconds;
    world.scenes().SetBuildList({"scenes/FadeRed", "scenes/FadeGreen"});
    world.scenes().Load(0);
    world.Frame(1.0 / 60);
    if (c.drawnBefore) renderer.RenderNow();
    world.scenes().Load(1);
    world.Frame(1.0 / 60);
    if (c.drawnBefore) {  // the last finished frame is still the red scene's
      EXPECT_TRUE(Near(rendertest::PixelAt(renderer.frame(), 45, 80), {255, 0, 0, 255}));
    }
    Rgba first = rendertest::PixelAt(renderer.RenderNow(), 45, 80);
    EXPECT_EQ(first.r > 200, c.fades) << first << ": the first frame of the new scene";
    EXPECT_EQ(renderer.inTransition(), c.fades);
    for (int i = 0; i < 13; ++i) world.Frame(1.0 / 60);
    EXPECT_TRUE(Near(rendertest::PixelAt(renderer.RenderNow(), 45, 80), {0, 255, 0, 255}));
    EXPECT_FALSE(renderer.inTransition());
  }
}

}  // namespace

// A plain rectangle is filled with no image; it looks as the rasterised rectangle does, turned
// or square, opaque or see-through.
TEST(Renderer, PlainRectanglesFillAsTheirImagesDraw) {
  struct Case {
    const char* what;
    Color fill, tint;
    float angle;
  };
  const Case cases[] = {{"opaque", Color::Hex(0x33AA55), {}, 0},
                        {"see-through fill", Color::Hex(0x33AA55, 0.4f), {}, 0},
                        {"tinted and faded", Color::Hex(0xFFFFFF), Color::Hex(0x2040F0, 0.7f), 0},
                        {"turned", Color::Hex(0x33AA55), {}, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto pixels = [&](float radius) {
      Scene scene(200, 200);
      scene.camera->halfHeight = 1;  // 100 pixels a unit
      scene.world.Create({.name = "Shape", .euler = {0, 0, c.angle}})
          .Add<SpriteRenderer>(engine::SpriteRendererSettings{
              .sprite = Sprite::RoundedRect({1.23f, 0.61f}, radius, {.fill = c.fill}),
              .color = c.tint});
      SDL_Surface* f = scene.Render();
      auto* p = static_cast<uint32_t*>(f->pixels);
      return std::vector<uint32_t>(p, p + f->h * f->pitch / 4);
    };
    std::vector<uint32_t> filled = pixels(0), drawn = pixels(0.0001f);  // the second is an image
    int off = 0, worst = 0;
    for (size_t i = 0; i < filled.size(); ++i) {
      int d = 0;
      for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(int(filled[i] >> shift & 255) - int(drawn[i] >> shift & 255)));
      worst = std::max(worst, d > 8 ? 0 : d);
      off += d > 8;
    }
    EXPECT_LE(worst, 3);  // the inside: the same colour within rounding
    EXPECT_LE(off, 400);  // the edges: whole pixels against smoothed ones
  }
}

// A circle looks the same however it is turned, also on a turning parent that carries it round:
// it is drawn where its centre goes, exactly as an unturned circle there.
TEST(Renderer, TurnedCirclesDrawAsUnturnedOnesWhereTheirCentresGo) {
  auto pixels = [](float angle, bool turned) {
    Scene scene(200, 200);
    scene.camera->halfHeight = 1;  // 100 pixels a unit
    auto& hub = scene.world.Create({.name = "Hub", .euler = {0, 0, turned ? angle : 0}});
    float a = angle * engine::kDeg2Rad;
    engine::Vec3 at =
        turned ? engine::Vec3{0.4f, 0, 0} : engine::Vec3{0.4f * std::cos(a), 0.4f * std::sin(a), 0};
    auto& dot = scene.world.Create({.name = "Dot", .parent = &hub.transform(), .position = at});
    dot.Add<SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = Sprite::Circle(0.3f, {.fill = Color::Hex(0xE2AE6E),
                                        .outline = Color::Hex(0x7A4A22),
                                        .outlineWidth = 0.06f})});
    SDL_Surface* f = scene.Render();
    auto* p = static_cast<uint32_t*>(f->pixels);
    return std::vector<uint32_t>(p, p + f->h * f->pitch / 4);
  };
  for (float angle : {0.0f, 37.0f, 90.0f, 200.0f}) {
    SCOPED_TRACE(angle);
    EXPECT_EQ(pixels(angle, true), pixels(angle, false));
  }
}

// Opaque lines that stay put are kept after their second frame: every later frame has the very
// pixels of the first, at a place off the pixel grid too; a line that moves or changes colour is
// drawn as it now is.
TEST(Renderer, SteadyLinesDrawExactlyAsTheFirstFrame) {
  Scene scene(200, 200);
  scene.camera->halfHeight = 1;  // 100 pixels a unit
  auto& e = scene.world.Create({.name = "Line", .position = {0.0137f, -0.0291f, 0}});
  auto& line = e.Add<engine::LineRenderer>(
      engine::LineRendererSettings{.points = {{-0.7f, -0.4f, 0}, {0.1f, 0.6f, 0}, {0.8f, -0.3f, 0}},
                                   .width = 0.1f,
                                   .color = Color::Hex(0xB9AE9A),
                                   .worldSpace = false});
  auto pixels = [&] {
    SDL_Surface* f = scene.Render();
    auto* p = static_cast<uint32_t*>(f->pixels);
    return std::vector<uint32_t>(p, p + f->h * f->pitch / 4);
  };
  std::vector<uint32_t> first = pixels();
  for (int frame = 2; frame <= 4; ++frame) EXPECT_EQ(pixels(), first) << "frame " << frame;
  e.transform().localPosition = {0.3f, 0, 0};
  std::vector<uint32_t> moved = pixels();
  EXPECT_NE(moved, first);
  e.transform().localPosition = {0.0137f, -0.0291f, 0};
  EXPECT_EQ(pixels(), first) << "back in place";
  line.color = Color::Hex(0x2EC4B6);
  EXPECT_NE(pixels(), first) << "recoloured";
}
