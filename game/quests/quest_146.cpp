// Quest 146: a bunny must get past a closed gate to the finish flag. A tap sets it running; it
// stops at the gate, and the lever on the tree opens the gate, which also wakes the eagle on its
// perch. The eagle dives at the bunny, faster after every miss; a tap on the running bunny turns
// it into a log, which the eagle cannot catch, and a tap on the log turns it back. The bunny wins
// at the flag; caught by the eagle, the level starts over a second later.
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/core/game_controller.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the bunny's root object, with an animator (bool "Run") and a trigger collider.
class Quest146Rabbit : public engine::Component {
 public:
  engine::Ref<engine::Entity> rabbit, wood;  // the two pictures; the wood's is named "Wood"
  float moveSpeed = 1.6f;                    // world units per second

  bool IsWoodForm = false;
  engine::Vec3 currentPosition{};
  int speedScale = 0;  // 0 stands, 1 runs
  bool hasObstacle = false;
  int rabbitState = 0;  // 0 until the first tap on the bunny

  void OnCreate() override {
    Callable("ResetGame", [] {
      if (GameController* gc = GameController::Instance()) gc->RestartLevel();
    });
  }
  void OnStart() override {
    rabbitAnimator = entity().Get<engine::Animator>();
    currentPosition = transform().position();
  }

  void OnUpdate() override {
    if (!QuestOpen() || IsWoodForm || hasObstacle) return;
    currentPosition.x += moveSpeed * static_cast<float>(world().clock.delta) * speedScale;
    transform().SetPosition(currentPosition);
  }

  // Bound to a tap on the bunny picture.
  void Click_Rabbit() {
    if (!QuestOpen()) return;
    if (rabbitState == 0) {
      rabbitState = 1;
      Run(true);
      return;
    }
    IsWoodForm = true;
    ShowWood(true);
    Run(false);
  }

  // Bound to a tap on the wood picture.
  void Click_Wood() {
    if (!QuestOpen()) return;
    ShowWood(false);
    IsWoodForm = false;
    if (!hasObstacle) Run(true);
  }

  void OnTriggerEnter(engine::Collider& other) override {
    const std::string& name = other.entity().name;
    if (name == "Finish") {
      if (!QuestOpen()) return;
      Run(false);
      WinAt(entity());
    } else if (name == "tam chan") {
      hasObstacle = true;
      Run(false);
    } else if (name == "Eagle" && !IsWoodForm && QuestOpen()) {
      if (rabbitAnimator) rabbitAnimator->speed = 0;
      WrongAt(transform().position());
      MarkWin();
      CallAfter("ResetGame", 1.0);
    }
  }

  void OnTriggerExit(engine::Collider& other) override {
    if (other.entity().name != "tam chan") return;
    hasObstacle = false;
    if (!IsWoodForm && rabbitState == 1) Run(true);
  }

 private:
  void Run(bool on) {
    if (rabbitAnimator) rabbitAnimator->SetBool("Run", on);
    speedScale = on ? 1 : 0;
  }
  void ShowWood(bool on) {
    if (rabbit) rabbit->SetActive(!on);
    if (wood) wood->SetActive(on);
  }
  engine::Ref<engine::Animator> rabbitAnimator;
};

// On the eagle, named "Eagle", with a sprite renderer and a trigger collider.
class Quest146Eagle : public engine::Component {
 public:
  static constexpr double kReturnSeconds = 0.5;

  engine::Ref<Quest146Rabbit> rabbit;
  engine::Sprite standSprite, flySprite;
  float flyDownSpeed = 3.5f;  // world units per second at speed scale 1

  bool isHunting = false;
  bool isFlying = false;
  engine::TweenHandle flyTweener;  // the running return to the stand
  engine::Vec3 standPosition{};
  int speedScale = 1;

  void OnStart() override {
    spriteRenderer = entity().Get<engine::SpriteRenderer>();
    standPosition = transform().position();
  }

  // Starts the hunt at speed scale 1.
  void StartHunt() {
    speedScale = 1;
    isHunting = true;
  }

  void OnUpdate() override {
    if (!QuestOpen() || !isHunting || !rabbit) return;
    if (!rabbit->IsWoodForm && !isFlying) {
      isFlying = true;
      SetSprite(flySprite);
    }
    if (isFlying && !flyTweener.IsActive()) ChaseStep();
  }

  void OnTriggerEnter(engine::Collider& other) override {
    if (other.entity().name != "Wood" || flyTweener.IsActive()) return;
    flyTweener = engine::Tween::Move(entity(), standPosition, kReturnSeconds)
                     .Owner(*this)
                     .OnComplete([this] {
                       isFlying = false;
                       ++speedScale;
                       SetSprite(standSprite);
                     });
  }

 private:
  void ChaseStep() {
    const engine::Vec3 at = transform().position();
    const engine::Vec3 target = rabbit->transform().position();
    const engine::Vec2 d = target.xy() - at.xy();
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    const float step =
        flyDownSpeed * static_cast<float>(world().clock.delta) * static_cast<float>(speedScale);
    if (distance <= step) {
      transform().SetPosition({target.x, target.y, at.z});
      return;
    }
    transform().SetPosition({at.x + d.x / distance * step, at.y + d.y / distance * step, at.z});
  }
  void SetSprite(const engine::Sprite& sprite) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
  }
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

// On the tree that holds the gate, with an animator whose gate clip ends in OpenGateDone.
class Quest146Tree : public engine::Component {
 public:
  static inline const std::string kOpenGate = "Quest 146 Tree Open Gate";

  engine::Ref<Quest146Eagle> eagle;
  bool isClickLever = false;

  void OnCreate() override {
    Callable("OpenGateDone", [this] { OpenGateDone(); });
  }
  void OnStart() override { treeAnimator = entity().Get<engine::Animator>(); }

  // Bound to a tap on the lever: opens the gate, the first time only.
  void Click_Lever() {
    if (isClickLever || !QuestOpen()) return;
    isClickLever = true;
    if (treeAnimator) treeAnimator->Play(kOpenGate, 0);
  }

  // The end of the gate's opening clip.
  void OpenGateDone() {
    if (eagle) eagle->StartHunt();
  }

 private:
  engine::Ref<engine::Animator> treeAnimator;
};

namespace {

constexpr float kGroundY = -2.5f;  // world y of the path the bunny runs on
constexpr float kGateX = 0.2f;
constexpr engine::Vec2 kRabbitStart{-2.5f, kGroundY + 0.6f};
constexpr engine::Vec2 kFinishAt{2.3f, kGroundY + 0.7f};
constexpr engine::Vec2 kPerchAt{-2.4f, 2.4f};
constexpr float kGateOpenSeconds = 0.8f;

void AddLandscape(engine::World& world) {
  auto& grass = world.Create({.name = "Grass", .position = {0, kGroundY - 2.0f, 0}});
  grass.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 4.2f}, {.fill = engine::Color::Hex(0xA9DC8A)}),
      .sortingOrder = 0});
  auto& path = world.Create({.name = "Path", .position = {0, kGroundY - 0.05f, 0}});
  path.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({7.4f, 0.5f}, 0.2f, {.fill = engine::Color::Hex(0xE8D3A6)}),
      .sortingOrder = 0});
  for (engine::Vec2 at : {engine::Vec2{-2.6f, -3.9f}, engine::Vec2{-0.4f, -4.3f},
                          engine::Vec2{1.8f, -3.8f}, engine::Vec2{2.9f, -4.5f}})
    AddIdleMotion(AddEmoji(world, "Flower", "🌼", at, 0.5f, 1), {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Cloud", "☁️", {1.5f, 2.3f}, 0.9f, 0),
                {.kind = engine::IdleKind::Bob});
  auto& perch = world.Create({.name = "Perch", .position = {kPerchAt.x, kPerchAt.y - 0.7f, 0}});
  perch.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({1.6f, 0.22f}, 0.1f, {.fill = engine::Color::Hex(0x8A5A33)}),
      .sortingOrder = 1});
}

engine::Animator& AddRunAnimator(engine::Entity& root) {
  engine::Clip run({.length = 0.36f, .loop = true});
  run.Position({{0, {0, 0, 0}}, {0.18f, {0, 0.22f, 0}}, {0.36f, {0, 0, 0}}}, "RabbitPicture");
  engine::Clip idle;
  idle.Position({{0, {0, 0, 0}}}, "RabbitPicture");
  auto& animator = root.Add<engine::Animator>();
  animator.AddState("Idle", idle).AddState("Run", run);
  animator.AddTransition({.from = "Idle", .to = "Run", .when = {{"Run", true}}});
  animator.AddTransition({.from = "Run", .to = "Idle", .when = {{"Run", false}}});
  return animator;
}

Quest146Rabbit& AddRabbit(engine::World& world) {
  auto& root = world.Create({.name = "Quest146Rabbit", .position = engine::Vec3(kRabbitStart)});
  root.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.9f, 0.9f}, .isTrigger = true});
  auto& picture = AddEmoji(world, "RabbitPicture", "🐇", {}, 1.3f, 4);
  picture.transform().SetParent(&root.transform(), false);
  picture.Get<engine::SpriteRenderer>()->flipX = true;
  picture.Add<engine::BoxCollider>();
  AddIdleMotion(picture, {.kind = engine::IdleKind::Breathe});
  auto& log = AddEmoji(world, "Wood", "🪵", {}, 1.1f, 4);
  log.transform().SetParent(&root.transform(), false);
  log.Add<engine::BoxCollider>();
  log.SetActive(false);
  AddGroundShadow(root, {.width = 1.1f, .offset = {0, -0.55f}});
  AddRunAnimator(root);
  auto& quest = root.Add<Quest146Rabbit>();
  quest.rabbit = &picture;
  quest.wood = &log;
  picture.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Rabbit(); });
  log.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Wood(); });
  return quest;
}

// A wooden gate across the path; its closed-gate obstacle "tam chan" blocks the bunny.
engine::Entity& AddGate(engine::World& world, engine::Entity& tree) {
  auto& gate = world.Create(
      {.name = "Gate", .parent = &tree.transform(), .position = {0, kGroundY + 0.65f, 0}});
  gate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='140' viewBox='0 0 60 140'>"
          "<g fill='#C98B55' stroke='#8A5A33' stroke-width='5'>"
          "<rect x='4' y='4' width='52' height='132' rx='8'/></g>"
          "<path d='M8 40 H52 M8 100 H52' stroke='#8A5A33' stroke-width='6'/></svg>",
          {0.6f, 1.4f}),
      .sortingOrder = 5});
  auto& obstacle = world.Create(
      {.name = "tam chan", .parent = &tree.transform(), .position = {-0.6f, kGroundY + 0.6f, 0}});
  obstacle.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.3f, 1.0f}, .isTrigger = true});
  return gate;
}

void AddGateAnimator(engine::Entity& tree) {
  engine::Clip open({.length = kGateOpenSeconds});
  open.Position({{0, {0, kGroundY + 0.65f, 0}}, {kGateOpenSeconds, {0, kGroundY + 2.1f, 0}}},
                "Gate")
      .Active({{0, true}, {kGateOpenSeconds, false}}, "tam chan")
      .Event(kGateOpenSeconds, "OpenGateDone");
  auto& animator = tree.Add<engine::Animator>();
  animator.AddState("Closed", engine::Clip{}).AddState(Quest146Tree::kOpenGate, open);
}

Quest146Tree& AddTree(engine::World& world, Quest146Eagle& eagle) {
  auto& tree = world.Create({.name = "Quest146Tree", .position = {kGateX, 0, 0}});
  auto& crown = AddEmoji(world, "Crown", "🌳", {0, kGroundY + 1.6f}, 3.2f, 1);
  crown.transform().SetParent(&tree.transform(), false);
  AddGate(world, tree);
  AddGateAnimator(tree);
  auto& quest = tree.Add<Quest146Tree>();
  quest.eagle = &eagle;
  auto& lever = world.Create({.name = "Lever", .position = {kGateX + 1.15f, kGroundY + 0.75f, 0}});
  lever.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='120' viewBox='0 0 100 120'>"
          "<path d='M50 96 L80 14' stroke='#6C7689' stroke-width='10' stroke-linecap='round'/>"
          "<circle cx='80' cy='14' r='13' fill='#FF5A5F' stroke='#C0392B' stroke-width='4'/>"
          "<rect x='14' y='88' width='72' height='28' rx='8' fill='#8D99AE' stroke='#6C7689' "
          "stroke-width='4'/></svg>",
          {1.0f, 1.2f}),
      .sortingOrder = 3});
  lever.Add<engine::BoxCollider>();
  lever.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Lever(); });
  return quest;
}

Quest146Eagle& AddEagle(engine::World& world) {
  auto& eagle = AddEmoji(world, "Eagle", "🦅", kPerchAt, 1.2f, 6);
  eagle.Get<engine::SpriteRenderer>()->flipX = true;  // faces the path
  eagle.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.8f, 0.7f}, .isTrigger = true});
  auto& quest = eagle.Add<Quest146Eagle>();
  quest.standSprite = engine::Sprite::Emoji("🦅", 1.2f);
  quest.flySprite = engine::Sprite::Emoji("🦅", 1.6f);
  return quest;
}

void AddFinish(engine::World& world) {
  auto& flag = AddEmoji(world, "Finish", "🏁", kFinishAt, 1.3f, 2);
  flag.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.6f, 1.2f}, .isTrigger = true});
  AddGroundShadow(flag, {.width = 0.8f});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddLandscape(world);
  AddFinish(world);
  auto& eagle = AddEagle(world);
  AddTree(world, eagle);
  eagle.rabbit = &AddRabbit(world);
}

const engine::RegisterScene kScene("scenes/Quest 146", Build);

}  // namespace
}  // namespace game
