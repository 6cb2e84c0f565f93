// Quest 70: a rabbit must run left along the path to its burrow, but a trap lies on the path and
// a fox lurks in the bush, its ears showing. The trap can be dragged aside; the rock thrown at
// the bush scares the fox away. A tap on the rabbit starts its run, which wins at the burrow when
// the way is clear; anything in its way stops it with the wrong marker, and a second later
// everything is back where it started.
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
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the rabbit, beside its animator and a trigger collider.
class Quest70Rabbit : public engine::Component {
 public:
  static constexpr const char* kRunState = "Quest 70 Rabbit Run";
  static constexpr float kScareDistance = 0.5f;  // rock to fox, in x and in y, world units
  static constexpr float kSlack = 1e-4f;         // so that float rounding never decides
  static constexpr float kHomeX = -2.8f;         // world x of the burrow
  static constexpr double kRunSeconds = 2.0;
  static constexpr double kRockFadeSeconds = 0.5;
  static constexpr double kResetDelay = 1.0;  // seconds from a stop to the reset
  static constexpr double kFoxRunSeconds = 0.9;
  static constexpr engine::Vec3 kFoxRunTo{-4.8f, 0.6f, 0};  // world, off the left edge

  engine::Ref<engine::Entity> trap;  // named "Trap", with a SpriteRenderer
  engine::Sprite trapOpen, trapClose;
  engine::Ref<engine::Entity> fox;  // named "Fox", with a SpriteRenderer
  engine::Sprite foxHide, foxShow;
  engine::Ref<engine::Entity> foxRun;  // the fleeing fox, hidden at the start
  engine::Ref<engine::Entity> rock;    // draggable, with a PolygonCollider and a SpriteRenderer

  engine::Ref<engine::Animator> animatorRabbit;
  engine::TweenHandle rabbitMoveTweener;
  int gameState = 0;  // 0 ready, 1 running (or stopped, until the reset)
  engine::Vec3 rabbitStartPosition, trapStartPosition, rockStartPosition;  // world

  void OnCreate() override {
    Callable("ResetGame", [this] { ResetGame(); });
  }

  void OnStart() override {
    animatorRabbit = entity().Get<engine::Animator>();
    SetRunSpeed(0);
    rabbitStartPosition = transform().position();
    if (rock) rockStartPosition = rock->transform().position();
    if (trap) trapStartPosition = trap->transform().position();
    if (foxRun) foxRunStartPosition_ = foxRun->transform().position();
  }

  // Bound to the end of every drag of the rock.
  void OnEndDragRock() {
    if (!rock || !fox || !fox->activeSelf()) return;
    const engine::Vec2 gap = rock->transform().position().xy() - fox->transform().position().xy();
    const float reach = kScareDistance + kSlack;
    if (std::abs(gap.x) > reach || std::abs(gap.y) > reach) return;
    fox->SetActive(false);
    if (foxRun) {
      foxRun->SetActive(true);
      engine::Tween::Move(*foxRun, kFoxRunTo, kFoxRunSeconds).Owner(*this);
    }
    if (auto* c = rock->Get<engine::PolygonCollider>()) c->SetEnabled(false);
    engine::Tween::Fade(*rock, 0, kRockFadeSeconds).Owner(*this);
  }

  // Bound to a tap on the rabbit.
  void Click_Rabbit() {
    if (gameState != 0 || !QuestOpen()) return;
    SetRunSpeed(1);
    gameState = 1;
    rabbitMoveTweener = engine::Tween::MoveX(entity(), kHomeX, kRunSeconds)
                            .OnComplete([this] { WinAt(entity()); })
                            .Owner(*this);
  }

  void OnTriggerEnter(engine::Collider& other) override {
    if (gameState != 1) return;
    rabbitMoveTweener.Kill();
    SetRunSpeed(0);
    engine::Entity& hit = other.entity();
    WrongAt(hit);
    if (hit.name == "Trap") ShowSprite(trap, trapClose);
    if (hit.name == "Fox") ShowSprite(fox, foxShow);
    CallAfter("ResetGame", kResetDelay);
  }

  void ResetGame() {
    gameState = 0;
    if (engine::Animator* a = animatorRabbit.Get()) {
      a->speed = 0;
      a->Play(kRunState);
    }
    transform().SetPosition(rabbitStartPosition);
    if (trap) trap->transform().SetPosition(trapStartPosition);
    if (rock) ResetRock(*rock);
    ShowSprite(trap, trapOpen);
    ShowSprite(fox, foxHide);
    if (fox) fox->SetActive(true);
    if (foxRun) {
      engine::Tween::KillAll(*foxRun);
      foxRun->transform().SetPosition(foxRunStartPosition_);
      foxRun->SetActive(false);
    }
  }

 private:
  void SetRunSpeed(float speed) {
    if (engine::Animator* a = animatorRabbit.Get()) a->speed = speed;
  }
  static void ShowSprite(const engine::Ref<engine::Entity>& target, const engine::Sprite& sprite) {
    if (target)
      if (auto* r = target->Get<engine::SpriteRenderer>()) r->sprite = sprite;
  }
  void ResetRock(engine::Entity& stone) {
    engine::Tween::KillAll(stone);
    stone.transform().SetPosition(rockStartPosition);
    if (auto* c = stone.Get<engine::PolygonCollider>()) c->SetEnabled(true);
    if (auto* r = stone.Get<engine::SpriteRenderer>()) r->color = engine::Color{};
  }

  engine::Vec3 foxRunStartPosition_;
};

namespace {

constexpr float kPathY = -2.6f;
constexpr engine::Vec2 kRabbitAt{2.5f, kPathY + 0.1f};
constexpr engine::Vec2 kTrapAt{0.8f, kPathY - 0.1f};
constexpr engine::Vec2 kFoxAt{-1.1f, kPathY + 0.6f};
constexpr engine::Vec2 kRockAt{1.7f, 0.4f};

// A jaw trap seen from the front: the toothed jaws spread flat, or snapped up and shut.
engine::Sprite TrapPicture(bool open) {
  const char* jaws =
      open ? "<path d='M6 58 L12 40 L18 58 L24 40 L30 58 L36 40 L42 58 M78 58 L84 40 L90 58 "
             "L96 40 L102 58 L108 40 L114 58' stroke='#5C677D' stroke-width='5' fill='#C9D1DC' "
             "stroke-linejoin='round'/>"
           : "<path d='M20 60 Q22 14 60 10 Q98 14 100 60' stroke='#5C677D' stroke-width='7' "
             "fill='none'/><path d='M40 22 L46 40 L52 22 L58 40 L64 22 L70 40 L76 22' "
             "stroke='#5C677D' stroke-width='4' fill='none' stroke-linejoin='round'/>";
  return engine::Sprite::Svg(
      std::string("<svg xmlns='http://www.w3.org/2000/svg' width='120' height='76' "
                  "viewBox='0 0 120 76'>") +
          jaws +
          "<rect x='4' y='56' width='112' height='16' rx='8' fill='#8D99AE' stroke='#5C677D' "
          "stroke-width='4'/><ellipse cx='60' cy='56' rx='14' ry='6' fill='#E63946'/></svg>",
      {1.2f, 0.76f});
}

// Two orange ears and a pair of eyes over the top of the bush: the fox is hiding there.
engine::Sprite FoxPeeking() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='120' viewBox='0 0 120 120'>"
      "<path d='M22 60 L34 14 L54 48 Z M98 60 L86 14 L66 48 Z' fill='#F28C28' stroke='#B85C12' "
      "stroke-width='4' stroke-linejoin='round'/>"
      "<path d='M31 48 L35 28 L45 46 Z M89 48 L85 28 L75 46 Z' fill='#FFE3C2'/>"
      "<ellipse cx='60' cy='66' rx='40' ry='22' fill='#F28C28'/>"
      "<circle cx='45' cy='64' r='6' fill='#2B2D42'/><circle cx='75' cy='64' r='6' "
      "fill='#2B2D42'/></svg>",
      {1.2f, 1.2f});
}

engine::Entity& AddRabbit(engine::World& world) {
  auto& rabbit = world.Create({.name = "Quest70Rabbit", .position = engine::Vec3(kRabbitAt)});
  auto& body = AddEmoji(world, "Body", "🐇", {}, 1.2f, 6);
  body.transform().SetParent(&rabbit.transform(), false);
  AddGroundShadow(body, {.offset = {0, 0.1f}});
  rabbit.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.0f, 0.9f}, .isTrigger = true});
  engine::Clip run({.length = 0.4f, .loop = true});
  run.Position({{0, {0, 0, 0}}, {0.2f, {0, 0.3f, 0}}, {0.4f, {0, 0, 0}}}, "Body")
      .Rotation({{0, {0, 0, 0}}, {0.2f, {0, 0, 10}}, {0.4f, {0, 0, 0}}}, "Body");
  rabbit.Add<engine::Animator>().AddState(Quest70Rabbit::kRunState, run);
  return rabbit;
}

engine::Entity& AddTrap(engine::World& world, const engine::Sprite& open) {
  auto& trap = world.Create({.name = "Trap", .position = engine::Vec3(kTrapAt)});
  trap.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = open, .sortingOrder = 5});
  trap.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.2f, 0.8f}});
  trap.Add<DragDropComponent>();
  AddGroundShadow(trap, {.width = 1.2f});
  return trap;
}

engine::Entity& AddFoxInBush(engine::World& world, const engine::Sprite& peeking) {
  auto& fox = world.Create({.name = "Fox", .position = engine::Vec3(kFoxAt)});
  fox.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = peeking, .sortingOrder = 3});
  fox.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.0f, 1.0f}});
  auto& bush = world.Create({.name = "Bush", .position = {kFoxAt.x, kFoxAt.y - 0.6f, 0}});
  bush.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='170' height='100' "
          "viewBox='0 0 170 100'><path d='M10 96 Q0 52 36 46 Q44 10 84 14 Q124 8 134 46 "
          "Q170 50 160 96 Z' fill='#4F9D4A'/><path d='M40 70 q10 -10 20 0 M100 64 q10 -10 20 0' "
          "stroke='#3E7D3A' stroke-width='6' fill='none'/></svg>",
          {1.7f, 1.0f}),
      .sortingOrder = 4});
  AddIdleMotion(bush, {.kind = engine::IdleKind::Sway});
  return fox;
}

void AddMeadow(engine::World& world) {
  auto& path = world.Create({.name = "Path", .position = {0, kPathY - 0.25f, 0}});
  path.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({7.6f, 0.9f}, 0.45f, {.fill = engine::Color::Hex(0xE6C79C)}),
      .sortingOrder = 0});
  auto& burrow = world.Create({.name = "Burrow", .position = {-3.0f, kPathY - 0.05f, 0}});
  burrow.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({1.3f, 0.7f}, {.fill = engine::Color::Hex(0x5A3E2B),
                                                       .outline = engine::Color::Hex(0x8C6A4F),
                                                       .outlineWidth = 0.1f}),
      .sortingOrder = 1});
  AddEmoji(world, "Carrot", "🥕", {-2.6f, kPathY + 0.75f}, 0.6f, 1);
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {-2.4f, 1.4f}, 1.8f, 0),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Tree", "🌲", {2.6f, 1.9f}, 1.5f, 0),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Flower", "🌼", {0.2f, -4.0f}, 0.5f, 0),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Flower", "🌷", {2.2f, -4.2f}, 0.5f, 0),
                {.kind = engine::IdleKind::Sway});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD8F3C0), .bottom = engine::Color::Hex(0x9BD77E)});
  AddMeadow(world);
  auto& rabbit = AddRabbit(world);
  auto& quest = rabbit.Add<Quest70Rabbit>();
  quest.trapOpen = TrapPicture(true);
  quest.trapClose = TrapPicture(false);
  quest.trap = &AddTrap(world, quest.trapOpen);
  quest.foxHide = FoxPeeking();
  quest.foxShow = engine::Sprite::Emoji("🦊", 1.2f);
  quest.fox = &AddFoxInBush(world, quest.foxHide);
  auto& foxRun = AddEmoji(world, "foxRun", "🦊", kFoxAt, 1.1f, 6);
  foxRun.SetActive(false);
  quest.foxRun = &foxRun;

  auto& rock = AddEmoji(world, "Rock", "🪨", kRockAt, 0.9f, 7);
  rock.Add<engine::PolygonCollider>();
  quest.rock = &rock;
  rock.Add<DragDropComponent>().EndDragEvent().AddListener(quest,
                                                           [&quest] { quest.OnEndDragRock(); });
  rabbit.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Rabbit(); });
}

const engine::RegisterScene kScene("scenes/Quest 70", Build);

}  // namespace
}  // namespace game
