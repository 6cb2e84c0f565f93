// Quest 25: "Where is the question mark?" The scene is full of signs and puzzles, none of them a
// question mark; the only one is in the question itself, and tapping the question wins.
#include <array>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/core/game_controller.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"

namespace game {

// Moves the question into the scene, where it can be tapped. The question text object belongs to
// the GameController and outlives the level: what the controller adds to it, it takes off again
// on success or when it is destroyed.
class Q25Controller : public engine::Component {
 public:
  engine::Ref<ClickComponent> clickComponent;
  engine::Ref<engine::BoxCollider> boxCollider2D;
  engine::Ref<engine::Entity> card;  // the band's look, drawn in the scene under the question

  void OnStart() override {
    GameController* gc = GameController::Instance();
    engine::Entity* question = gc ? gc->QuestionTextObject() : nullptr;
    if (!question) return;
    gc->ShowQuestionTextInGameController(true);
    if (engine::Entity* c = card.Get())
      c->transform().SetPosition(question->transform().position());
    boxCollider2D = &question->Add<engine::BoxCollider>();
    clickComponent = &question->Add<ClickComponent>();
    clickComponent->ClickEvent().AddListener(*this, [this] { ClickQuestion(); });
  }

  void OnDestroy() override { RemoveAdded(); }

  // Bound to the taps on every other object of the scene.
  void ClickFalse(engine::Transform& trans) { WrongAt(trans.entity()); }

 private:
  void ClickQuestion() {
    GameController* gc = GameController::Instance();
    engine::Entity* question = gc ? gc->QuestionTextObject() : nullptr;
    if (!question || !QuestOpen()) return;
    WinAt(question->transform().position());
    RemoveAdded();
  }

  void RemoveAdded() {
    if (auto* c = clickComponent.Get()) world().Destroy(*c);
    if (auto* b = boxCollider2D.Get()) world().Destroy(*b);
  }
};

namespace {

struct Sign {
  const char* name;
  const char* emoji;
  engine::Vec2 at;
};
// Things a player may take for a question mark; none of them is one.
constexpr std::array<Sign, 6> kSigns{{
    {"Exclamation", "❗", {-1.7f, 1.3f}},
    {"Speech", "💬", {1.7f, 1.3f}},
    {"Puzzle", "🧩", {-1.7f, -1.3f}},
    {"Lens", "🔍", {1.7f, -1.3f}},
    {"Gift", "🎁", {-1.7f, -3.8f}},
    {"Thinking", "🤔", {1.7f, -3.8f}},
}};

// The question band as the scene draws it (the band of the interface hides with its text).
engine::Entity& AddCard(engine::World& world) {
  auto& card = world.Create("QuestionCard");
  card.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          {6.84f, 2.06f}, 0.32f,
          {.fill = theme::kBand, .outline = theme::kBandEdge, .outlineWidth = 0.05f}),
      .sortingOrder = 300});
  return card;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& quest = world.Create("Q25Controller").Add<Q25Controller>();
  quest.card = &AddCard(world);
  for (const Sign& s : kSigns) {
    auto& plate =
        world.Create({.name = "Plate", .position = engine::Vec3(s.at + engine::Vec2{0, -0.6f})});
    plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite =
            engine::Sprite::Ellipse({1.7f, 0.55f}, {.fill = engine::Color::Hex(0xFFFFFF, 0.85f),
                                                    .outline = engine::Color::Hex(0xE3C9A8),
                                                    .outlineWidth = 0.05f}),
        .sortingOrder = 1});
    auto& sign = AddEmoji(world, s.name, s.emoji, s.at, 1.3f, 2);
    sign.Add<engine::BoxCollider>();
    engine::Transform* t = &sign.transform();
    sign.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                        [&quest, t] { quest.ClickFalse(*t); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 25", Build);

}  // namespace
}  // namespace game
