/*
 * Measures, wraps, rasterises and draws text blocks without a real renderer, because FakeContext
 * records image draws instead of performing them. Tests put a TextMesh on the fixture's entity,
 * alter it through setters or the entity's scale, and compare its local bounds, its raster image
 * and the recorded rectangles. Bounds can be asked for at once, but image() and rasterCount() are
 * read only after a Draw, which is where the tests expect a changed text to be rasterised again.
 */
#include "engine/render/text_mesh.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace {
using engine::Bounds;
using engine::TextAnchor;
using engine::TextMesh;
using engine::TextMeshSettings;

struct DrawCall {
  SDL_Surface* image;
  Bounds rect;
  engine::Color tint;
};

class FakeContext : public engine::RenderContext {
 public:
  // Pixels per world unit decide how finely text is rasterised, so two contexts with different
  // values imitate two screen resolutions.
  explicit FakeContext(float ppu = 100) : ppu(ppu) {}
  float ppu;
  std::vector<DrawCall> calls;
  float pixelsPerUnit() const override { return ppu; }
  void DrawImage(SDL_Surface* image, const engine::Mat4&, Bounds rect, engine::Color tint, bool,
                 bool) override {
    calls.push_back({image, rect, tint});
  }
  void DrawTriangles(const std::vector<engine::Vec2>&, engine::Color) override {}
};

class TextMeshTest : public ::testing::Test {
 protected:
  TextMesh& Make(TextMeshSettings s) { return entity.Add<TextMesh>(std::move(s)); }
  // Must stay declared before entity, whose initialiser creates the entity in this world. Members
  // are initialised in declaration order.
  engine::World world;
  engine::Entity& entity = world.Create("Label");
};

TEST_F(TextMeshTest, BoundsFollowTheAnchor) {
  // Expected left and top edges relative to the entity's origin, with y pointing up. For Center
  // the left edge is half a width to the left and the top half a height above; for BottomLeft the
  // top is a full height above, so the block rests on the origin.
  struct Case {
    TextAnchor anchor;
    float left, top;  // in units of the block's width and height
  };
  const Case cases[] = {
      {TextAnchor::TopLeft, 0, 0},       {TextAnchor::Top, -0.5f, 0},
      {TextAnchor::Center, -0.5f, 0.5f}, {TextAnchor::Right, -1, 0.5f},
      {TextAnchor::BottomLeft, 0, 1},    {TextAnchor::BottomRight, -1, 1},
  };
  TextMesh& text = Make({.text = "Hello", .size = 100});
  for (const Case& c : cases) {
    text.SetAnchor(c.anchor);
    Bounds b = text.LocalBounds();
    EXPECT_NEAR(b.center.x - b.size.x / 2, c.left * b.size.x, 1e-4);
    EXPECT_NEAR(b.center.y + b.size.y / 2, c.top * b.size.y, 1e-4);
  }
  // Size 100 is about one unit per em; a line is a little taller than its em.
  Bounds b = text.LocalBounds();
  EXPECT_GT(b.size.y, 1.0f);
  EXPECT_LT(b.size.y, 1.6f);
  text.SetText("");
  EXPECT_TRUE(text.LocalBounds().empty());
}

TEST_F(TextMeshTest, WrapWidthIsInWorldUnits) {
  TextMesh& text = Make({.text = "the quick brown fox jumps over the lazy dog", .size = 50});
  const float oneLine = text.LocalBounds().size.y;
  text.SetWrapWidth(3);
  Bounds b = text.LocalBounds();
  EXPECT_LE(b.size.x, 3.0f);
  // More than 2.5 single-line heights takes at least three lines, so this fails if the text breaks
  // only once.
  EXPECT_GT(b.size.y, 2.5f * oneLine);
  // <size> markup enlarges the block.
  text.SetWrapWidth(0);
  text.SetText("<size=100>the</size> quick brown fox jumps over the lazy dog");
  // One word at twice the base size makes its whole line about twice as tall; 1.8 leaves some
  // slack.
  EXPECT_GT(text.LocalBounds().size.y, 1.8f * oneLine);
}

TEST_F(TextMeshTest, RasterisesAtOnScreenSizeAndDrawsOverItsBounds) {
  TextMesh& text = Make({.text = "Score 10", .size = 48, .anchor = TextAnchor::Left});
  FakeContext design(100), sharp(200);
  text.Draw(design);
  ASSERT_EQ(design.calls.size(), 1u);
  // Kept as a number because the next Draw rasterises again, after which image() no longer
  // describes this one.
  const int designHeight = text.image()->h;
  text.Draw(sharp);
  EXPECT_NEAR(text.image()->h, 2 * designHeight, 2);
  // The drawn rectangle is the same in world units at any resolution, and matches the bounds.
  Bounds a = design.calls[0].rect, b = sharp.calls[0].rect, bounds = text.LocalBounds();
  EXPECT_NEAR(a.size.x, b.size.x, 0.02f);
  EXPECT_NEAR(a.size.y, b.size.y, 0.02f);
  EXPECT_NEAR(a.center.x, bounds.center.x, 0.02f);
  EXPECT_NEAR(a.size.y, bounds.size.y, 0.02f);
  EXPECT_NEAR(a.center.x - a.size.x / 2, 0, 0.01f);  // anchored on its left edge
  // The entity's scale sharpens the image as the camera does.
  entity.transform().localScale = {2, 2, 1};
  text.Draw(design);
  // Scale 2 at 100 pixels per unit asks for 200 pixels per local unit, the same density as the
  // sharp context.
  EXPECT_NEAR(text.image()->h, 2 * designHeight, 2);
  EXPECT_NEAR(design.calls.back().rect.size.y, a.size.y, 0.02f);  // the matrix scales it
}

TEST_F(TextMeshTest, ImageIsReusedUntilTextStyleOrScaleChanges) {
  TextMesh& text = Make({.text = "Hint", .size = 40, .color = engine::Color::Hex(0x336699)});
  FakeContext ctx;
  text.Draw(ctx);
  text.Draw(ctx);
  EXPECT_EQ(text.rasterCount(), 1);
  text.SetAlpha(0.25f);  // fading keeps the image and passes the alpha on
  // A scale change of 0.1% is too small to be worth a new image, so slow zooms do not rasterise on
  // each tiny step.
  entity.transform().localScale = {1.001f, 1.001f, 1};
  text.Draw(ctx);
  EXPECT_EQ(text.rasterCount(), 1);
  EXPECT_FLOAT_EQ(ctx.calls.back().tint.a, 0.25f);
  // Forcing alpha to 1 leaves just the colour channels to compare with the default colour.
  EXPECT_EQ(ctx.calls.back().tint.WithAlpha(1), engine::Color{});  // colour is in the image

  int expected = 1;
  // The changes add up, since none is undone before the next. Each must cost exactly one new
  // image, which the running count checks.
  auto changes = std::vector<std::function<void()>>{
      [&] { text.SetText("Hints"); },
      [&] { text.SetTint(engine::Color::Hex(0xff0000)); },
      [&] { text.SetFont("NotoSans-Bold"); },
      [&] { text.SetSize(44); },
      [&] { text.SetLineSpacing(1.5f); },
      [&] { entity.transform().localScale = {1.5f, 1.5f, 1}; },
  };
  for (auto& change : changes) {
    change();
    text.Draw(ctx);
    EXPECT_EQ(text.rasterCount(), ++expected);
  }
  // The drawn colour is the text colour.
  SDL_Surface* img = text.image();
  bool red = false;
  // The red tint set by the second change is still in force. One fully opaque red pixel is enough,
  // as glyph edges may be blended.
  for (int i = 0; i < img->w * img->h && !red; ++i)
    red = static_cast<Uint32*>(img->pixels)[i] == 0xffff0000u;
  EXPECT_TRUE(red);
}

TEST_F(TextMeshTest, NothingDrawnForEmptyTextOrZeroScale) {
  TextMesh& text = Make({.text = ""});
  FakeContext ctx;
  text.Draw(ctx);
  text.SetText("x");
  // The text is no longer empty here, so the zero scale alone must prevent the draw.
  entity.transform().localScale = {0, 0, 1};
  text.Draw(ctx);
  EXPECT_TRUE(ctx.calls.empty());
}

TEST_F(TextMeshTest, HugeScalesStayWithinTheImageLimit) {
  TextMesh& text = Make({.text = "Zoom in on this sentence", .size = 200});
  // Size 200 is about two units per em, so scale 40 at 100 pixels per unit would need some 8000
  // pixels per em; the side limit has to cap that.
  entity.transform().localScale = {40, 40, 1};
  FakeContext ctx;
  text.Draw(ctx);
  ASSERT_TRUE(text.image());
  EXPECT_LE(std::max(text.image()->w, text.image()->h), TextMesh::kMaxImageSide);
  // A capped image must still be stretched over the full bounds. The tolerance is relative, 5% of
  // the width, because a coarser image rounds more.
  EXPECT_NEAR(ctx.calls[0].rect.size.x, text.LocalBounds().size.x,
              0.05f * text.LocalBounds().size.x);
}

TEST_F(TextMeshTest, CloneCopiesTextAndStyle) {
  TextMesh& text =
      Make({.text = "Copy me", .size = 30, .anchor = TextAnchor::Top, .sortingOrder = 4});
  FakeContext ctx;
  // Drawn before cloning so that the original already has an image; the null check on the copy
  // then shows that it was not carried over.
  text.Draw(ctx);
  engine::Entity& copy = world.Clone(entity);
  TextMesh* other = copy.Get<TextMesh>();
  ASSERT_TRUE(other);
  EXPECT_EQ(other->text(), "Copy me");
  EXPECT_EQ(other->anchor(), TextAnchor::Top);
  EXPECT_EQ(other->sortingOrder, 4);
  EXPECT_EQ(other->image(), nullptr);
  other->Draw(ctx);
  EXPECT_NE(other->image(), text.image());
}

}  // namespace
