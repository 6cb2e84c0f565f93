#include "engine/render/flat_shape.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/sprite.hpp"
#include "render_fixture.hpp"

namespace {
using engine::Color;
using engine::Sprite;
using engine::Vec2;

// Pixels of the frame around the origin after drawing one sprite there.
std::vector<uint32_t> Drawn(const Sprite& sprite, engine::Vec3 at, Color tint, float scale = 1) {
  rendertest::Scene scene(720, 1280, Color::Hex(0x2a3b4c));
  auto& e = scene.world.Create({.name = "Shape", .position = at, .scale = {scale, scale, 1}});
  e.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{.sprite = sprite, .color = tint});
  SDL_Surface* f = scene.Render();
  std::vector<uint32_t> out;
  for (int y = 240; y < 1040; ++y)
    for (int x = 0; x < 720; ++x) out.push_back(static_cast<uint32_t*>(f->pixels)[y * 720 + x]);
  return out;
}

int Gap(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8)
    worst = std::max(worst, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
  return worst;
}

// A shape drawn as spans looks as its rasterised image does: the same inside, and its edges
// within a quarter of a pixel's cover, seldom more than a sixteenth (the rasteriser follows
// curves by short lines, the spans follow the curve) — whatever its outline, opacity, tint, scale
// or place on the pixel grid and the screen.
TEST(FlatShape, LooksAsItsImage) {
  struct Case {
    const char* what;
    Sprite sprite;
    engine::Vec3 at;
    Color tint;
    float scale;
  };
  const engine::ShapeStyle outlined{
      .fill = Color::Hex(0xf2dda4), .outline = Color::Hex(0x7f5539), .outlineWidth = 0.09f};
  const Case cases[] = {
      {"ellipse", Sprite::Ellipse({5, 2.3f}, {.fill = Color::Hex(0xa9db8c)}), {}, {}, 1},
      {"rounded rectangle off the grid",
       Sprite::RoundedRect({4.2f, 2.7f}, 0.6f, {.fill = Color::Hex(0xb5dfa5)}),
       {0.123f, -0.377f, 0},
       {},
       1},
      {"outlined, thin corners", Sprite::RoundedRect({3.3f, 2.3f}, 0.3f, outlined), {}, {}, 1},
      {"outlined, square corners", Sprite::Rect({2, 1}, outlined), {}, {}, 1},
      {"outlined circle", Sprite::Circle(1.1f, outlined), {0.3f, 0.2f, 0}, {}, 1},
      {"see-through fill",
       Sprite::RoundedRect({3, 2}, 0.4f, {.fill = Color::Hex(0xeaf6fc, 0.6f)}),
       {},
       {},
       1},
      {"tinted and faded", Sprite::Ellipse({3, 1.6f}), {}, Color::Hex(0x40a0f0, 0.7f), 1},
      {"scaled", Sprite::RoundedRect({2, 2}, 0.5f, outlined), {}, {}, 1.37f},
      {"over the screen's edge", Sprite::RoundedRect({4, 2}, 0.8f, outlined), {2.9f, 0, 0}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.sprite.flatShape());
    Sprite image = Sprite::Svg(c.sprite.source(), c.sprite.size());
    ASSERT_FALSE(image.flatShape());
    std::vector<uint32_t> flat = Drawn(c.sprite, c.at, c.tint, c.scale);
    std::vector<uint32_t> drawn = Drawn(image, c.at, c.tint, c.scale);
    int changed = 0, worst = 0, apart = 0;
    for (size_t i = 0; i < flat.size(); ++i) {
      int gap = Gap(flat[i], drawn[i]);
      changed += drawn[i] != drawn[0];
      worst = std::max(worst, gap);
      apart += gap > 16;
    }
    EXPECT_GT(changed, 1000) << "the shape is drawn";
    EXPECT_LE(worst, 64) << "a quarter of a pixel's cover at the most";
    EXPECT_LE(apart, changed / 100) << "pixels more than 16 levels apart";
  }
}

}  // namespace
