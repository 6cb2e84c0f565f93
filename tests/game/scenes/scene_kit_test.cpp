#include "game/scenes/scene_kit.hpp"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace {
using engine::Vec3;

float DrawnHeight(engine::Entity& e) {
  engine::Mat4 m = e.transform().DrawnMatrix();
  return (m.Point({0, 0.5f, 0}) - m.Point({0, -0.5f, 0})).Length();
}

// A scene as a builder makes it: the camera first, then a top, a middle and a bottom thing, a
// full-screen strip of sea and an object kept from an earlier scene.
struct Built {
  engine::World world;
  engine::Entity* kept;
  engine::Entity *top, *middle, *bottom, *sea;
  Built() {
    kept = &game::AddEmoji(world, "Kept", "🙂", {0, 0}, 1);
    kept->KeepAlive();
    world.BeginBuild();
    game::AddSceneCamera(world);
    middle = &game::AddEmoji(world, "Middle", "🍎", {0, 0}, 1);
    bottom = &game::AddEmoji(world, "Bottom", "🍎", {0, -3}, 1);
    top = &game::AddEmoji(world, "Top", "🍎", {0, 2}, 1);
    sea = &world.Create({.name = "Sea", .position = {0, -5, 0}});
    sea->Add<engine::SpriteRenderer>(
        engine::SpriteRendererSettings{.sprite = engine::Sprite::Rect({7.2f, 3})});
    world.EndBuild();
  }
};

TEST(ScenePopIn, ABuiltSceneGrowsInFromTheTopDownWithinAFewTenthsAndNothingMoves) {
  Built s;
  for (auto* e : {s.top, s.middle, s.bottom}) EXPECT_EQ(DrawnHeight(*e), 0) << e->name;
  for (auto* e : {s.kept, s.sea, s.world.Find("Background")})
    EXPECT_FLOAT_EQ(DrawnHeight(*e), 1) << e->name << " must not pop in";
  std::map<engine::Entity*, int> shown;  // the first frame each one is seen
  for (int frame = 0; frame * (1.0 / 60) < 0.4; ++frame) {
    s.world.Frame(1.0 / 60);
    for (auto* e : {s.top, s.middle, s.bottom})
      if (DrawnHeight(*e) > 0) shown.emplace(e, frame);
  }
  EXPECT_LT(shown[s.top], shown[s.middle]);
  EXPECT_LT(shown[s.middle], shown[s.bottom]);
  for (auto* e : {s.top, s.middle, s.bottom}) {
    EXPECT_FLOAT_EQ(DrawnHeight(*e), 1) << e->name << " has not settled by 0.4 s";
    EXPECT_EQ(e->Get<engine::PopIn>(), nullptr);
  }
  EXPECT_EQ(s.bottom->transform().position(), (Vec3{0, -3, 0}));
}

}  // namespace
