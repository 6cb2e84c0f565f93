#pragma once
// A small banner near the bottom of the screen that says progress could not be saved. It never
// blocks a touch; it shows on the first failure of each run of failed saves of the stored
// settings (engine::Prefs::OnSaveFailed) and hides itself after kShowSeconds.
#include "engine/core/component.hpp"

namespace engine {
class Entity;
class World;
}  // namespace engine

namespace game {

class SaveNotice : public engine::Component {
 public:
  static constexpr double kShowSeconds = 3;  // game time

  void OnDestroy() override;
  // Starts listening to the current store's failed saves.
  void Listen();
  void Show();
  bool shown() const;
};

// Builds the hidden banner "SaveNotice" under `parent` (a canvas rectangle) with its component.
engine::Entity& BuildSaveNotice(engine::World& world, engine::Entity& parent);

}  // namespace game
