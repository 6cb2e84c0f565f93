// Quest 38: a circus lion waits on the ring floor. The first tap sets three rings of fire
// rolling in from the right; every later tap makes the lion leap, and it must be in the air as
// each ring passes, so that it goes through the hole. Once the rings have gone by the quest is
// won; touching a ring stops everything and the act starts again a second later.
#include <array>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/core/game_controller.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/game_popup.hpp"

namespace game {

// On the lion, beside its animator (bool "Jump") and a trigger collider. Each ring carries a
// hole named "Done" between its solid parts.
class Quest38Lion : public engine::Component {
 public:
  static constexpr float kJumpHeight = 2.2f;  // local y of the lion at the top of a leap

  engine::Ref<engine::Entity> fireCircles;  // the rings, started at the origin
  float timeFireCirclesMove = 10;           // seconds for the rings' whole run
  float fireCirclesRange = 30;              // how far left they run, world units
  float timeLionJumpUp = 1, timeLionJumpDown = 1;

  engine::Ref<engine::Animator> lionAnimator;
  engine::Vec3 originPosition;  // local
  bool isJump = false;
  int gameState = 0;  // 0 waiting for the first tap, 1 running, 2 lost
  engine::TweenHandle fireCirclesMove, lionJump;

  void OnCreate() override {
    Callable("Fall", [this] { Fall(); });
    Callable("ResetGame", [this] { ResetGame(); });
  }

  void OnStart() override {
    lionAnimator = entity().Get<engine::Animator>();
    originPosition = transform().localPosition;
  }

  void OnUpdate() override {
    if (GameController::IsWinGame() || GamePopup::IsHavePopupOpen() || gameState == 2) return;
    if (!world().Get<engine::Input>().PointerDown()) return;
    if (gameState == 0) {
      StartRings();
    } else if (!isJump) {
      Jump();
    }
  }

  void Fall() {
    lionJump.Kill();
    lionJump =
        engine::Tween::LocalMoveY(entity(), originPosition.y, timeLionJumpDown).OnComplete([this] {
          isJump = false;
          SetJump(false);
        });
  }

  void OnTriggerExit(engine::Collider& other) override {
    if (other.entity().name != "Done" || gameState != 1) return;
    Cancel("Fall");
    Fall();
  }

  void OnTriggerEnter(engine::Collider& other) override {
    if (other.entity().name == "Done" || gameState != 1) return;
    gameState = 2;
    WrongAt({0, 0, 0});
    fireCirclesMove.Pause();
    lionJump.Pause();
    if (engine::Animator* a = lionAnimator.Get()) a->speed = 0;
    CancelAll();
    CallAfter("ResetGame", 1.0);
  }

  void ResetGame() {
    fireCirclesMove.Kill();
    lionJump.Kill();
    gameState = 0;
    transform().localPosition = originPosition;
    if (engine::Entity* rings = fireCircles.Get()) rings->transform().SetPosition({0, 0, 0});
    isJump = false;
    SetJump(false);
    if (engine::Animator* a = lionAnimator.Get()) a->speed = 1;
  }

 private:
  void StartRings() {
    engine::Entity* rings = fireCircles.Get();
    if (!rings) return;
    gameState = 1;
    fireCirclesMove =
        engine::Tween::MoveX(*rings, -fireCirclesRange, timeFireCirclesMove).OnComplete([] {
          WinAt({0, 0, 0});
        });
  }

  void Jump() {
    isJump = true;
    SetJump(true);
    lionJump = engine::Tween::LocalMoveY(entity(), kJumpHeight, timeLionJumpUp)
                   .Ease(engine::Ease::OutCirc);
    CallAfter("Fall", 1.0);
  }

  void SetJump(bool on) {
    if (engine::Animator* a = lionAnimator.Get()) a->SetBool("Jump", on);
  }
};

namespace {

constexpr float kFloorY = -3.3f;                  // world y of the ring floor
constexpr engine::Vec3 kLionAt{-1.7f, 0.7f, -1};  // local to the floor
// Rings' x at the start, placed so that they reach the lion about 1.4, 3.6 and 5.6 s after the
// first tap, each after the lion has landed from the leap before (the run eases out, so later
// rings come more slowly).
constexpr std::array<float, 3> kRingsX{6.7f, 16.6f, 23.1f};
// The hole is centred where the lion's leap peaks; its solid parts lie below and above.
constexpr float kHoleY = kFloorY + Quest38Lion::kJumpHeight;
constexpr float kHoleHalf = 0.9f;
constexpr float kPostTop = kHoleY - kHoleHalf - 0.05f;

void AddPart(engine::World& world, engine::Entity& ring, const char* name, float y0, float y1) {
  auto& part =
      world.Create({.name = name, .parent = &ring.transform(), .position = {0, (y0 + y1) / 2, 0}});
  part.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.25f, y1 - y0}, .isTrigger = true});
}

void AddRing(engine::World& world, engine::Entity& rings, int index, float x) {
  auto& ring = world.Create({.name = "Ring" + std::to_string(index + 1),
                             .parent = &rings.transform(),
                             .position = {x, 0, 0}});
  auto& pole = world.Create(
      {.name = "Pole", .parent = &ring.transform(), .position = {0, (kFloorY + kPostTop) / 2, 0}});
  pole.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.18f, kPostTop - kFloorY}, 0.06f,
                                            {.fill = engine::Color::Hex(0x6D597A)}),
      .sortingOrder = 2});
  auto& hoop =
      world.Create({.name = "Hoop", .parent = &ring.transform(), .position = {0, kHoleY, 0}});
  hoop.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({0.8f, 2 * kHoleHalf + 0.3f},
                                        {.fill = engine::Color::Hex(0xFFFFFF, 0),
                                         .outline = engine::Color::Hex(0xF77F00),
                                         .outlineWidth = 0.16f}),
      .sortingOrder = 6});
  for (float dy : {kHoleHalf + 0.25f, 0.0f, -kHoleHalf - 0.1f}) {
    auto& flame = AddEmoji(world, "Flame", "🔥", {0, kHoleY + dy}, 0.5f, 7);
    flame.transform().SetParent(&ring.transform(), false);
    flame.transform().localPosition = {dy == 0 ? 0.38f : 0.0f, kHoleY + dy, 0};
  }
  AddPart(world, ring, "Post", kFloorY, kPostTop);
  AddPart(world, ring, "Done", kHoleY - kHoleHalf, kHoleY + kHoleHalf);
  AddPart(world, ring, "Top", kHoleY + kHoleHalf + 0.05f, kHoleY + kHoleHalf + 0.45f);
}

engine::Animator& AddLionAnimator(engine::Entity& lion) {
  engine::Clip run({.length = 0.6f, .loop = true});
  run.Rotation({{0, {0, 0, -4}}, {0.3f, {0, 0, 4}}, {0.6f, {0, 0, -4}}}, "Face");
  engine::Clip leap({.length = 0.2f});
  leap.Rotation({{0, {0, 0, 0}}, {0.2f, {0, 0, 18}}}, "Face");
  auto& animator = lion.Add<engine::Animator>();
  animator.AddState("Run", run).AddState("Jump", leap);
  animator.AddTransition({.from = "Run", .to = "Jump", .when = {{"Jump", true}}});
  animator.AddTransition({.from = "Jump", .to = "Run", .when = {{"Jump", false}}});
  return animator;
}

void AddRingFloor(engine::World& world) {
  auto& floor = world.Create({.name = "Arena", .position = {0, kFloorY - 0.55f, 3}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({9.0f, 1.6f}, {.fill = engine::Color::Hex(0xE63946),
                                                       .outline = engine::Color::Hex(0xFFD166),
                                                       .outlineWidth = 0.12f}),
      .sortingOrder = 0});
  AddEmoji(world, "Tent", "🎪", {-2.4f, 1.9f}, 1.2f, 0);
  AddEmoji(world, "Stars", "✨", {2.4f, 2.2f}, 0.8f, 0);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFE8D6), .bottom = engine::Color::Hex(0xF4A9A0)});
  AddRingFloor(world);
  auto& floor = world.Create({.name = "Floor", .position = {0, kFloorY, 0}});
  auto& lion =
      world.Create({.name = "Quest38Lion", .parent = &floor.transform(), .position = kLionAt});
  auto& face = AddEmoji(world, "Face", "🦁", {}, 1.2f, 5);
  face.transform().SetParent(&lion.transform(), false);
  AddIdleMotion(face, {.kind = engine::IdleKind::Breathe});
  lion.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.0f, 1.0f}, .isTrigger = true});
  AddLionAnimator(lion);
  auto& rings = world.Create("fireCircles");
  for (int i = 0; i < static_cast<int>(kRingsX.size()); ++i) AddRing(world, rings, i, kRingsX[i]);
  lion.Add<Quest38Lion>().fireCircles = &rings;
}

const engine::RegisterScene kScene("scenes/Quest 38", Build);

}  // namespace
}  // namespace game
