#pragma once
// The in-game button bar under every level: the hint counter and the buttons Hint, Store, Maps,
// Replay, Skip and Setting. It is part of the kept-alive UI root and follows every change of
// the hint count at once.
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class Animator;
class Entity;
class Transform;
class World;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class BottomInGame : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> hintText;  // shows the save record's HintCount

  void Click_Hint();
  void Click_Store();
  void Click_Maps();
  void Click_Replay();
  void Click_Skip();
  void Click_Setting();

  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowHintCount();
  bool listening_ = false;
};

// The hint counter of the popups that spend or earn hints: a pill with the bulb and the count
// at the top left of `panel` (below its header), and beside it the change ("-1", "+1") that
// `animator` pops up in its state "-1 Hint Show".
struct HintCounter {
  engine::Ref<engine::Entity> root;
  engine::Ref<engine::ui::Text> count, change;
  engine::Ref<engine::Animator> animator;
};
HintCounter MakeHintCounter(engine::World& world, engine::Transform& panel,
                            const std::string& change);

// Fills `bar` (a Rect along the bottom edge) with the bar and returns it.
BottomInGame& BuildBottomInGame(engine::World& world, engine::Entity& bar);

}  // namespace game
