#include "game/components/question_tap.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/components/click_component.hpp"

namespace game {

bool QuestionTap::Attach(engine::Entity* question) {
  if (!question) return false;
  question_ = question;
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

}  // namespace game
