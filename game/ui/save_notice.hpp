#pragma once
// Tells the player that progress could not be saved: on the first failure of each run of failed
// saves of the stored settings (engine::Prefs::OnSaveFailed), the UI's short notice shows
// Notice_Save_Failed over play without blocking a touch. A store that cannot save at all
// (another copy of the game owns the folder) fails its first save at start, so it says so then.
// Lives on the UI root.
#include "engine/core/component.hpp"

namespace game {

class SaveNotice : public engine::Component {
 public:
  // Starts listening to the current store's failed saves.
  void Listen();
  void OnStart() override;
  void OnDestroy() override;
  static void Show();
};

}  // namespace game
