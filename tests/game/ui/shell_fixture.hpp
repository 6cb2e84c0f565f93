#pragma once
// The whole game started headless (see GameFixture), with the shell's buttons pressed the way a
// player does: a tap at the centre of the named UI element.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_module.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/core/game_fixture.hpp"

namespace gametest {

class ShellFixture : public GameFixture {
 protected:
  using GameFixture::GameFixture;

  game::UiManager& ui() { return *game::UiManager::Instance(); }
  game::SaveLoadData& record() { return *game::SaveLoadData::Data; }

  // The first active entity of that name under the UI root.
  engine::Entity* FindUi(const std::string& name) { return FindIn(ui().entity(), name); }
  void TapUi(const std::string& name) {
    world_.Get<engine::ui::UiModule>().LayoutAll();
    engine::Entity* e = FindUi(name);
    ASSERT_NE(e, nullptr) << name << " is not shown";
    engine::ui::Canvas* canvas = ui().entity().Get<engine::ui::Canvas>();
    engine::Vec2 screen =
        canvas->camera()->WorldToScreen(e->Get<engine::ui::Rect>()->WorldCenter());
    driver_.Tap(world_.Get<engine::Input>().ScreenToWorld(screen));
    driver_.Frames(2);
  }
  template <class T>
  T* Open() {
    T* popup = ui().ShowPopup<T>({}, nullptr, true, true);
    driver_.Frames(20);  // the opening animation has ended
    return popup;
  }
  std::string TopPopup() {
    game::GamePopup* top = game::GamePopup::CurrentPopup();
    return top ? top->typeName() : "";
  }

 private:
  engine::Entity* FindIn(engine::Entity& e, const std::string& name) {
    if (!e.ActiveInTree()) return nullptr;
    if (e.name == name) return &e;
    for (engine::Transform* c : e.transform().children())
      if (engine::Entity* hit = FindIn(c->entity(), name)) return hit;
    return nullptr;
  }
};

}  // namespace gametest
