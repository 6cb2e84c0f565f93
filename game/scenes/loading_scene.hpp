#pragma once
// The first scene: it loads the begin scene at once; the game's name and a progress bar show
// only while that takes longer than a frame.
#include "engine/core/component.hpp"

namespace game {

class LoadingScene : public engine::Component {
 public:
  // Loads the begin scene (build index 1) at the end of this frame; called once, on creation.
  void LoadBeginScene();
  void OnCreate() override;
  void OnUpdate() override;

  engine::Ref<engine::Entity> progressFill;
  engine::Ref<engine::Entity> screen;  // the name and the bar

 private:
  int frames_ = 0;
};

}  // namespace game
