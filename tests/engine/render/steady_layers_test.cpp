#include "engine/render/steady_layers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/render/render_fixture.hpp"

namespace {

using engine::Bounds;
using engine::Color;
using engine::Mat4;
using engine::RenderContext;
using rendertest::Scene;

// Draws whatever `draw` asks of the context.
class Calls : public engine::Drawable {
 public:
  std::function<void(RenderContext&)> draw;
  void Draw(RenderContext& c) override { draw(c); }
};

SDL_Surface* Filled(int w, int h, uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  return s;
}

const engine::FlatShape kPanel{.size = {1.2f, 0.6f},
                               .radius = 0.2f,
                               .fill = Color::Hex(0xFFF1C9),
                               .outline = Color::Hex(0xF4C95D),
                               .outlineWidth = 0.05f};
const engine::FlatShape kBadge{.size = {0.5f, 0.5f},
                               .ellipse = true,
                               .fill = Color::Hex(0xFF5A5F),
                               .outline = Color::Hex(0xFFFFFF),
                               .outlineWidth = 0.04f};

// A small UI: a translucent bar, a panel with a soft-edged image on it, a badge half over the bar,
// a faded image and a small panel on the bar.
struct Ui {
  explicit Ui(bool layered) : scene(200, 200) {
    scene.camera->halfHeight = 1;  // 100 pixels a unit
    scene.camera->steadyLayers = layered;
    mark = Filled(40, 20, 0xFF2B2D42);
    for (int x = 0; x < 40; x += 3) {
      SDL_Rect soft{x, 0, 1, 20};
      SDL_FillRect(mark, &soft, 0x802B2D42);
    }
    Add([this](RenderContext& c) { c.FillBox(Mat4(), {{0, -0.8f}, {2, 0.4f}}, barColor); });
    Add([](RenderContext& c) { c.FillShape(Mat4(), {{0, 0.3f}, {1.2f, 0.6f}}, kPanel, {}); });
    Add([this](RenderContext& c) { c.DrawImage(mark, Mat4(), {{0, 0.3f}, {0.4f, 0.2f}}, {}); });
    moving = &Add([this](RenderContext& c) {
      c.FillShape(Mat4::Translate({badgeX, -0.6f, 0}), {{}, {0.5f, 0.5f}}, kBadge, {});
    });
    Add([this](RenderContext& c) {
      c.DrawImage(mark, Mat4(), {{0.5f, -0.8f}, {0.4f, 0.2f}}, {1, 1, 1, 0.5f});
    });
    Add([](RenderContext& c) { c.FillShape(Mat4(), {{-0.6f, -0.8f}, {0.6f, 0.3f}}, kPanel, {}); });
  }
  ~Ui() { SDL_FreeSurface(mark); }
  Calls& Add(std::function<void(RenderContext&)> draw) {
    auto& c = scene.world.Create("Calls").Add<Calls>();
    c.sortingOrder = order++;
    c.draw = std::move(draw);
    return c;
  }
  std::vector<uint32_t> Pixels() {
    SDL_Surface* f = scene.Render();
    auto* p = static_cast<uint32_t*>(f->pixels);
    return {p, p + f->h * f->pitch / 4};
  }
  const engine::RenderStats& stats() { return scene.world.Get<engine::Renderer>().stats(); }

  Scene scene;
  SDL_Surface* mark;
  Color barColor = Color::Hex(0xFFFDF7, 0.92f);
  float badgeX = 0.6f;
  Calls* moving = nullptr;
  int order = 0;
};

// The largest channel difference between two frames, and how many pixels differ at all.
std::pair<int, int> Gap(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int worst = 0, off = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int d = 0;
    for (int shift : {0, 8, 16})
      d = std::max(d, std::abs(int(a[i] >> shift & 255) - int(b[i] >> shift & 255)));
    worst = std::max(worst, d);
    off += d > 0;
  }
  return {worst, off};
}

// Frames drawn from a layer look as the frames drawn call by call: the same pixels, but for a
// level where two translucent ones stack (the badge's soft rim and the faded image over the bar).
TEST(SteadyLayers, ASteadyUiDrawsFromOneLayerAsCallByCall) {
  Ui layered(true), plain(false);
  for (int frame = 1; frame <= 5; ++frame) {
    SCOPED_TRACE(frame);
    std::vector<uint32_t> got = layered.Pixels(), want = plain.Pixels();
    // Seen once, asked for once, then made and kept.
    EXPECT_EQ(layered.stats().layersDrawn, frame >= 3 ? 1 : 0);
    EXPECT_EQ(layered.stats().images, plain.stats().images);
    auto [worst, off] = Gap(want, got);
    EXPECT_LE(worst, 1);
    const size_t top = want.size() / 2;  // the panel and its image: nothing translucent stacks
    EXPECT_TRUE(std::equal(want.begin(), want.begin() + top, got.begin()));
  }
}

// Whatever changes is drawn as it now is, from the next frame on: a moved badge, a recoloured
// bar, pixels changed in place, an image replaced by another.
TEST(SteadyLayers, ChangesShowInTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(Ui&)> change;
  };
  const Case cases[] = {
      {"moved", [](Ui& ui) { ui.badgeX = -0.4f; }},
      {"recoloured", [](Ui& ui) { ui.barColor = Color::Hex(0x2EC4B6, 0.8f); }},
      {"changed in place",
       [](Ui& ui) {
         SDL_FillRect(ui.mark, nullptr, 0xFFFF9F1C);
         ui.scene.world.Get<engine::Renderer>().ImageChanged(ui.mark);
       }},
      {"replaced",
       [](Ui& ui) {
         SDL_FreeSurface(ui.mark);  // the renderer still holds it: a new one cannot take its place
         ui.mark = Filled(40, 20, 0xFFFF9F1C);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ui layered(true), plain(false);
    for (int frame = 0; frame < 4; ++frame) layered.Pixels(), plain.Pixels();
    ASSERT_EQ(layered.stats().layersDrawn, 1);
    c.change(layered);
    c.change(plain);
    for (int frame = 1; frame <= 4; ++frame) {
      auto [worst, off] = Gap(plain.Pixels(), layered.Pixels());
      EXPECT_LE(worst, 1) << "frame " << frame;
    }
  }
}

// A call that changes every frame is drawn as made; the steady ones before and after it keep
// their layers, and it stays between them.
TEST(SteadyLayers, AMovingCallSplitsTheLayers) {
  Ui layered(true), plain(false);
  for (int frame = 1; frame <= 6; ++frame) {
    SCOPED_TRACE(frame);
    layered.badgeX = plain.badgeX = -0.7f + 0.1f * frame;
    auto [worst, off] = Gap(plain.Pixels(), layered.Pixels());
    EXPECT_LE(worst, 1);
    if (frame >= 3) {
      EXPECT_EQ(layered.stats().layersDrawn, 2);
    }
  }
}

// Calls under a clip, and runs holding a call that only SDL can draw (an image skewed by turns
// about x and z), are drawn as made, exactly as before.
TEST(SteadyLayers, WhatALayerCannotHoldIsDrawnAsMade) {
  struct Case {
    const char* what;
    std::function<void(RenderContext&, SDL_Surface*)> draw;
    int layers;
  };
  const Case cases[] = {
      {"clipped",
       [](RenderContext& c, SDL_Surface*) {
         Bounds clip{{0.5f, -0.6f}, {0.3f, 0.3f}};
         c.SetClip(&clip);
         c.FillShape(Mat4::Translate({0.6f, -0.6f, 0}), {{}, {0.5f, 0.5f}}, kBadge, {});
         c.SetClip(nullptr);
       },
       2},
      {"skewed",
       [](RenderContext& c, SDL_Surface* image) {
         c.DrawImage(image, Mat4::TRS({0.6f, -0.6f, 0}, {50, 0, 30}, {1, 1, 1}), {{}, {0.4f, 0.2f}},
                     {});
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ui layered(true), plain(false);
    for (Ui* ui : {&layered, &plain})
      ui->moving->draw = [ui, &c](RenderContext& context) { c.draw(context, ui->mark); };
    for (int frame = 1; frame <= 5; ++frame) {
      auto [worst, off] = Gap(plain.Pixels(), layered.Pixels());
      EXPECT_EQ(worst, 0) << "frame " << frame;
    }
    EXPECT_EQ(layered.stats().layersDrawn, c.layers);
  }
}

}  // namespace
