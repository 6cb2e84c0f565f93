// Quest 91: a ball on a cliff, a flag across a chasm too wide to roll over. The two buttons (or
// the arrow keys) roll the ball; falling into the water puts it back at its start. The question
// itself can be dragged, and where it is dropped it turns solid: laid across the chasm it is the
// bridge, and rolling onto the flag wins.
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/components/platform_walker.hpp"
#include "game/core/constants.hpp"
#include "game/core/event_bus.hpp"
#include "game/core/game_controller.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"

namespace game {

// On the ball. The question text object belongs to the GameController and outlives the level:
// the drag component and the collider this quest adds to it are taken off again when the ball
// is destroyed.
class Q91Ball : public PlatformWalker {
 public:
  engine::Ref<DragDropComponent> dragDropComponentQuestText;
  engine::Ref<engine::BoxCollider> boxCollider2DQuestText;
  // The card drawn under the question while it stands in the scene; owned by the scene.
  engine::Ref<engine::SpriteRenderer> questCard;

  void OnStart() override {
    PlatformWalker::OnStart();
    GameController* gc = GameController::Instance();
    engine::Entity* question = gc ? gc->QuestionTextObject() : nullptr;
    if (question) {
      gc->ShowQuestionTextInGameController(true);
      auto& drag = question->Add<DragDropComponent>(kQuestionLimits);
      drag.StartDragEvent().AddListener(*this, [this] { StartDragQuestText(); });
      drag.EndDragEvent().AddListener(*this, [this] { EndDragQuestText(); });
      dragDropComponentQuestText = &drag;
      AddQuestionCollider(*question);
    }
    EventDispatcher::AddListener(EventID::Language_Changed,
                                 ActionCallback::Bind(this, &Q91Ball::OnLanguageChanged));
  }

  void OnDestroy() override {
    if (auto* d = dragDropComponentQuestText.Get()) world().Destroy(*d);
    if (auto* b = boxCollider2DQuestText.Get()) world().Destroy(*b);
    EventDispatcher::RemoveListener(EventID::Language_Changed,
                                    ActionCallback::Bind(this, &Q91Ball::OnLanguageChanged));
  }

  void OnLateUpdate() override { FollowQuestion(); }

  void OnTriggerEnter(engine::Collider& other) override {
    if (other.entity().tag == Constants::TagQ91BoxDie) {
      ResetGame();
    } else if (other.entity().tag == Constants::TagQ91BoxVictory) {
      WinAt({0, 0, 0});
    }
  }

  // The question lets everything through while it is carried, and holds where it is dropped.
  void StartDragQuestText() {
    if (auto* b = boxCollider2DQuestText.Get()) b->SetTrigger(true);
  }
  void EndDragQuestText() {
    if (auto* b = boxCollider2DQuestText.Get()) b->SetTrigger(false);
  }

  // The new text has a new size: a fresh collider fits it, passable until the next drop.
  void OnLanguageChanged() {
    GameController* gc = GameController::Instance();
    engine::Entity* question = gc ? gc->QuestionTextObject() : nullptr;
    if (auto* b = boxCollider2DQuestText.Get()) world().Destroy(*b);
    if (question) AddQuestionCollider(*question);
  }

 private:
  static constexpr DragDropSettings kQuestionLimits{.minMaxX = {-3.0f, 3.0f},
                                                    .minMaxY = {-4.0f, 5.6f}};
  static constexpr float kCardMargin = 0.06f;  // world units around the text

  void AddQuestionCollider(engine::Entity& question) {
    boxCollider2DQuestText =
        &question.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  }

  // The card takes the text's place and size; it is faint while the text lets things through.
  void FollowQuestion() {
    engine::SpriteRenderer* card = questCard.Get();
    engine::BoxCollider* box = boxCollider2DQuestText.Get();
    GameController* gc = GameController::Instance();
    engine::Entity* question = gc ? gc->QuestionTextObject() : nullptr;
    auto* text = question ? question->Get<engine::TextMesh>() : nullptr;
    if (!card || !text || !question->ActiveInTree()) return;
    engine::Bounds bounds = text->LocalBounds();
    engine::Vec2 size = bounds.size + engine::Vec2{2 * kCardMargin, 2 * kCardMargin};
    card->entity().transform().SetPosition(
        question->transform().TransformPoint(engine::Vec3(bounds.center)) +
        engine::Vec3{0, 0, 0.01f});
    if (size != cardSize_) {
      cardSize_ = size;
      card->sprite = engine::Sprite::RoundedRect(
          size, 0.14f, {.fill = theme::kBand, .outline = theme::kBandEdge, .outlineWidth = 0.05f});
    }
    card->color.a = box && !box->isTrigger() ? 1.0f : 0.72f;
  }

  engine::Vec2 cardSize_{};
};

namespace {

constexpr int kGroundLayer = 8;
constexpr int kBallLayer = 9;
constexpr float kLedgeTop = 0.0f;     // the cliff the ball starts on
constexpr float kLedgeEdge = -1.2f;   // its right edge
constexpr float kFieldTop = -1.6f;    // the far side, lower
constexpr float kFieldEdge = 1.2f;    // its left edge
constexpr float kGround = -5.2f;      // where both cliffs stand
constexpr float kBallRadius = 0.36f;  // world units

// The water at the bottom of the chasm, with the death zone just under its surface.
void AddWater(engine::World& world) {
  float width = kFieldEdge - kLedgeEdge;
  auto& water = world.Create({.name = "Water", .position = {0, -3.9f, 0}});
  water.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect(
          {width, 2.6f}, {.gradient = engine::Gradient{.from = engine::Color::Hex(0x3D9BD1),
                                                       .to = engine::Color::Hex(0x8FD3F5)}}),
      .sortingOrder = 0});
  AddIdleMotion(AddEmoji(world, "Wave", "🌊", {-0.5f, -2.75f}, 0.6f, 1),
                {.kind = engine::IdleKind::Bob});
  auto& zone = world.Create({.name = "DeathZone",
                             .position = {0, -3.2f, 0},
                             .tag = std::string(Constants::TagQ91BoxDie)});
  zone.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {width + 0.2f, 0.8f}, .isTrigger = true});
}

void AddFlag(engine::World& world) {
  auto& flag = world.Create({.name = "Goal",
                             .position = {2.75f, kFieldTop + 0.6f, 0},
                             .tag = std::string(Constants::TagQ91BoxVictory)});
  flag.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Emoji("🚩", 1.2f), .sortingOrder = 3});
  flag.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.7f, 1.2f}, .isTrigger = true});
  AddGroundShadow(flag, {.width = 0.6f});
}

Q91Ball& AddBall(engine::World& world) {
  auto& ball = world.Create({.name = "Q91Ball",
                             .position = {-2.5f, kLedgeTop + kBallRadius + 0.02f, 0},
                             .layer = kBallLayer});
  ball.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Emoji("⚽", 2 * kBallRadius), .sortingOrder = 5});
  ball.Add<engine::Body>(engine::BodySettings{.angularDamping = 3});
  ball.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = kBallRadius});
  AddGroundShadow(ball);
  auto& quest = ball.Add<Q91Ball>();
  quest.GroundMask = ~(1u << kBallLayer);
  return quest;
}

engine::SpriteRenderer& AddQuestionCard(engine::World& world) {
  auto& card = world.Create("QuestionCard");
  return card.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{.sortingOrder = 300});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddEmoji(world, "Cloud", "☁️", {-1.8f, 2.2f}, 0.9f, 0);
  AddEmoji(world, "Cloud", "☁️", {2.0f, 1.4f}, 0.7f, 0);
  AddWater(world);
  AddGroundBlock(world, "Ledge", {-3.9f, kGround}, {kLedgeEdge, kLedgeTop}, kGroundLayer);
  AddGroundBlock(world, "Field", {kFieldEdge, kGround}, {3.9f, kFieldTop}, kGroundLayer);
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {-3.3f, kLedgeTop + 0.5f}, 1.0f, 2),
                {.kind = engine::IdleKind::Sway});
  AddSideWalls(world, kGroundLayer);
  AddFlag(world);
  auto& ball = AddBall(world);
  ball.questCard = &AddQuestionCard(world);
  AddWalkButtons(world, ball);
}

const engine::RegisterScene kScene("scenes/Quest 91", Build);

}  // namespace
}  // namespace game
