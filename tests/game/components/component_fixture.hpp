#pragma once
// The game started headless with a fresh data folder, its first level cleared away and an empty
// level put in its place: a camera, the persistent controller and UI root, and a Driver. Helpers
// build the small objects the interaction component tests press, drag and pinch.
#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/components/event.hpp"
#include "game/components/zoom_camera_component.hpp"
#include "game/core/boot.hpp"
#include "game/core/game_controller.hpp"
#include "tests/support/game_session.hpp"

namespace componenttest {

struct Level : gamesupport::GameSession {
  Level() : GameSession("components") {
    game::StartGame(world);
    driver.Wait(1.0);
    world.ClearScene();
    auto& cam = world.Create({.name = "Main Camera", .position = {0, 0, -10}, .tag = "MainCamera"});
    camera = &cam.Add<engine::Camera>();
    controller = game::GameController::Instance();
    game::DragDropComponent::IsLockDrag = false;
    game::ZoomCameraComponent::IsLockZoom = false;
    driver.Frames(1);
  }
  // A 1 x 1 box (or `size`) the pointer can hit, at `at`.
  engine::Entity& Box(const std::string& name, engine::Vec3 at, engine::Vec2 size = {1, 1}) {
    engine::Entity& e = world.Create({.name = name, .position = at});
    e.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = size});
    return e;
  }
  // Appends `name` to the journal whenever `event` is raised.
  void Note(game::Event& event, std::string name) {
    event.AddListener([this, name] { journal.push_back(name); });
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& s : journal) n += s == name;
    return n;
  }

  engine::Camera* camera = nullptr;
  game::GameController* controller = nullptr;
  std::vector<std::string> journal;
};

}  // namespace componenttest
