// Quest 106: "Which ant is standing still?" Ants walk to and fro across the scene; tapping one
// is wrong. The only ant that keeps still sits at the end of the question, in place of its
// question mark, and tapping it wins.
#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/components/click_component.hpp"
#include "game/core/event_bus.hpp"
#include "game/core/game_controller.hpp"
#include "game/core/game_random.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Moves the question into the scene and keeps `ant` at its end, in every language.
class Quest106Controller : public engine::Component {
 public:
  // From the text's end to the ant's centre: a thin space, then the ant (world units).
  static constexpr float kAntGap = 0.34f;
  static constexpr double kWalkMin = 2.0, kWalkMax = 10.0;  // seconds across and back
  static constexpr engine::Vec3 left{-1, 1, 1}, right{1, 1, 1};

  std::vector<engine::Ref<engine::Entity>> ants;  // the walking ants
  engine::Ref<engine::Entity> ant;                // the one at the end of the question
  engine::Ref<engine::Entity> card;               // the question band, drawn in the scene
  std::vector<float> lastPositionsX;

  void OnStart() override {
    std::uniform_real_distribution<double> seconds(kWalkMin, kWalkMax);
    lastPositionsX.clear();
    for (auto& a : ants) {
      engine::Entity* walker = a.Get();
      float x = walker ? walker->transform().position().x : 0;
      lastPositionsX.push_back(x);
      if (!walker) continue;
      engine::Tween::MoveX(*walker, -x, seconds(GameRandom::Engine()))
          .Ease(engine::Ease::Linear)
          .Loops(-1, engine::LoopType::Yoyo);
    }
    if (GameController* gc = GameController::Instance()) gc->ShowQuestionTextInGameController(true);
    PlaceAnt();
    EventDispatcher::AddListener(EventID::Language_Changed,
                                 ActionCallback::Bind(this, &Quest106Controller::PlaceAnt));
  }

  void OnDestroy() override {
    EventDispatcher::RemoveListener(EventID::Language_Changed,
                                    ActionCallback::Bind(this, &Quest106Controller::PlaceAnt));
  }

  // Each walking ant faces the way it goes; one that has not moved faces left.
  void OnUpdate() override {
    for (size_t i = 0; i < ants.size() && i < lastPositionsX.size(); ++i) {
      engine::Entity* walker = ants[i].Get();
      if (!walker) continue;
      float x = walker->transform().position().x;
      walker->transform().localScale = x > lastPositionsX[i] ? right : left;
      lastPositionsX[i] = x;
    }
  }

  // Bound to a tap on a walking ant.
  void Click_Ant(engine::Transform& transformAnt) { WrongAt(transformAnt.entity()); }
  // Bound to a tap on the ant of the question.
  void Click_Title(engine::Transform& title) { WinAt(title.entity()); }

  // The question's width changes with its language; the ant follows its end.
  void PlaceAnt() {
    GameController* gc = GameController::Instance();
    engine::Entity* question = gc ? gc->QuestionTextObject() : nullptr;
    auto* text = question ? question->Get<engine::TextMesh>() : nullptr;
    engine::Entity* a = ant.Get();
    if (!text || !a) return;
    engine::Vec3 at = question->transform().position();
    if (engine::Entity* c = card.Get()) c->transform().SetPosition(at);
    float halfWidth = text->LocalBounds().size.x / 2 * question->transform().lossyScale().x;
    a->transform().SetPosition({at.x + halfWidth + kAntGap, at.y, a->transform().position().z});
  }
};

namespace {

constexpr float kAntHeight = 0.85f;      // the walking ants, world units
constexpr float kTitleAntHeight = 0.5f;  // the one in the question, about a capital's height
constexpr engine::Vec2 kAntTap{1.1f, 1.0f};

// Where each ant starts; it walks to the mirror point across the middle and back.
constexpr std::array<engine::Vec2, 4> kWalkers{{
    {2.5f, 1.6f},
    {-2.4f, 0.0f},
    {2.2f, -1.7f},
    {-2.6f, -3.5f},
}};

void AddGarden(engine::World& world) {
  AddEmoji(world, "Anthill", "⛰️", {-2.7f, -4.4f}, 0.9f, 0);
  for (auto [emoji, at, h] : {std::tuple{"🍃", engine::Vec2{-1.6f, 2.3f}, 0.5f},
                              std::tuple{"🌼", engine::Vec2{1.9f, 0.8f}, 0.45f},
                              std::tuple{"🍂", engine::Vec2{-0.4f, -0.9f}, 0.5f},
                              std::tuple{"🌿", engine::Vec2{2.9f, -2.8f}, 0.7f},
                              std::tuple{"🍪", engine::Vec2{0.6f, -4.3f}, 0.55f}})
    AddEmoji(world, "Scenery", emoji, at, h, 0);
}

engine::Entity& AddAnt(engine::World& world, const std::string& name, engine::Vec2 at, float height,
                       int order) {
  auto& a = AddEmoji(world, name, "🐜", at, height, order);
  // The picture faces left; flipped, a scale of `right` makes it face right.
  a.Get<engine::SpriteRenderer>()->flipX = true;
  a.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kAntTap});
  return a;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF4D6), .bottom = engine::Color::Hex(0xF2DDA4)});
  AddGarden(world);
  auto& quest = world.Create("Quest106Controller").Add<Quest106Controller>();
  quest.card = &AddQuestionCard(world);
  for (int i = 0; i < static_cast<int>(kWalkers.size()); ++i) {
    auto& walker = AddAnt(world, "ants[" + std::to_string(i) + "]", kWalkers[i], kAntHeight, 3);
    quest.ants.push_back(&walker);
    engine::Transform* t = &walker.transform();
    walker.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                          [&quest, t] { quest.Click_Ant(*t); });
  }
  auto& still = AddAnt(world, "ant", {0, 4.2f}, kTitleAntHeight, 410);
  engine::Transform* t = &still.transform();
  still.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                       [&quest, t] { quest.Click_Title(*t); });
  quest.ant = &still;
}

const engine::RegisterScene kScene("scenes/Quest 106", Build);

}  // namespace
}  // namespace game
