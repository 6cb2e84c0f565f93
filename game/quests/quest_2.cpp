// Quest 2: a cold evening by a pile of firewood and two flint stones. Knocking the stones
// together on the wood lights the fire: the first rock must touch "Rock 2" while both are over
// the wood ("Winner Point"). Both rocks can be dragged.
#include <string>
#include <utility>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the first rock, which has a trigger collider. The flags say what it overlaps now.
class Quest2Rock1 : public engine::Component {
 public:
  // Matched against entity names. AddWinnerPoint spells this name out again, so the two must
  // change together, while Build names the second rock through kRock2.
  static constexpr const char* kWinnerPoint = "Winner Point";
  static constexpr const char* kRock2 = "Rock 2";

  bool IsInWinnerArea() const { return isInWinnerArea_; }
  bool IsNearRock2() const { return isNearRock2_; }

  // The two overlaps are tracked separately, so they may begin in either order. Colliders with
  // other names change nothing.
  void OnTriggerEnter(engine::Collider& other) override {
    const std::string& name = other.entity().name;
    if (name == kWinnerPoint) isInWinnerArea_ = true;
    if (name == kRock2) isNearRock2_ = true;
  }
  // Clearing the flag here means a past touch does not count: a rock dragged off the wood has to
  // come back. A plain bool is enough while one object carries each name.
  void OnTriggerExit(engine::Collider& other) override {
    const std::string& name = other.entity().name;
    if (name == kWinnerPoint) isInWinnerArea_ = false;
    if (name == kRock2) isNearRock2_ = false;
  }

 private:
  bool isInWinnerArea_ = false;
  bool isNearRock2_ = false;
};

// Polls the first rock's two flags and lights the fire when both are set in the same update. Only
// that rock is tested against the wood; the second one counts through its contact with the first.
class Quest2Controller : public engine::Component {
 public:
  engine::Ref<engine::Entity> fire;  // shown once the fire is lit
  engine::Ref<Quest2Rock1> stone1;
  engine::Ref<engine::Entity> stone2;

  // Build leaves the fire active, so it is hidden here until the rocks meet.
  void OnStart() override {
    if (engine::Entity* f = fire.Get()) f->SetActive(false);
  }

  // Victory is declared once: the rocks are hidden and the check is closed for good.
  void OnUpdate() override {
    Quest2Rock1* rock = stone1.Get();
    if (isLit_ || !rock || !rock->IsInWinnerArea() || !rock->IsNearRock2()) return;
    // Tested before the latch is set, so a quest that is not open leaves the fire unlit and the
    // check is made again on the next update.
    if (!QuestOpen()) return;
    // Set before the rocks are hidden, so later updates stop at the first check whatever the
    // rock's flags then say.
    isLit_ = true;
    if (engine::Entity* f = fire.Get()) f->SetActive(true);
    rock->entity().SetActive(false);
    if (engine::Entity* s = stone2.Get()) s->SetActive(false);
    WinAfter(1.0f);
  }

  bool isLit() const { return isLit_; }

 private:
  bool isLit_ = false;
};

namespace {

constexpr engine::Vec2 kWoodAt{0.2f, -0.6f};
// Both rocks start at y = -3.2 and the wood lies at y = -0.6, so the start and the goal are within
// these limits.
const DragDropSettings kRockLimits{.minMaxX = {-3.0f, 3.0f}, .minMaxY = {-kUnlimited, 3.2f}};

engine::Entity& AddWinnerPoint(engine::World& world) {
  auto& point = world.Create({.name = "Winner Point", .position = engine::Vec3(kWoodAt)});
  point.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::Ellipse({2.8f, 1.3f}, {.fill = engine::Color::Hex(0x5B4632, 0.35f)}),
      .sortingOrder = 1});
  // The offset lifts the area over the logs: in world units it covers x from -1.0 to 1.4 and y
  // from -1.1 to 0.3.
  point.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {2.4f, 1.4f}, .offset = {0, 0.2f}, .isTrigger = true});
  auto& logA = AddEmoji(world, "Firewood", "🪵", {0, 0.05f}, 1.1f, 2);
  // The log's position is an offset from the wood, so both logs follow kWoodAt. Their leans of 70
  // and -70 degrees make them cross.
  logA.transform().SetParent(&point.transform(), false);
  logA.transform().localEuler = {0, 0, 70};
  auto& logB = AddEmoji(world, "Firewood", "🪵", {0, 0.3f}, 1.1f, 2);
  logB.transform().SetParent(&point.transform(), false);
  logB.transform().localEuler = {0, 0, -70};
  return point;
}

// Only the first rock is built as a trigger, since it carries the component that listens for
// overlaps. Order 6 draws the rocks over the logs at 2 and under the fire at 8.
engine::Entity& AddRock(engine::World& world, const std::string& name, engine::Vec2 at,
                        bool trigger) {
  auto& rock = AddEmoji(world, name, "🪨", at, 1.15f, 6);
  AddGroundShadow(rock);
  rock.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = trigger});
  rock.Add<DragDropComponent>(kRockLimits);
  return rock;
}

void AddCamp(engine::World& world) {
  AddEmoji(world, "Moon", "🌙", {2.5f, 2.5f}, 0.9f, 1);
  AddEmoji(world, "Star", "✨", {-0.9f, 2.6f}, 0.5f, 1);
  AddGroundShadow(AddEmoji(world, "Tent", "⛺", {-2.2f, 1.4f}, 1.8f, 1));
  auto& camper = AddEmoji(world, "Camper", "🥶", {2.2f, 0.9f}, 1.3f, 2);
  AddIdleMotion(camper, {.kind = engine::IdleKind::Breathe, .amount = 0.05f, .period = 1.6f});
  AddIdleMotion(camper, {.kind = engine::IdleKind::Blink});
  AddGroundShadow(camper);
  // The first element spells out std::pair so that the list's element type can be deduced; the
  // second can then be bare braces.
  for (auto [at, height] : {std::pair{engine::Vec2{2.9f, -1.9f}, 1.6f}, {{-3.0f, -0.4f}, 1.4f}}) {
    auto& tree = AddEmoji(world, "Tree", "🌲", at, height, 1);
    AddIdleMotion(tree, {.kind = engine::IdleKind::Sway, .amount = 2});
    AddGroundShadow(tree);
  }
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0x4A5C8E), .bottom = engine::Color::Hex(0xB9C98F)});
  AddCamp(world);
  AddWinnerPoint(world);
  auto& fire = AddEmoji(world, "fire", "🔥", kWoodAt + engine::Vec2{0, 0.75f}, 2.0f, 8);
  AddIdleMotion(fire, {.kind = engine::IdleKind::Breathe, .amount = 0.08f, .period = 0.9f});

  auto& rock1 = AddRock(world, "Quest2Rock1", {-1.9f, -3.2f}, true);
  auto& rock2 = AddRock(world, Quest2Rock1::kRock2, {1.9f, -3.2f}, false);
  auto& stone1 = rock1.Add<Quest2Rock1>();

  // The controller has an entity of its own, so hiding the rocks does not switch it off as well.
  auto& quest = world.Create("Quest2Controller").Add<Quest2Controller>();
  quest.fire = &fire;
  quest.stone1 = &stone1;
  quest.stone2 = &rock2;
}

const engine::RegisterScene kScene("scenes/Quest 2", Build);

}  // namespace
}  // namespace game
