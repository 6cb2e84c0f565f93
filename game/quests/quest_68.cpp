// Quest 68: a wooden board stands in front of a stop sign, firmly planted: tapping it only makes
// it shiver. Laying the phone face down knocks the board flat, and a tap on the stop sign behind
// it wins. A phone that is already face down when the level starts topples nothing until it is
// lifted and laid down again.
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Quest68Controller : public engine::Component {
 public:
  engine::Ref<engine::Entity> boardStand;   // in front of the sign, catching its taps
  engine::Ref<engine::Entity> boardFallen;  // lying on the ground, hidden at the start

  void OnStart() override {
    ShowStanding(true);
    lastDeviceOrientation = Orientation();
  }

  void OnUpdate() override {
    if (!QuestOpen()) return;
    const engine::DeviceOrientation now = Orientation();
    if (lastDeviceOrientation != kFaceDown && now == kFaceDown) ShowStanding(false);
    lastDeviceOrientation = now;
  }

  // Bound to a tap on the stop sign.
  void Click_Stop(engine::Entity& stop) { WinAt(stop); }

  engine::DeviceOrientation lastDeviceOrientation = engine::DeviceOrientation::Portrait;

 private:
  static constexpr engine::DeviceOrientation kFaceDown = engine::DeviceOrientation::FaceDown;

  engine::DeviceOrientation Orientation() const {
    return world().Get<engine::Input>().orientation();
  }
  void ShowStanding(bool standing) {
    if (boardStand) boardStand->SetActive(standing);
    if (boardFallen) boardFallen->SetActive(!standing);
  }
};

namespace {

constexpr float kGroundY = -3.4f;  // world y where the sign and the board stand
constexpr engine::Vec2 kSignAt{0.0f, -0.7f};
constexpr engine::Vec2 kBoardSize{3.4f, 2.6f};

// Planks of a fence board on two stakes, kBoardSize wide and high plus the stakes below.
engine::Sprite BoardPicture() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='340' height='360' viewBox='0 0 340 360'>"
      "<rect x='60' y='200' width='26' height='160' rx='6' fill='#7A5234'/>"
      "<rect x='254' y='200' width='26' height='160' rx='6' fill='#7A5234'/>"
      "<rect x='6' y='6' width='328' height='248' rx='18' fill='#C98B55' stroke='#8A5A33' "
      "stroke-width='10'/>"
      "<path d='M12 88 H328 M12 170 H328' stroke='#8A5A33' stroke-width='7'/>"
      "<circle cx='40' cy='46' r='7' fill='#6B4226'/><circle cx='300' cy='46' r='7' "
      "fill='#6B4226'/><circle cx='40' cy='212' r='7' fill='#6B4226'/>"
      "<circle cx='300' cy='212' r='7' fill='#6B4226'/></svg>",
      {kBoardSize.x, 3.6f});
}

// The same board lying flat on the ground, seen from the front.
engine::Sprite FallenBoardPicture() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='380' height='80' viewBox='0 0 380 80'>"
      "<path d='M40 8 H340 L374 72 H6 Z' fill='#C98B55' stroke='#8A5A33' stroke-width='8' "
      "stroke-linejoin='round'/>"
      "<path d='M30 30 H350 M18 52 H362' stroke='#8A5A33' stroke-width='5'/></svg>",
      {3.8f, 0.8f});
}

engine::Entity& AddSign(engine::World& world) {
  auto& pole =
      world.Create({.name = "Pole", .position = {kSignAt.x, (kSignAt.y + kGroundY) / 2, 0}});
  pole.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.16f, kSignAt.y - kGroundY}, 0.05f,
                                            {.fill = engine::Color::Hex(0x8D99AE)}),
      .sortingOrder = 1});
  auto& stop = AddEmoji(world, "Stop", "🛑", kSignAt, 1.5f, 2);
  stop.Add<engine::BoxCollider>();
  auto& word = world.Create({.name = "Word", .parent = &stop.transform()});
  word.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = "STOP", .size = 40, .color = engine::Color::Hex(0xFFFFFF), .sortingOrder = 3});
  return stop;
}

engine::Entity& AddStandingBoard(engine::World& world) {
  auto& board = world.Create({.name = "boardStand", .position = {0, kGroundY + 1.8f, 0}});
  board.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = BoardPicture(), .sortingOrder = 4});
  board.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = kBoardSize, .offset = {0, 0.5f}});
  AddGroundShadow(board, {.width = 3.4f});
  board.Add<ClickComponent>().ClickEvent().AddListener(board, [&board] { ShakeWrong(board); });
  return board;
}

engine::Entity& AddFallenBoard(engine::World& world) {
  auto& board = world.Create({.name = "boardFallen", .position = {0, kGroundY - 0.3f, 0}});
  board.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = FallenBoardPicture(), .sortingOrder = 3});
  board.SetActive(false);
  return board;
}

void AddStreet(engine::World& world) {
  auto& lawn = world.Create({.name = "Lawn", .position = {0, -4.9f, 5}});
  lawn.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 3.2f}, {.fill = engine::Color::Hex(0xB7E08F)}),
      .sortingOrder = 0});
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {-2.6f, -2.6f}, 1.9f, 1),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Bush", "🌳", {2.7f, -2.9f}, 1.3f, 1),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Cloud", "☁️", {-1.9f, 2.2f}, 0.9f, 0),
                {.kind = engine::IdleKind::Bob});
  AddIdleMotion(AddEmoji(world, "Cloud", "☁️", {2.2f, 1.6f}, 0.7f, 0),
                {.kind = engine::IdleKind::Bob});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddStreet(world);
  auto& quest = world.Create("Quest68Controller").Add<Quest68Controller>();
  auto& stop = AddSign(world);
  quest.boardStand = &AddStandingBoard(world);
  quest.boardFallen = &AddFallenBoard(world);
  stop.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                      [&quest, &stop] { quest.Click_Stop(stop); });
}

const engine::RegisterScene kScene("scenes/Quest 68", Build);

}  // namespace
}  // namespace game
