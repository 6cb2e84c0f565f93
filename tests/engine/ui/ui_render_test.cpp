// UI elements as they reach the screen: a masked list draws only inside its viewport.
#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_module.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace {
using namespace engine::ui;
using rendertest::Rgba;

TEST(UiRender, RectMaskClipsTheDrawingOfDescendants) {
  rendertest::Scene scene;
  auto& canvas = scene.world.Create("Canvas").Add<Canvas>();
  auto& view = scene.world.Create("View", &canvas.transform());
  view.Add<Rect>(At({0.5f, 0.5f}, {0, 0}, {400, 400}));
  view.Add<RectMask>();
  auto& item = scene.world.Create("Item", &view.transform());
  item.Add<Rect>(At({0.5f, 0.5f}, {0, 300}, {200, 400}));  // its top half sticks out of the view
  item.Add<Image>(ImageSettings{.sprite = engine::Sprite::Rect({1, 1}), .color = rendertest::kRed});
  scene.world.Get<UiModule>().LayoutAll();
  scene.Render();
  // Canvas pixels are world units / 100 around the origin at 720 x 1280.
  EXPECT_TRUE(rendertest::Near(scene.At({0, 1.5f}), Rgba{255, 0, 0, 255})) << scene.At({0, 1.5f});
  EXPECT_TRUE(rendertest::Near(scene.At({0, 2.5f}), Rgba{0, 0, 255, 255})) << scene.At({0, 2.5f});
  item.transform().localScale = {1, 1, 1};
  item.Get<Rect>()->anchoredPosition.y = 700;  // wholly outside: nothing of it shows
  scene.world.Get<UiModule>().LayoutAll();
  scene.Render();
  EXPECT_TRUE(rendertest::Near(scene.At({0, 1.9f}), Rgba{0, 0, 255, 255})) << scene.At({0, 1.9f});
}

}  // namespace
