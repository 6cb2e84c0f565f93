#pragma once
// One level of the map: its "Level" word and number, and a mark that tells whether the level is
// passed (done), the one to play next (no mark) or locked. Tapping it plays an unlocked level and
// closes every popup; a locked one only gives the button's own click feedback.
#include "engine/core/component.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
class World;
class Transform;
namespace ui {
class Image;
class Rect;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ButtonQuest : public engine::Component {
 public:
  static constexpr float kPixelsPerUnit = 100;  // canvas pixels of one sprite unit

  engine::Ref<engine::ui::Text> questText;
  engine::Ref<engine::ui::Image> tickDone;
  engine::Sprite doneSprite, lockSprite;
  int questLevel = -1;

  // Binds the button to `level`: names it "Quest {level}", writes its label and draws its mark.
  ButtonQuest& Setup(int level);
  // Redraws the mark (and the button's colours) from the save record's CurrentLevelMax.
  void ChangeState();
  // The button's click: plays questLevel when it is unlocked.
  void LoadScene();

  // Draws the button or leaves it out (it keeps its place in the list).
  void SetShown(bool shown);

  enum class State { Current, Passed, Locked };
  State state() const;
  engine::ui::Rect* rectTransform();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void WriteLabel();
  engine::Ref<engine::ui::Rect> rectTransform_;
  bool listening_ = false;
  bool shown_ = true;
};

// A map button under `parent`, not yet bound to a level (questLevel -1).
ButtonQuest& MakeButtonQuest(engine::World& world, engine::Transform* parent);

}  // namespace game
