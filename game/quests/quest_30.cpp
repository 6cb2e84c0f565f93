// Quest 30: three little ones (a chick, a caterpillar, a seedling) wait on the right, three
// grown-ups (a hen, a butterfly, a tree) on the left. The player drags each little one onto what
// it grows into; once all three sit on their grown-ups at the same moment, every pair glides into
// a tidy row and the level is won.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/motions.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/ground_shadow.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On each draggable little one, which also carries a trigger collider.
class Quest30Item : public engine::Component {
 public:
  engine::Ref<engine::Entity> successItem;  // the partner; any object of that name counts
  engine::Vec3 successPosition{};           // world units: where this item ends
  engine::Vec3 successItemPosition{};       // world units: where the partner ends
  // True while this item overlaps an object bearing the partner's name.
  bool IsRightItem() const { return isRightItem_; }

  void OnTriggerEnter(engine::Collider& other) override {
    if (IsPartner(other)) isRightItem_ = true;
  }
  void OnTriggerExit(engine::Collider& other) override {
    if (IsPartner(other)) isRightItem_ = false;
  }

 private:
  bool IsPartner(const engine::Collider& other) const {
    return successItem && other.entity().name == successItem->name;
  }
  bool isRightItem_ = false;
};

// Watches the items every frame; when all of them sit on their partners it freezes the level and
// plays the finishing moves, then wins at the origin.
class Quest30Controller : public engine::Component {
 public:
  static constexpr double kFinishSeconds = 1.0;
  // Finishing moves still running, shared by the class.
  static inline int ItemMoving = 0;

  std::vector<engine::Ref<Quest30Item>> quest30Items;

  void OnUpdate() override {
    if (!QuestOpen() || quest30Items.empty()) return;
    for (const auto& item : quest30Items)
      if (!item || !item->IsRightItem()) return;
    MarkWin();
    ItemMoving = static_cast<int>(quest30Items.size());
    for (const auto& item : quest30Items) Finish(*item);
  }

 private:
  void Finish(Quest30Item& item) {
    engine::Tween::Move(item.entity(), item.successPosition, kFinishSeconds).Owner(*this);
    engine::Entity* partner = item.successItem.Get();
    if (!partner) {
      PartnerArrived();
      return;
    }
    engine::Tween::Move(*partner, item.successItemPosition, kFinishSeconds)
        .Owner(*this)
        .OnComplete([this] { PartnerArrived(); });
  }
  void PartnerArrived() {
    if (--ItemMoving == 0) WinAt({0, 0, 0});
  }
};

namespace {

struct Pair {
  const char* grownName;
  const char* grownEmoji;
  engine::Vec2 grownAt;
  const char* littleName;  // for its look only: the object is named as an item
  const char* littleEmoji;
  engine::Vec2 littleAt;
};
// The little ones stand in a different order from their grown-ups, so no pair starts side by
// side. Each pair ends in its grown-up's row.
constexpr std::array<Pair, 3> kPairs{{
    {"Hen", "🐔", {-1.6f, -2.9f}, "Chick", "🐣", {1.7f, 1.3f}},
    {"Butterfly", "🦋", {-1.6f, 1.3f}, "Caterpillar", "🐛", {1.7f, -0.8f}},
    {"Tree", "🌳", {-1.6f, -0.8f}, "Seedling", "🌱", {1.7f, -2.9f}},
}};
constexpr float kGrownHeight = 1.7f, kLittleHeight = 1.2f;
constexpr float kFinalGrownX = -0.9f, kFinalLittleX = 0.9f;
const DragDropSettings kLimits{.minMaxX = {-3.0f, 3.0f}, .minMaxY = {-kUnlimited, 2.6f}};

// Each one stands, flies or grows as it does in life.
void AddLife(engine::Entity& thing, std::string_view name) {
  if (name == "Butterfly") {
    AddIdleMotion(thing, {.kind = engine::IdleKind::Bob});
    return;
  }
  AddGroundShadow(thing);
  if (name == "Hen") AddIdleMotion(thing, {.kind = engine::IdleKind::Breathe});
  if (name == "Tree" || name == "Seedling") AddIdleMotion(thing, {.kind = engine::IdleKind::Sway});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  auto& quest = world.Create("Quest30Controller").Add<Quest30Controller>();
  for (int i = 0; i < static_cast<int>(kPairs.size()); ++i) {
    const Pair& p = kPairs[i];
    auto& grown = AddEmoji(world, p.grownName, p.grownEmoji, p.grownAt, kGrownHeight, 2);
    grown.Add<engine::BoxCollider>();
    AddLife(grown, p.grownName);
    auto& little = AddEmoji(world, "quest30Items[" + std::to_string(i) + "]", p.littleEmoji,
                            p.littleAt, kLittleHeight, 10 + i);
    little.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
    little.Add<DragDropComponent>(kLimits);
    AddLife(little, p.littleName);
    auto& item = little.Add<Quest30Item>();
    item.successItem = &grown;
    item.successPosition = {kFinalLittleX, p.grownAt.y, 0};
    item.successItemPosition = {kFinalGrownX, p.grownAt.y, 0};
    quest.quest30Items.push_back(&item);
  }
}

const engine::RegisterScene kScene("scenes/Quest 30", Build);

}  // namespace
}  // namespace game
