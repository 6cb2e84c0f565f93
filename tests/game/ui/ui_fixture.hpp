#pragma once
// The UI root on a headless 720 x 1280 screen with a scene camera, the real string tables, a
// fresh English save record and an empty popup stack; popup events are recorded. Buttons are
// pressed the way a player does: a tap at their centre on screen.
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/platform/driver.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_module.hpp"
#include "game/core/game_events.hpp"
#include "game/ui/game_popup.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/ui/ui_root.hpp"
#include "tests/game/save/save_test_support.hpp"
#include "tests/support/event_recorder.hpp"

namespace gametest {

class UiTest : public SaveTest {
 protected:
  UiTest() : driver(world, platform) {
    game::SaveLoadData::Data = std::make_unique<game::SaveLoadData>();
    game::GamePopup::ClearAllPopup();
    world.Create({.name = "Main Camera", .position = {0, 0, -10}, .tag = "MainCamera"})
        .Add<engine::Camera>();
    root = &game::BuildUiRoot(world);
    driver.Frames(1);
  }
  ~UiTest() override { game::GamePopup::ClearAllPopup(); }

  game::UiManager& ui() { return *game::UiManager::Instance(); }

  // The first active entity of that name under the UI root.
  engine::Entity* Find(const std::string& name, engine::Entity* from = nullptr) {
    engine::Entity& e = from ? *from : *root;
    if (!e.ActiveInTree()) return nullptr;
    if (e.name == name) return &e;
    for (engine::Transform* c : e.transform().children())
      if (engine::Entity* hit = Find(name, &c->entity())) return hit;
    return nullptr;
  }
  // Taps the centre of the named element; fails the test when it is not shown.
  void Tap(const std::string& name) {
    world.Get<engine::ui::UiModule>().LayoutAll();
    engine::Entity* e = Find(name);
    ASSERT_NE(e, nullptr) << name << " is not shown";
    auto* canvas = root->Get<engine::ui::Canvas>();
    engine::Vec2 screen =
        canvas->camera()->WorldToScreen(e->Get<engine::ui::Rect>()->WorldCenter());
    driver.Tap(world.Get<engine::Input>().ScreenToWorld(screen));
  }
  void Escape() { driver.KeyPress(engine::Key::Escape); }
  template <class T>
  T* Open(std::function<void()> callback = nullptr, std::any data = {}) {
    T* popup = ui().ShowPopup<T>(std::move(data), std::move(callback), true, true);
    driver.Frames(20);  // the opening animation has ended
    return popup;
  }
  std::vector<std::string> StackNames() {
    std::vector<std::string> names;
    for (auto& p : game::GamePopup::Stack()) names.push_back(p ? p->typeName() : "<destroyed>");
    return names;
  }

  engine::Driver driver;
  engine::Entity* root = nullptr;
  std::vector<std::pair<std::string, bool>> popupEvents;  // (type, open) of each "popup" event
  gamesupport::EventRecorder recorder{[this](const std::string& event, const auto& f) {
    if (event == "popup") popupEvents.emplace_back(f["type"], f["open"]);
  }};
};

}  // namespace gametest
