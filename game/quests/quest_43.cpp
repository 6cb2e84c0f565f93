// Quest 43: a thirsty crow sits on a branch above a bottle whose water lies too low for its beak.
// Rocks dropped in raise the water a little, the spoon and the straw are no use, but turning the
// phone upside down pours the water out of the bottle's neck to the crow, which drinks and wins.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the bottle, with a trigger collider and a sprite renderer.
class Quest43Bottle : public engine::Component {
 public:
  static constexpr std::array<const char*, 3> kRockNames{"Rock 1", "Rock 2", "Rock 3"};

  std::vector<engine::Vec3> positionRocks;    // world, one per rock in the order of kRockNames
  std::vector<engine::Sprite> bottleSprites;  // [0] poured out, [k] with k rocks inside
  engine::Ref<engine::Entity> water;          // the poured water, hidden until the pour
  engine::Ref<engine::Entity> spoon;
  engine::Ref<engine::Entity> straw;
  int rockCount = 0;

  void OnStart() override {
    spriteRenderer_ = entity().Get<engine::SpriteRenderer>();
    lastDeviceOrientation_ = Orientation();
    if (spoon) spoonPosition_ = spoon->transform().position();
    if (straw) strawPosition_ = straw->transform().position();
  }

  void OnUpdate() override {
    if (!QuestOpen() || !water || water->activeSelf()) return;
    const engine::DeviceOrientation now = Orientation();
    if (lastDeviceOrientation_ != kUpsideDown && now == kUpsideDown) {
      ShowSprite(0);
      water->SetActive(true);
    }
    lastDeviceOrientation_ = now;
  }

  void OnTriggerEnter(engine::Collider& other) override {
    engine::Entity& rock = other.entity();
    for (int i = 0; i < static_cast<int>(kRockNames.size()); ++i) {
      if (rock.name != kRockNames[i] || i >= static_cast<int>(positionRocks.size())) continue;
      ++rockCount;
      if (auto* drag = rock.Get<DragDropComponent>()) drag->SetEnabled(false);
      rock.transform().SetPosition(positionRocks[i]);
      ShowSprite(rockCount);
    }
  }

  // Bound to the end of a drag of a tool: 0 the spoon, 1 the straw.
  void BackToStartPosition(int index) {
    engine::Entity* tool = index == 0 ? spoon.Get() : index == 1 ? straw.Get() : nullptr;
    if (!tool) return;
    WrongAt(tool->transform().position());
    tool->transform().SetPosition(index == 0 ? spoonPosition_ : strawPosition_);
  }

 private:
  static constexpr engine::DeviceOrientation kUpsideDown =
      engine::DeviceOrientation::PortraitUpsideDown;

  engine::DeviceOrientation Orientation() const {
    return world().Get<engine::Input>().orientation();
  }
  void ShowSprite(int index) {
    if (spriteRenderer_ && index >= 0 && index < static_cast<int>(bottleSprites.size()))
      spriteRenderer_->sprite = bottleSprites[index];
  }

  engine::SpriteRenderer* spriteRenderer_ = nullptr;
  engine::DeviceOrientation lastDeviceOrientation_ = engine::DeviceOrientation::Portrait;
  engine::Vec3 spoonPosition_, strawPosition_;
};

// On the crow, with a trigger collider: the water reaching it is drunk, and the quest is won.
class Quest43Crow : public engine::Component {
 public:
  static constexpr double kDrinkSeconds = 0.5;
  engine::Vec3 positionDone;  // world: the crow's beak

  void OnTriggerEnter(engine::Collider& other) override {
    if (other.entity().name != "Water" || !QuestOpen()) return;
    MarkWin();
    engine::Tween::KillAll(other.entity());
    engine::Tween::Move(other.entity(), positionDone, kDrinkSeconds)
        .OnComplete([this] { WinAt(entity()); })
        .Owner(*this);
  }
};

// On the water: once shown, it streams from the bottle's neck towards the screen's top edge,
// the way it falls with the phone upside down.
class Quest43Water : public engine::Component {
 public:
  static constexpr double kPourSeconds = 0.9;
  float toY = 0;  // world y the stream heads for

  void OnEnable() override { engine::Tween::MoveY(entity(), toY, kPourSeconds).Owner(*this); }
};

namespace {

constexpr engine::Vec2 kBottleAt{0.2f, -2.6f};
constexpr engine::Vec2 kBottleSize{1.6f, 3.0f};
constexpr engine::Vec2 kCrowAt{0.3f, 1.4f};

// The bottle with its water `level` pixels deep (of 170 in the body); 0 is empty.
engine::Sprite BottleWith(int level) {
  const std::string water = level <= 0 ? std::string()
                                       : "<rect x='18' y='" + std::to_string(286 - level) +
                                             "' width='124' height='" + std::to_string(level) +
                                             "' rx='10' fill='#4FA9E8'/>";
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='300' viewBox='0 0 160 300'>"
      "<path d='M60 4 H100 V80 C100 100 150 104 150 130 V276 Q150 294 132 294 H28 Q10 294 10 276"
      " V130 C10 104 60 100 60 80 Z' fill='#E8F7FF' fill-opacity='0.55'/>" +
          water +
          "<path d='M60 4 H100 V80 C100 100 150 104 150 130 V276 Q150 294 132 294 H28 Q10 294 10 "
          "276 V130 C10 104 60 100 60 80 Z' fill='none' stroke='#5E8FA8' stroke-width='6'/>"
          "</svg>",
      kBottleSize);
}

engine::Entity& AddBottle(engine::World& world) {
  auto& bottle = world.Create({.name = "Quest43Bottle", .position = engine::Vec3(kBottleAt)});
  bottle.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = BottleWith(40), .sortingOrder = 3});
  bottle.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.4f, 2.4f}, .isTrigger = true});
  AddGroundShadow(bottle);
  auto& quest = bottle.Add<Quest43Bottle>();
  quest.bottleSprites = {BottleWith(0), BottleWith(65), BottleWith(90), BottleWith(115)};
  const float floor = kBottleAt.y - 1.05f;
  quest.positionRocks = {{kBottleAt.x - 0.35f, floor, 0},
                         {kBottleAt.x + 0.35f, floor, 0},
                         {kBottleAt.x, floor + 0.45f, 0}};
  return bottle;
}

engine::Entity& AddDraggable(engine::World& world, const std::string& name, const char* emoji,
                             engine::Vec2 at, float height) {
  auto& thing = AddEmoji(world, name, emoji, at, height, 6);
  thing.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.0f, 1.0f}});
  thing.Add<DragDropComponent>();
  return thing;
}

void AddCrow(engine::World& world) {
  auto& branch = world.Create({.name = "Branch", .position = {0.6f, 0.55f, 0}, .euler = {0, 0, 4}});
  branch.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({5.0f, 0.3f}, 0.15f, {.fill = engine::Color::Hex(0x7A5234)}),
      .sortingOrder = 1});
  auto& crow = AddEmoji(world, "Quest43Crow", "🐦‍⬛", kCrowAt, 1.6f, 3);
  crow.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  AddIdleMotion(crow, {.kind = engine::IdleKind::Breathe});
  crow.Add<Quest43Crow>().positionDone = {kCrowAt.x - 0.5f, kCrowAt.y - 0.1f, 0};
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF0C8), .bottom = engine::Color::Hex(0xE9C98A)});
  AddCrow(world);
  auto& bottle = AddBottle(world);
  auto& quest = *bottle.Get<Quest43Bottle>();

  auto& water = AddEmoji(world, "Water", "💧", {kBottleAt.x, kBottleAt.y + 1.2f}, 0.9f, 4);
  water.Add<engine::BoxCollider>();
  water.Add<Quest43Water>().toY = kCrowAt.y;
  water.SetActive(false);
  quest.water = &water;

  const std::array<engine::Vec2, 3> rockAt{{{-2.4f, -4.0f}, {-1.4f, -4.1f}, {-2.0f, -3.0f}}};
  for (int i = 0; i < 3; ++i)
    AddGroundShadow(AddDraggable(world, Quest43Bottle::kRockNames[i], "🪨", rockAt[i], 0.7f));
  auto& spoon = AddDraggable(world, "Spoon", "🥄", {2.3f, -3.8f}, 1.1f);
  auto& straw = AddDraggable(world, "Straw", "🥤", {2.3f, -2.4f}, 1.1f);
  quest.spoon = &spoon;
  quest.straw = &straw;
  spoon.Get<DragDropComponent>()->EndDragEvent().AddListener(
      quest, [&quest] { quest.BackToStartPosition(0); });
  straw.Get<DragDropComponent>()->EndDragEvent().AddListener(
      quest, [&quest] { quest.BackToStartPosition(1); });
}

const engine::RegisterScene kScene("scenes/Quest 43", Build);

}  // namespace
}  // namespace game
