/*
 * Checks rectangle arithmetic, layout and drawing order, and how taps and drags reach buttons and
 * scroll views. Rect settings are resolved against a parent box into a local position and size,
 * and running a frame does this for the whole canvas tree and numbers its graphics. Layout-only
 * tests use a bare world, while input tests use a fixture that joins a headless platform, a camera
 * and a driver. Changes to the tree or the screen are checked only after another frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/platform/driver.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui_module.hpp"

namespace {
using engine::Vec2;
using namespace engine::ui;

// Gives an element a sortingOrder to inspect without drawing anything.
class Panel : public Graphic {
 public:
  void Draw(engine::RenderContext&) override {}
};

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST(Rect, AnchorsPivotAndSize) {
  const Box parent{{-360, -640}, {360, 640}};
  // The position is where the pivot lands, measured from the parent's centre. Anchor {0, 1} is the
  // corner (-360, 640), and the offset (20, -30) moves it to (-340, 610). Stretch takes its
  // margins off both sides: 720 - 2 * 10 = 700 and 1280 - 2 * 20 = 1240. For the bar, size is
  // added to the anchored span, so its width is 720 + 0.
  struct Case {
    RectSettings rect;
    Vec2 position, size;
  } cases[] = {
      {{}, {0, 0}, {100, 100}},
      {At({0, 1}, {20, -30}, {200, 80}, {0, 1}), {-340, 610}, {200, 80}},  // top-left corner
      {Stretch({10, 20}), {0, 0}, {700, 1240}},
      {{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 120}},
       {0, -640},
       {720, 120}},  // a bar along the bottom
  };
  engine::World world;
  for (auto& c : cases) {
    auto& e = world.Create("r");
    auto& r = e.Add<Rect>(c.rect);
    // Called directly with a box, so the arithmetic is tested without a canvas or a frame.
    r.Layout(parent);
    ExpectNear(e.transform().localPosition.xy(), c.position);
    ExpectNear(r.size(), c.size);
  }
}

class UiWorld : public ::testing::Test {
 protected:
  UiWorld()
      : platform({.width = 720, .height = 1280}),
        world({.platform = &platform}),
        driver(world, platform) {
    world.Create({.name = "Main Camera", .position = {0, 0, -10}}).Add<engine::Camera>();
    canvas = &world.Create("Canvas").Add<Canvas>();
  }
  engine::Entity& AddButton(const std::string& name, RectSettings rect, int* clicks,
                            engine::Transform* parent = nullptr) {
    auto& e = world.Create(name, parent ? parent : &canvas->transform());
    e.Add<Rect>(rect);
    e.Add<Panel>();
    // The handler keeps the bare pointer, so the counter must stay at the same address for as long
    // as taps can arrive.
    e.Add<Button>().onClick.Add([clicks] { ++*clicks; });
    return e;
  }
  // Declared before the world and the driver, which are constructed from it in that order.
  engine::HeadlessPlatform platform;
  engine::World world;
  engine::Driver driver;
  Canvas* canvas;
};

TEST_F(UiWorld, CanvasMatchesWidthOnTallScreens) {
  platform.raw().screenWidth = 1080;
  platform.raw().screenHeight = 2400;
  driver.Frames(1);
  // Width sets the scale: 1080 / 720 = 1.5, and 2400 / 1.5 = 1600 canvas pixels of height.
  ExpectNear(canvas->size(), {720, 1600});
  // The canvas's top-right corner maps to (1080, 0), because screen y starts at the top and grows
  // downwards while canvas y grows upwards.
  ExpectNear(canvas->CanvasToScreen({360, 800}), {1080, 0});
}

// The layout keeps up with every change to the tree made between frames: what is laid out, in
// which rectangle, and in which drawing order.
TEST(UiLayout, FollowsChangesToTheTree) {
  struct Scene {
    engine::World world;
    Canvas* canvas = nullptr;
    engine::Entity *left, *right, *item, *late, *plain;
    engine::Entity& Add(const std::string& name, engine::Transform* parent, RectSettings rect) {
      auto& e = world.Create(name, parent);
      e.Add<Rect>(rect);
      e.Add<Panel>();
      return e;
    }
    int Order(engine::Entity* e) { return e->Get<Panel>()->sortingOrder; }
    Vec2 Size(engine::Entity* e) { return e->Get<Rect>()->size(); }
  };
  struct Case {
    const char* change;
    // Plain function pointers, so the lambdas cannot capture and get the scene as an argument.
    void (*apply)(Scene&);
    void (*check)(Scene&);
  };
  const Case cases[] = {
      {"nothing", [](Scene&) {},
       [](Scene& s) {
         // Item fills its 200 x 200 parent. Order follows the tree depth first: a parent, then its
         // children, then the next sibling.
         ExpectNear(s.Size(s.item), {200, 200});
         EXPECT_LT(s.Order(s.left), s.Order(s.item));
         EXPECT_LT(s.Order(s.item), s.Order(s.right));
       }},
      {"item moved to the other panel",
       [](Scene& s) { s.item->transform().SetParent(&s.right->transform(), false); },
       [](Scene& s) {
         // The same stretch settings now resolve against Right, which is 300 x 100.
         ExpectNear(s.Size(s.item), {300, 100});
         EXPECT_GT(s.Order(s.item), s.Order(s.right));
       }},
      {"hidden element shown", [](Scene& s) { s.late->SetActive(true); },
       [](Scene& s) {
         ExpectNear(s.late->transform().localPosition.xy(), {50, 60});
         EXPECT_GT(s.Order(s.late), s.Order(s.right));
       }},
      {"rectangle added",
       [](Scene& s) {
         s.plain->Add<Rect>(At({0, 0}, {10, 20}, {5, 5}));
       },
       [](Scene& s) {
         // The canvas's bottom-left corner is (-360, -640), and the offset (10, 20) gives (-350,
         // -620).
         ExpectNear(s.plain->transform().localPosition.xy(), {-350, -620});
       }},
      {"panels swapped", [](Scene& s) { s.left->transform().SetAsLastSibling(); },
       [](Scene& s) {
         EXPECT_LT(s.Order(s.right), s.Order(s.left));
         // Item moves behind Right in the order along with its parent and still draws after that
         // parent.
         EXPECT_LT(s.Order(s.left), s.Order(s.item));
       }},
      {"panel destroyed with its item", [](Scene& s) { s.world.Destroy(*s.left); },
       [](Scene& s) { EXPECT_EQ(s.Order(s.right), 0); }},
      {"element created",
       [](Scene& s) {
         s.late = &s.Add("New", &s.canvas->transform(), At({0.5f, 1}, {0, -40}, {80, 80}));
       },
       [](Scene& s) {
         // The top edge's middle is (0, 640), and the offset of -40 gives 600.
         ExpectNear(s.late->transform().localPosition.xy(), {0, 600});
         EXPECT_GT(s.Order(s.late), s.Order(s.right));
       }},
  };
  for (const Case& c : cases) {
    // A new scene for each case keeps one change from affecting the next.
    Scene s;
    s.canvas = &s.world.Create("Canvas").Add<Canvas>();
    engine::Transform* root = &s.canvas->transform();
    s.left = &s.Add("Left", root, At({0, 0.5f}, {200, 0}, {200, 200}));
    s.item = &s.Add("Item", &s.left->transform(), Stretch());
    s.right = &s.Add("Right", root, At({1, 0.5f}, {-200, 0}, {300, 100}));
    s.late = &s.Add("Late", root, At({0.5f, 0.5f}, {50, 60}, {10, 10}));
    s.late->SetActive(false);
    s.plain = &s.world.Create("Plain", root);
    s.plain->Add<Panel>();
    // Lays out the starting tree first, so the change hits a layout that already exists; the
    // second frame must then pick it up.
    s.world.Frame(1.0 / 60);
    c.apply(s);
    s.world.Frame(1.0 / 60);
    SCOPED_TRACE(c.change);
    c.check(s);
  }
}

TEST_F(UiWorld, TapClicksTopMostButtonOnly) {
  int below = 0, above = 0, off = 0;
  AddButton("Below", At({0.5f, 0.5f}, {0, 0}, {300, 300}), &below);
  AddButton("Above", At({0.5f, 0.5f}, {50, 0}, {100, 100}), &above);
  auto& hidden = AddButton("Hidden", At({0.5f, 0.5f}, {-100, 0}, {100, 100}), &off);
  hidden.SetActive(false);
  // One world unit is 100 canvas pixels, so this lands at (50, 0), the centre of Above and within
  // Below's range of -150 to 150.
  driver.Tap({0.5f, 0});   // inside both: the later sibling is on top
  driver.Tap({-1.0f, 0});  // only the lower one (the hidden one takes nothing)
  driver.Tap({3.0f, 5});   // nothing there
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(off, 0);
}

TEST_F(UiWorld, NotInteractableButtonSwallowsTap) {
  int clicks = 0;
  auto& b = AddButton("B", At({0.5f, 0.5f}, {0, 0}, {200, 200}), &clicks);
  // Unlike a hidden button, this one stays active and laid out, so the flag alone must stop the
  // click.
  b.Get<Button>()->interactable = false;
  driver.Tap({0, 0});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiWorld, ScrollViewDragsContentAndClampsAtEnds) {
  auto& view = world.Create("View", &canvas->transform());
  view.Add<Rect>(At({0.5f, 0.5f}, {0, 0}, {600, 800}));
  view.Add<Panel>();
  auto& scroll = view.Add<ScrollView>();
  auto& content = world.Create("Content", &view.transform());
  // Anchored and pivoted on the view's top edge, so the content grows downwards and
  // anchoredPosition.y is the distance scrolled. The height starts at 0 and is filled in by the
  // grid's fitHeight.
  content.Add<Rect>(
      RectSettings{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
  content.Add<GridLayout>(GridLayoutSettings{
      .cellSize = {150, 150}, .spacing = {20, 20}, .columns = 3, .fitHeight = true});
  scroll.content = &content;
  // Sized in full up front, because the buttons hold pointers to its elements and growth could
  // move them.
  std::vector<int> clicks(30);
  for (int i = 0; i < 30; ++i)
    AddButton("item", {}, &clicks[static_cast<size_t>(i)], &content.transform());
  driver.Frames(2);
  // Thirty items in three columns make ten rows: 1500 of cells plus 180 of gaps, less the 800
  // visible, leaves 880 to scroll.
  EXPECT_NEAR(scroll.ScrollRange(), 10 * 150 + 9 * 20 - 800, 1e-3);
  EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 1);
  driver.Drag({0, -2}, {0, 1}, 0.3);  // finger up by 300 canvas px, starting on a button
  // Gives the inertia time to act after release, before the position is read.
  driver.Wait(2);
  float moved = content.Get<Rect>()->anchoredPosition.y;
  EXPECT_GT(moved, 300);  // inertia carries it on
  EXPECT_LE(moved, scroll.ScrollRange());
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), 0), 30);  // a drag is not a click
  // A fast pull of 600 canvas pixels the other way, with inertia added, to push the content
  // against its top end.
  driver.Drag({0, 2}, {0, -4}, 0.2);
  driver.Wait(2);
  EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 1);  // never past the top
}

}  // namespace
