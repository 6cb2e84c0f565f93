// Quest 86: a log turns at the top of the scene and a knife waits below it. Each tap throws the
// knife straight up; it sticks in the log and turns with it, and the next knife waits. A knife
// that meets a knife already in the log stops there: wrong, and after a second the attempt
// starts again with every knife. The last knife sticking wins.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/game_popup.hpp"

namespace game {

class Quest86Controller : public engine::Component {
 public:
  static constexpr double kRestartSeconds = 1.0;

  engine::Ref<engine::Animator> woodAnimator;  // turns the log; its collider is named "Wood"
  engine::Ref<engine::Entity> knifeTemp;       // where a knife waits, pointing up
  float knifeFlySpeed = 18;                    // units per second
  std::vector<engine::Ref<engine::Entity>> knivesIcon;  // one per knife of an attempt
  float distanceBetweenKnifeIcon = 0.3f;                // units between icons, upwards

  // Every knife made so far; the one to throw next is at index 0.
  std::vector<engine::Ref<engine::Entity>> knivesHit;
  int numberKnifeRemaining = 0;
  bool isShoot = false;
  bool isResetGame = false;

  void OnStart() override {
    isResetGame = false;
    numberKnifeRemaining = static_cast<int>(knivesIcon.size());
    for (size_t i = 0; i < knivesIcon.size(); ++i)
      if (engine::Entity* icon = knivesIcon[i].Get())
        icon->transform().localPosition = {0, distanceBetweenKnifeIcon * i, 0};
    MakeKnife();
    if (engine::Entity* temp = knifeTemp.Get()) temp->SetActive(false);
  }

  void OnUpdate() override {
    if (!QuestOpen() || GamePopup::IsHavePopupOpen() || isResetGame) return;
    if (world().Get<engine::Input>().PointerDown() && !isShoot && numberKnifeRemaining > 0) {
      isShoot = true;
      --numberKnifeRemaining;
      if (engine::Entity* icon = knivesIcon[numberKnifeRemaining].Get()) icon->SetActive(false);
    }
    if (isShoot) Fly();
  }

 private:
  void Fly() {
    engine::Entity* knife = knivesHit.empty() ? nullptr : knivesHit[0].Get();
    if (!knife) return;
    float step = static_cast<float>(world().clock.delta) * knifeFlySpeed;
    engine::Vec3 at = knife->transform().position();
    engine::RayHit hit = FirstHitBesides(*knife, at, knife->transform().Up(), step);
    if (!hit) {
      knife->transform().SetPosition(at + engine::Vec3{0, step, 0});
      return;
    }
    isShoot = false;
    knife->transform().SetPosition({hit.point.x, hit.point.y, 0});
    if (hit.collider->entity().name != "Wood") {
      WrongAt(knife->transform().position());
      SetLogSpeed(0);
      StartRoutine(ResetGame());
      return;
    }
    if (engine::Animator* wood = woodAnimator.Get())
      knife->transform().SetParent(&wood->entity().transform());
    if (numberKnifeRemaining == 0) {
      SetLogSpeed(0);
      WinAt({0, 0, 0});
    } else {
      MakeKnife();
    }
  }

  // The flying knife's own collider is where its ray starts; it never counts as a hit.
  engine::RayHit FirstHitBesides(engine::Entity& self, engine::Vec3 from, engine::Vec2 dir,
                                 float length) {
    auto& physics = world().Get<engine::Physics>();
    for (const engine::RayHit& hit : physics.RayCastAll({from.x, from.y}, dir, length))
      if (&hit.collider->entity() != &self) return hit;
    return {};
  }

  // A new knife at the template's place, upright, the next to throw.
  void MakeKnife() {
    engine::Entity* temp = knifeTemp.Get();
    if (!temp) return;
    auto& knife = world().Clone(*temp, &entity().transform());
    knife.name = "knife";
    knife.transform().SetPosition(temp->transform().position());
    knife.transform().SetEulerAngles({});
    knife.SetActive(true);
    knivesHit.insert(knivesHit.begin(), &knife);
  }

  void SetLogSpeed(float speed) {
    if (engine::Animator* wood = woodAnimator.Get()) wood->speed = speed;
  }

  engine::Routine ResetGame() {
    isResetGame = true;
    co_await engine::Wait(kRestartSeconds);
    SetLogSpeed(1);
    for (auto& icon : knivesIcon)
      if (engine::Entity* e = icon.Get()) e->SetActive(true);
    numberKnifeRemaining = static_cast<int>(knivesIcon.size());
    if (knivesHit.empty()) {
      MakeKnife();
    } else {
      for (auto& k : knivesHit)
        if (engine::Entity* e = k.Get()) e->SetActive(false);
      if (engine::Entity* next = knivesHit[0].Get(); next && knifeTemp) {
        next->transform().SetParent(&entity().transform());
        next->transform().SetPosition(knifeTemp->transform().position());
        next->transform().SetEulerAngles({});
        next->SetActive(true);
      }
    }
    isResetGame = false;
  }
};

namespace {

constexpr engine::Vec2 kLogAt{0, 0.5f};
constexpr float kLogRadius = 1.15f;
constexpr engine::Vec2 kKnifeAt{0, -3.2f};  // the blade's tip
constexpr int kKnives = 5;
constexpr float kTurnSeconds = 3.0f;  // one full turn of the log

engine::Animator& AddLog(engine::World& world) {
  auto& log = world.Create({.name = "Wood", .position = engine::Vec3(kLogAt)});
  log.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(kLogRadius, {.fill = engine::Color::Hex(0xE2AE6E),
                                                    .outline = engine::Color::Hex(0x7A4A22),
                                                    .outlineWidth = 0.14f}),
      .sortingOrder = 3});
  log.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = kLogRadius});
  for (float r : {0.8f, 0.45f}) {
    auto& ring = world.Create({.name = "Ring", .parent = &log.transform()});
    ring.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Circle(r, {.fill = engine::Color::Hex(0xE2AE6E),
                                             .outline = engine::Color::Hex(0xA8703C),
                                             .outlineWidth = 0.06f}),
        .sortingOrder = 4});
  }
  auto& knot = world.Create({.name = "Knot", .parent = &log.transform()});
  knot.transform().localPosition = {0.5f, 0.55f, 0};
  knot.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(0.1f, {.fill = engine::Color::Hex(0x8E5A2B)}),
      .sortingOrder = 4});
  engine::Clip turn({.length = kTurnSeconds, .loop = true});
  turn.Rotation({{0, {0, 0, 0}}, {kTurnSeconds, {0, 0, -360}}});
  auto& animator = log.Add<engine::Animator>();
  animator.AddState("Turn", turn);
  return animator;
}

// The drawing of a knife pointing up, under `knife`. Its origin is where the blade enters the
// wood: the tip is drawn a little above it, behind the log, so that a knife that sticks looks
// driven in.
void AddKnifeDrawing(engine::World& world, engine::Entity& knife, int order) {
  auto& blade = world.Create({.name = "Blade", .parent = &knife.transform()});
  blade.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Polygon(
          {{0, 0}, {0.14f, -0.3f}, {0.14f, -0.95f}, {-0.12f, -0.95f}, {-0.12f, -0.2f}},
          {.outline = engine::Color::Hex(0x7D8794),
           .outlineWidth = 0.04f,
           .gradient =
               engine::Gradient{engine::Color::Hex(0xF4F7FA), engine::Color::Hex(0xB9C2CC), 0}}),
      .sortingOrder = order});
  blade.transform().localPosition = {0, 0.2f, 0};  // the polygon's tip is its origin
  auto& handle = world.Create({.name = "Handle", .parent = &knife.transform()});
  handle.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.24f, 0.6f}, 0.08f,
                                            {.fill = engine::Color::Hex(0x8A4B2A),
                                             .outline = engine::Color::Hex(0x5E3119),
                                             .outlineWidth = 0.04f}),
      .sortingOrder = order});
  handle.transform().localPosition = {0, -1.05f, 0};
}

engine::Entity& AddKnifeTemplate(engine::World& world) {
  auto& knife = world.Create({.name = "knifeTemp", .position = engine::Vec3(kKnifeAt)});
  AddKnifeDrawing(world, knife, 2);
  knife.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.3f, 1.35f}, .offset = {0, -0.675f}});
  return knife;
}

// Knives left, small and lying down, stacked upwards from the bottom left.
void AddKnifeIcons(engine::World& world, Quest86Controller& quest) {
  auto& column = world.Create({.name = "KnifeIcons", .position = {-2.4f, -4.3f, 0}});
  for (int i = 0; i < kKnives; ++i) {
    auto& icon = world.Create(
        {.name = "knivesIcon[" + std::to_string(i) + "]", .parent = &column.transform()});
    auto& drawing = world.Create({.name = "Drawing", .parent = &icon.transform()});
    drawing.transform().localEuler = {0, 0, 90};
    drawing.transform().localPosition = {-0.25f, 0, 0};
    drawing.transform().localScale = {0.45f, 0.45f, 1};
    AddKnifeDrawing(world, drawing, 5);
    quest.knivesIcon.push_back(&icon);
  }
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  auto& stand = world.Create({.name = "Stand", .position = {0, -4.4f, 0}});
  stand.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({1.6f, 0.4f}, {.fill = engine::Color::Hex(0x6E9E5A, 0.5f)}),
      .sortingOrder = 0});
  auto& quest = world.Create("Quest86Controller").Add<Quest86Controller>();
  quest.woodAnimator = &AddLog(world);
  quest.knifeTemp = &AddKnifeTemplate(world);
  AddKnifeIcons(world, quest);
}

const engine::RegisterScene kScene("scenes/Quest 86", Build);

}  // namespace
}  // namespace game
