/*
 * Makes the question's own entity clickable and counts a click on it as the win. The added
 * ClickComponent raises tapEvent_, to which QuestTapTheQuestion listens; it wins at the question's
 * position and then has the added parts removed.
 */
#include "game/components/question_tap.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

bool QuestionTap::Attach(engine::Entity* question) {
  if (!question) return false;
  question_ = question;
  // Call Release before attaching again: the Refs hold one pair of components, so an earlier pair
  // would stay on the question.
  collider_ = &question->Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = settings_.colliderSize});
  click_ = &question->Add<ClickComponent>();
  click_->ClickEvent().AddListener(*this, [this] { tapEvent_.Invoke(); });
  return true;
}

void QuestionTap::Release() {
  if (auto* c = click_.Get()) world().Destroy(*c);
  if (auto* b = collider_.Get()) world().Destroy(*b);
}

void QuestTapTheQuestion::OnStart() {
  QuestionTap* tap = questionTap.Get();
  if (tap && tap->Attach(ShowQuestionInScene(card.Get())))
    tap->TapEvent().AddListener(*this, [this] { ClickQuestion(); });
}

void QuestTapTheQuestion::ClickFalse(engine::Transform& trans) { WrongAt(trans.entity()); }

void QuestTapTheQuestion::ClickQuestion() {
  QuestionTap* tap = questionTap.Get();
  if (!tap || !tap->question() || !QuestOpen()) return;
  WinAt(tap->question()->transform().position());
  tap->Release();
}

}  // namespace game
