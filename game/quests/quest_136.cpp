// Quest 136: a big lion stands beside a small cage and the question asks to put the lion in it.
// The big lion never fits: every drop sends it back with the wrong marker. A little lion sits at
// the end of the question's sentence; dragged out of the question into the cage, it wins.
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/visual.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/core/event_bus.hpp"
#include "game/core/game_controller.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the cage, whose trigger collider counts the colliders inside it.
class Quest136Cage : public engine::Component {
 public:
  static constexpr float kAfterQuestion = 0.2f;  // gap between the question and the lion, units
  static constexpr int kInCageOrder = 3;         // a caged lion is drawn behind the bars

  engine::Ref<engine::Entity> lionSmall, lionBig;
  engine::Ref<engine::Entity> card;  // the question band as the scene draws it
  engine::Vec3 originPosition{};     // the big lion's start, world units
  bool isTriggerLionSmall = false;
  int numberTrigger = 0;

  void OnStart() override {
    if (lionBig) originPosition = lionBig->transform().position();
    ShowQuestionInScene(card.Get());
    PlaceLionSmall();
    EventDispatcher::AddListener(EventID::Language_Changed,
                                 ActionCallback::Bind(this, &Quest136Cage::PlaceLionSmall));
  }
  void OnDestroy() override {
    EventDispatcher::RemoveListener(EventID::Language_Changed,
                                    ActionCallback::Bind(this, &Quest136Cage::PlaceLionSmall));
  }

  void OnTriggerEnter(engine::Collider& other) override { Count(other, +1); }
  void OnTriggerExit(engine::Collider& other) override { Count(other, -1); }

  // Bound to the end of a drag of the big lion: it never fits.
  void EndDragLionBig() {
    if (!QuestOpen() || !lionBig) return;
    lionBig->transform().SetPosition(originPosition);
    if (numberTrigger == 2 && isTriggerLionSmall) {
      CageLionSmall();
      return;
    }
    WrongAt(engine::Vec3{0, 0, 0});
    ShakeWrong(*lionBig);
  }

  // Bound to the end of a drag of the small lion: alone in the cage, it wins.
  void EndDragLionSmall() {
    if (!QuestOpen()) return;
    if (numberTrigger == 1 && isTriggerLionSmall) CageLionSmall();
  }

  // Puts the small lion just after the end of the question's sentence (at the start and after
  // every change of language). A lion already in the cage stays there.
  void PlaceLionSmall() {
    GameController* gc = GameController::Instance();
    engine::Entity* question = gc ? gc->QuestionTextObject() : nullptr;
    if (!question || !lionSmall || InCage()) return;
    const float halfText =
        engine::DrawnBounds(*question).size.x * question->transform().lossyScale().x / 2;
    const float halfLion = engine::DrawnBounds(*lionSmall).size.x / 2;
    lionSmall->transform().SetPosition(question->transform().position() +
                                       engine::Vec3{halfText + kAfterQuestion + halfLion, 0, 0});
  }

 private:
  bool InCage() const { return lionSmall && lionSmall->transform().parent() == &transform(); }

  void Count(engine::Collider& other, int step) {
    numberTrigger += step;
    if (lionSmall && &other.entity() == lionSmall.Get()) isTriggerLionSmall = step > 0;
  }

  void CageLionSmall() {
    engine::Entity& lion = *lionSmall;
    if (auto* drag = lion.Get<DragDropComponent>()) drag->SetEnabled(false);
    if (auto* sprite = lion.Get<engine::SpriteRenderer>()) sprite->sortingOrder = kInCageOrder;
    lion.transform().SetParent(&transform(), false);
    lion.transform().localPosition = {};
    WinAt(entity());
  }
};

namespace {

constexpr engine::Vec2 kCageAt{1.3f, -1.2f};
constexpr engine::Vec2 kCageSize{1.7f, 1.6f};  // world units
constexpr engine::Vec2 kLionBigAt{-1.5f, -3.0f};
constexpr float kLionSmallHeight = 0.6f;
constexpr engine::Vec2 kLionSmallTap{0.9f, 0.9f};

// A small cage of bars on a base, seen from the front; the bars are drawn over a caged lion.
engine::Sprite CagePicture() {
  std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='190' height='200' viewBox='0 0 190 200'>"
      "<rect x='6' y='180' width='178' height='16' rx='6' fill='#8A5A33'/>"
      "<path d='M14 40 Q95 -10 176 40' fill='none' stroke='#6E7B8B' stroke-width='10'/>"
      "<rect x='10' y='36' width='170' height='10' rx='4' fill='#6E7B8B'/>";
  for (int x = 18; x <= 172; x += 22)
    svg += "<rect x='" + std::to_string(x - 3) +
           "' y='40' width='7' height='142' rx='3' fill='#8E9BAA'/>";
  return engine::Sprite::Svg(svg + "</svg>", {1.9f, 2.0f});
}

engine::Entity& AddCage(engine::World& world) {
  auto& cage = world.Create({.name = "Quest136Cage", .position = engine::Vec3(kCageAt)});
  auto& bars =
      world.Create({.name = "Bars", .parent = &cage.transform(), .position = {0, 0.2f, 0}});
  bars.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = CagePicture(), .sortingOrder = 4});
  cage.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kCageSize, .isTrigger = true});
  AddGroundShadow(bars, {.width = 2.0f});
  return cage;
}

engine::Entity& AddLion(engine::World& world, const char* name, engine::Vec2 at, float height,
                        int order) {
  auto& lion = AddEmoji(world, name, "🦁", at, height, order);
  lion.Add<DragDropComponent>();
  return lion;
}

void AddSavanna(engine::World& world) {
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {-2.4f, 1.2f}, 1.6f, 0),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Grass", "🌾", {2.6f, -3.9f}, 0.8f, 0),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Grass", "🌾", {-0.4f, 0.6f}, 0.6f, 0),
                {.kind = engine::IdleKind::Sway});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF4D6), .bottom = engine::Color::Hex(0xF2DDA4)});
  AddSavanna(world);
  auto& quest = AddCage(world).Add<Quest136Cage>();
  quest.card = &AddQuestionCard(world);

  auto& big = AddLion(world, "lionBig", kLionBigAt, 2.6f, 5);
  big.Add<engine::BoxCollider>();
  AddGroundShadow(big, {.offset = {0, 0.15f}});
  AddIdleMotion(big, {.kind = engine::IdleKind::Breathe});
  quest.lionBig = &big;
  // Drawn with the question over its card, until it is caged.
  auto& small = AddLion(world, "lionSmall", {0, 4.2f}, kLionSmallHeight, 410);
  small.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kLionSmallTap});
  quest.lionSmall = &small;

  big.Get<DragDropComponent>()->EndDragEvent().AddListener(quest,
                                                           [&quest] { quest.EndDragLionBig(); });
  small.Get<DragDropComponent>()->EndDragEvent().AddListener(
      quest, [&quest] { quest.EndDragLionSmall(); });
}

const engine::RegisterScene kScene("scenes/Quest 136", Build);

}  // namespace
}  // namespace game
