// Quest 151, the last level: a box full of marbles stands on a shelf. Turning the phone on its
// side pours the marbles out, but only while a finger holds the box: turned without a hold, the
// box slides off the shelf and out of sight, the wrong marker shows and the box comes back.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the box, whose collider takes the finger that holds it.
class Quest151Box : public engine::Component {
 public:
  static constexpr double kSlideSeconds = 0.5;
  static constexpr float kPourRise = 2;  // world units the marbles rise as they pour out
  static constexpr double kPourSeconds = 0.5;
  static constexpr double kResetAfterSeconds = 1;

  engine::Ref<engine::Entity> marbles;
  engine::Ref<engine::Entity> marblesInBox;  // the heap seen over the box's edge until it pours
  engine::Vec3 marblesPositionLeft{}, marblesPositionRight{};  // world
  float cameraWidth = 0;  // world units from the centre at which the box is out of sight
  bool isTouch = false;
  int gameState = 1;  // 1 ready, 0 while a turn is being answered

  void OnStart() override {
    lastDeviceOrientation = Orientation();
    const engine::Camera* camera = engine::Camera::Main(world());
    cameraWidth = (camera ? camera->halfWidth() : 3.6f) + 2;
    gameState = 1;
    Callable("ResetGame", [this] { ResetGame(); });
  }

  void OnPointerDown(const engine::PointerEvent&) override {
    if (gameState != 1) return;
    isTouch = true;
    if (QuestOpen()) ShakeWrong(entity());  // the marbles rattle under the finger
  }
  void OnPointerUp(const engine::PointerEvent&) override {
    if (gameState == 1) isTouch = false;
  }

  void OnUpdate() override {
    if (!QuestOpen()) return;
    const engine::DeviceOrientation now = Orientation();
    if (now != lastDeviceOrientation) {
      if (now == engine::DeviceOrientation::LandscapeLeft)
        AnswerTurn(marblesPositionLeft, -1);
      else if (now == engine::DeviceOrientation::LandscapeRight)
        AnswerTurn(marblesPositionRight, 1);
    }
    lastDeviceOrientation = now;
  }

  void ResetGame() {
    gameState = 1;
    engine::Tween::KillAll(entity());
    transform().SetPosition({0, 0, 0});
  }

 private:
  engine::DeviceOrientation Orientation() const {
    return world().Get<engine::Input>().orientation();
  }

  // `side` is -1 for a turn to the left, +1 to the right.
  void AnswerTurn(engine::Vec3 pourFrom, float side) {
    gameState = 0;
    if (isTouch) {
      Pour(pourFrom);
      return;
    }
    engine::Tween::MoveX(entity(), side * cameraWidth, kSlideSeconds)
        .OnComplete([this] {
          WrongAt(engine::Vec3{0, 0, 0});
          CallAfter("ResetGame", kResetAfterSeconds);
        })
        .Owner(*this);
  }

  void Pour(engine::Vec3 from) {
    MarkWin();
    if (marblesInBox) marblesInBox->SetActive(false);
    if (!marbles) return WinAt(engine::Vec3{0, 0, 0});
    marbles->SetActive(true);
    marbles->transform().SetPosition(from);
    engine::Tween::MoveY(*marbles, from.y + kPourRise, kPourSeconds)
        .OnComplete([this] {
          if (marbles) WinAt(marbles->transform().position());
        })
        .Owner(*this);
  }

  engine::DeviceOrientation lastDeviceOrientation = engine::DeviceOrientation::Portrait;
};

namespace {

constexpr float kShelfY = -1.0f;  // world y of the shelf's top, just under the box
constexpr engine::Vec2 kBoxSize{2.4f, 1.9f};

// A cardboard box, open at the top.
engine::Sprite BoxPicture() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='190' viewBox='0 0 240 190'>"
      "<path d='M10 40 H230 V178 Q230 186 222 186 H18 Q10 186 10 178 Z' fill='#D9A066' "
      "stroke='#A9733E' stroke-width='8'/>"
      "<path d='M10 40 L-2 8 M230 40 L242 8' stroke='#A9733E' stroke-width='8'/>"
      "<rect x='96' y='40' width='48' height='146' fill='#C48A50'/></svg>",
      kBoxSize);
}

// The poured marbles: a heap of five in the palette's colours.
engine::Sprite MarblesPicture() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='150' height='90' viewBox='0 0 150 90'>"
      "<circle cx='30' cy='62' r='24' fill='#4FA9E8'/><circle cx='76' cy='64' r='24' "
      "fill='#FF5A5F'/><circle cx='122' cy='62' r='24' fill='#2EC4B6'/>"
      "<circle cx='53' cy='26' r='22' fill='#F4C95D'/><circle cx='99' cy='26' r='22' "
      "fill='#9B6FD1'/></svg>",
      {1.5f, 0.9f});
}

void AddRoom(engine::World& world) {
  AddSprite(world, "Shelf", {0, kShelfY - 0.15f},
            engine::Sprite::RoundedRect({5.6f, 0.3f}, 0.1f,
                                        {.fill = engine::Color::Hex(0xB7824F),
                                         .outline = engine::Color::Hex(0x8C5F36),
                                         .outlineWidth = 0.05f}),
            0);
  for (float x : {-2.3f, 2.3f})
    AddSprite(world, "Bracket", {x, kShelfY - 0.6f},
              engine::Sprite::Rect({0.2f, 0.6f}, {.fill = engine::Color::Hex(0x8C5F36)}), 0);
  AddEmoji(world, "Plant", "🪴", {2.3f, -3.9f}, 1.2f, 1);
  AddEmoji(world, "Frame", "🖼️", {-1.8f, 1.9f}, 1.0f, 0);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddRoom(world);

  // The box's origin is the centre of the view; its picture stands on the shelf.
  auto& box = world.Create("Quest151Box");
  AddGroundShadow(AddSprite(world, "BoxPicture", {0, kShelfY + kBoxSize.y / 2}, BoxPicture(), 3,
                            &box.transform()));
  box.Add<engine::BoxCollider>(engine::BoxColliderSettings{
      .size = {kBoxSize.x, kBoxSize.y + 0.2f}, .offset = {0, kShelfY + kBoxSize.y / 2}});
  auto& quest = box.Add<Quest151Box>();
  quest.marblesInBox = &AddSprite(world, "MarblesInBox", {0, kShelfY + kBoxSize.y - 0.2f},
                                  MarblesPicture(), 2, &box.transform());

  auto& marbles = AddSprite(world, "marbles", {0, kShelfY}, MarblesPicture(), 6);
  marbles.SetActive(false);
  quest.marbles = &marbles;
  quest.marblesPositionLeft = {-1.9f, kShelfY - 0.6f, 0};
  quest.marblesPositionRight = {1.9f, kShelfY - 0.6f, 0};
}

const engine::RegisterScene kScene("scenes/Quest 151", Build);

}  // namespace
}  // namespace game
