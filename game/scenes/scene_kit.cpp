#include "game/scenes/scene_kit.hpp"

#include "engine/core/world.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

engine::Entity& AddSceneCamera(engine::World& world, BackdropColors colors) {
  auto& cam = world.Create({.name = "Main Camera", .position = {0, 0, -10}, .tag = "MainCamera"});
  cam.Add<engine::Camera>(engine::CameraSettings{.halfHeight = 6.4f, .background = colors.bottom});
  AddBackdrop(world, colors);
  return cam;
}

engine::Entity& AddBackdrop(engine::World& world, BackdropColors colors) {
  auto& bg = world.Create({.name = "Background", .position = {0, 0, 5}});
  bg.Add<engine::Backdrop>(engine::BackdropSettings{.top = colors.top, .bottom = colors.bottom});
  return bg;
}

engine::Entity& AddEmoji(engine::World& world, const std::string& name, const std::string& emoji,
                         engine::Vec2 position, float height, int sortingOrder) {
  auto& e = world.Create({.name = name, .position = engine::Vec3(position)});
  e.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Emoji(emoji, height), .sortingOrder = sortingOrder});
  return e;
}

}  // namespace game
