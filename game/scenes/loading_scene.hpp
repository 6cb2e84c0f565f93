#pragma once
// The first scene: the game's name and a progress bar while the begin scene loads.
#include "engine/core/component.hpp"

namespace game {

class LoadingScene : public engine::Component {
 public:
  // Starts the asynchronous load of the begin scene (build index 1); called by this scene's own
  // timer and by nothing else.
  void LoadBeginScene();
  void OnCreate() override;
  void OnUpdate() override;

  engine::Ref<engine::Entity> progressFill;
};

}  // namespace game
