// Quest 88: a rabbit on a road that ends at the screen's left edge; its burrow lies beyond it,
// in the field that a small second view at the top left shows. Each tap makes the rabbit hop one
// unit to the left; once it has hopped more than 1.2 units past the left edge it is home and the
// level is won.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/game_popup.hpp"

namespace game {

// On the rabbit, whose jump animator is disabled until the first hop.
class Quest88Controller : public engine::Component {
 public:
  static constexpr float kHop = 1;             // units to the left per tap
  static constexpr double kHopSeconds = 0.3;   // the move of one hop
  static constexpr float kPastTheEdge = 1.2f;  // units beyond the left edge that count as home

  engine::Ref<engine::Camera> cameraLeft;    // shows the strip left of the screen
  engine::Ref<engine::SpriteRenderer> road;  // drawn with an adjustable size
  bool isRabbitJumping = false;
  float cameraWidth = 7.2f;  // the main camera's full visible width, in units

  void OnCreate() override {
    Callable("AnimationJumpDone", [this] { AnimationJumpDone(); });
  }

  void OnStart() override {
    rabbitAnimator = entity().Get<engine::Animator>();
    engine::Camera* main = engine::Camera::Main(world());
    if (!main) return;
    cameraWidth = 2 * main->halfWidth();
    engine::Vec3 eye = main->transform().position();
    if (engine::Camera* left = cameraLeft.Get()) {
      left->halfHeight = main->halfHeight;
      left->transform().SetPosition({-cameraWidth, eye.y, eye.z});
    }
    if (engine::SpriteRenderer* r = road.Get()) r->SetSize({cameraWidth, r->size().y});
  }

  void OnUpdate() override {
    if (done) return;
    if (GamePopup::IsHavePopupOpen()) {
      ShowCameraLeft(false);
      return;
    }
    if (!QuestOpen() || isRabbitJumping) return;
    ShowCameraLeft(true);
    if (world().Get<engine::Input>().PointerDown()) Hop();
    engine::Vec3 at = entity().transform().position();
    if (at.x < -cameraWidth / 2 - kPastTheEdge) {
      done = true;
      WinAt(at + engine::Vec3{0, 0.5f, 0});
    }
  }

  // Called by the jump clip at its end.
  void AnimationJumpDone() { isRabbitJumping = false; }

 private:
  void Hop() {
    isRabbitJumping = true;
    if (engine::Animator* a = rabbitAnimator.Get()) {
      a->SetEnabled(true);
      a->Play(a->currentState().empty() ? "Jump" : a->currentState(), 0);
    }
    float x = entity().transform().position().x;
    engine::Tween::MoveX(entity(), x - kHop, kHopSeconds).Owner(*this);
  }
  void ShowCameraLeft(bool on) {
    if (engine::Camera* left = cameraLeft.Get()) left->entity().SetActive(on);
  }

  engine::Ref<engine::Animator> rabbitAnimator;
  bool done = false;  // the per-frame work ends with the win
};

namespace {

constexpr float kGroundY = -3.0f;
constexpr engine::Vec2 kRabbitAt{2.0f, kGroundY + 0.6f};
// The second view: a frame at the top left of the play area with the screen's proportions, so
// that it shows the strip left of the screen unsqueezed (fractions of the screen, bottom-left
// origin).
constexpr engine::Viewport kInset{.x = 0.03f, .y = 0.41f, .w = 0.31f, .h = 0.31f};

const engine::Color kSky = engine::Color::Hex(0xE6F4FF);
const engine::Color kGrass = engine::Color::Hex(0x9BD77E);

void AddGround(engine::World& world, float x, float width, const char* name) {
  auto& grass = world.Create({.name = name, .position = {x, kGroundY - 1.9f, 0}});
  grass.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({width, 4.2f}, {.fill = kGrass}), .sortingOrder = 0});
}

engine::SpriteRenderer& AddRoad(engine::World& world) {
  auto& road = world.Create({.name = "road", .position = {0, kGroundY - 0.1f, 0}});
  return road.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({1, 0.5f}, 0.1f, {.fill = engine::Color::Hex(0xD9C3A0)}),
      .sortingOrder = 1,
      .size = {7.2f, 0.5f}});
}

// The field left of the screen, seen only through the second view.
void AddHome(engine::World& world) {
  AddGround(world, -7.2f, 7.4f, "Field");
  AddEmoji(world, "Home", "🏡", {-6.6f, kGroundY + 1.3f}, 3.0f, 2);
  AddEmoji(world, "Carrot", "🥕", {-8.6f, kGroundY + 0.4f}, 1.2f, 2);
  AddIdleMotion(AddEmoji(world, "Flower", "🌼", {-4.6f, kGroundY + 0.3f}, 0.9f, 2),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {-9.6f, kGroundY + 1.6f}, 3.0f, 1),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Cloud", "☁️", {-7.6f, 3.8f}, 1.6f, 1);
}

// The second camera and the frame drawn around it in the main view.
engine::Camera& AddInset(engine::World& world) {
  auto& left = world.Create({.name = "cameraLeft", .position = {-7.2f, 0, -10}});
  auto& camera = left.Add<engine::Camera>(
      engine::CameraSettings{.viewport = kInset, .depth = 1, .background = kSky});
  // The frame in main-view units: the viewport's rectangle plus a border.
  float w = kInset.w * 7.2f, h = kInset.h * 12.8f;
  engine::Vec2 centre{-3.6f + (kInset.x + kInset.w / 2) * 7.2f,
                      -6.4f + (kInset.y + kInset.h / 2) * 12.8f};
  auto& frame = world.Create({.name = "InsetFrame", .position = engine::Vec3(centre)});
  frame.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({w + 0.16f, h + 0.16f}, 0.12f,
                                            {.fill = engine::Color::Hex(0x2B2D42)}),
      .sortingOrder = 5});
  AddEmoji(world, "Arrow", "⬅️", centre + engine::Vec2{w / 2 + 0.55f, 0}, 0.7f, 5);
  return camera;
}

engine::Animator& AddJump(engine::Entity& rabbit) {
  engine::Clip jump({.length = static_cast<float>(Quest88Controller::kHopSeconds)});
  jump.Position({{0, {0, 0, 0}}, {0.15f, {0, 0.45f, 0}}, {0.3f, {0, 0, 0}}}, "Body")
      .Event(0.3f, "AnimationJumpDone");
  auto& animator = rabbit.Add<engine::Animator>();
  animator.AddState("Jump", jump);
  animator.SetEnabled(false);
  return animator;
}

void Build(engine::World& world) {
  AddSceneCamera(world, {.top = kSky, .bottom = engine::Color::Hex(0xC9E7C2)});
  AddGround(world, 0, 7.4f, "Meadow");
  auto& road = AddRoad(world);
  AddHome(world);
  AddIdleMotion(AddEmoji(world, "Bush", "🌳", {2.4f, kGroundY + 1.4f}, 2.2f, 1),
                {.kind = engine::IdleKind::Sway});
  auto& rabbit = world.Create({.name = "Quest88Controller", .position = engine::Vec3(kRabbitAt)});
  auto& body = AddEmoji(world, "Body", "🐇", {}, 1.4f, 4);
  body.transform().SetParent(&rabbit.transform(), false);
  AddGroundShadow(body);
  AddIdleMotion(body, {.kind = engine::IdleKind::Breathe});
  AddJump(rabbit);
  auto& quest = rabbit.Add<Quest88Controller>();
  quest.road = &road;
  quest.cameraLeft = &AddInset(world);
}

const engine::RegisterScene kScene("scenes/Quest 88", Build);

}  // namespace
}  // namespace game
