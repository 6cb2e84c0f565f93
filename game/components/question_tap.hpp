#pragma once
// Tapping the question itself, for a level whose answer is the question.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/components/event.hpp"

namespace engine {
class BoxCollider;
class Entity;
class Transform;
}  // namespace engine

namespace game {

class ClickComponent;

struct QuestionTapSettings {
  engine::Vec2 colliderSize{};  // local units of the question; zero fits its drawn text
};

// The question text object belongs to the GameController and outlives the level: Attach adds a
// collider and a ClickComponent to it, and they come off again on Release or when this component
// is destroyed, so no later level finds the question tappable. TapEvent follows the
// ClickComponent's rules (no taps after victory).
class QuestionTap : public engine::Component {
 public:
  explicit QuestionTap(QuestionTapSettings settings = {}) : settings_(settings) {}
  Event& TapEvent() { return tapEvent_; }

  // Makes `question` tappable; false (and nothing added) for null.
  bool Attach(engine::Entity* question);
  // The question last attached, null before (and once the question is gone).
  engine::Entity* question() const { return question_.Get(); }
  // Takes off what Attach added; harmless when nothing is attached.
  void Release();
  void OnDestroy() override { Release(); }

 private:
  QuestionTapSettings settings_;
  Event tapEvent_;
  engine::Ref<engine::Entity> question_;
  engine::Ref<ClickComponent> click_;
  engine::Ref<engine::BoxCollider> collider_;
};

// The controller of a level whose answer is the question itself: moves the question into the
// scene over `card` (the band's look, when given), makes it tappable through `questionTap` and
// wins on its tap; every other object's tap goes to ClickFalse.
class QuestTapTheQuestion : public engine::Component {
 public:
  engine::Ref<QuestionTap> questionTap;
  engine::Ref<engine::Entity> card;

  void OnStart() override;
  // Bound to the taps on every other object of the scene.
  void ClickFalse(engine::Transform& trans);

 private:
  void ClickQuestion();
};

}  // namespace game
