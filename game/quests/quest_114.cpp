// Quest 114: "Tap the longest thing on the screen!" A snake, a giraffe, a train and other things
// that are long in real life stand in the scene, each a wrong answer. On the screen the longest
// thing is the question itself, stretching from edge to edge: tapping its band wins.
#include <array>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/question_tap.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Moves the question into the scene and makes its whole band tappable (questionTap, on the same
// object).
class Quest114Controller : public QuestTapTheQuestion {
 public:
  static constexpr engine::Vec2 kBandSize{6.84f, 2.06f};  // world units, the drawn band
};

namespace {

struct LongThing {
  const char* name;
  const char* emoji;
  engine::Vec2 at;
  bool stands;  // on the ground, with a shadow
};
// Long in real life, never on this screen.
constexpr std::array<LongThing, 6> kThings{{
    {"Snake", "🐍", {-1.6f, 1.5f}, true},
    {"Giraffe", "🦒", {1.6f, 1.5f}, true},
    {"Train", "🚂", {-1.6f, -0.9f}, true},
    {"Ruler", "📏", {1.6f, -0.9f}, false},
    {"Crocodile", "🐊", {-1.6f, -3.3f}, true},
    {"Bread", "🥖", {1.6f, -3.3f}, false},
}};
constexpr float kThingHeight = 1.5f;  // world units

void AddScenery(engine::World& world) {
  AddIdleMotion(AddEmoji(world, "Cloud", "☁️", {0.0f, 2.6f}, 0.8f, 0),
                {.kind = engine::IdleKind::Bob});
  AddIdleMotion(AddEmoji(world, "Tuft", "🌿", {-3.1f, -4.6f}, 0.6f, 0),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Flower", "🌼", {3.1f, -4.6f}, 0.6f, 0),
                {.kind = engine::IdleKind::Sway});
}

engine::Entity& AddThing(engine::World& world, const LongThing& thing) {
  auto& e = AddEmoji(world, thing.name, thing.emoji, thing.at, kThingHeight, 2);
  e.Add<engine::BoxCollider>();
  if (thing.stands) {
    AddGroundShadow(e, {.offset = {0, 0.1f}});
    AddIdleMotion(e, {.kind = engine::IdleKind::Breathe});
  }
  return e;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddScenery(world);
  auto& controller = world.Create("Quest114Controller");
  auto& quest = controller.Add<Quest114Controller>();
  quest.questionTap = &controller.Add<QuestionTap>(
      QuestionTapSettings{.colliderSize = Quest114Controller::kBandSize});
  quest.card = &AddQuestionCard(world);
  for (const LongThing& thing : kThings) {
    auto& e = AddThing(world, thing);
    engine::Transform* t = &e.transform();
    e.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest, t] { quest.ClickFalse(*t); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 114", Build);

}  // namespace
}  // namespace game
