// Quest 4: an autumn tree. Every tap shakes it and one more red leaf drifts down out of its
// golden crown to the grass; the crown is gone when the last one has fallen. The player types how
// many leaves can fall in all. The answer is fixed by the tree, not by how many have fallen yet.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the tree, which carries the animator with the state "Quest 4 Shake"; that clip calls
// ShakeDone at its end.
class Quest4Controller : public engine::Component {
 public:
  static constexpr const char* kShakeState = "Quest 4 Shake";

  // Entry 0: the crown of the tree, shown while any leaf remains to fall. Entries 1..n-1: the
  // falling leaves, hidden children of the tree until their turn.
  std::vector<engine::Ref<engine::Entity>> leaf;
  // Where each falling leaf comes to rest (same order as leaf; entry 0 unused).
  std::vector<engine::Vec3> restingPlaces;

  void OnCreate() override {
    Callable("ShakeDone", [this] { ShakeDone(); });
  }

  void OnStart() override {
    animator_ = entity().Get<engine::Animator>();
    OpenAnswerBox(*this, [this](const std::string& text) { Submit(text); });
  }

  // Bound to the tree's click event.
  void Click_Tree() {
    if (isShaking || leafIndex >= LeafCount()) return;
    engine::Animator* animator = animator_.Get();
    if (!animator) return;
    animator->Play(kShakeState, 0);
    isShaking = true;
  }

  void ShakeDone() {
    isShaking = false;
    if (leafIndex >= LeafCount()) return;
    if (engine::Entity* falling = leaf[leafIndex].Get()) {
      falling->SetActive(true);
      falling->transform().SetParent(nullptr, true);
      Fall(*falling, leafIndex);
    }
    ++leafIndex;
    if (engine::Entity* onTree = leaf.empty() ? nullptr : leaf[0].Get())
      onTree->SetActive(leafIndex < LeafCount());
  }

  // The typed-answer callback: the text exactly as typed.
  void Submit(const std::string& text) {
    AnswerAt(AnswerForm(text) == std::to_string(LeafCount() - 1), transform().position());
  }

  bool isShaking = false;
  int leafIndex = 1;

 private:
  int LeafCount() const { return static_cast<int>(leaf.size()); }

  // Drifts from the branch to the grass, swaying and turning on the way.
  void Fall(engine::Entity& falling, int index) {
    if (index >= static_cast<int>(restingPlaces.size())) return;
    const engine::Vec3 from = falling.transform().position();
    const engine::Vec3 to = restingPlaces[index];
    const engine::Vec3 mid = (from + to) * 0.5f;
    engine::Tween::Path(falling, {mid + engine::Vec3{0.6f, 0.3f, 0}, to}, 1.1).Owner(*this);
    engine::Tween::Rotate(falling, {0, 0, index % 2 ? 160.0f : -140.0f}, 1.1).Owner(*this);
  }

  engine::Ref<engine::Animator> animator_;
};

namespace {

constexpr float kGroundY = -2.9f;  // above the answer box
constexpr engine::Vec2 kTreeBase{0.0f, kGroundY};

// Places in the crown (local to the tree base) and on the grass, one per falling leaf.
constexpr std::array<engine::Vec2, 5> kBranchSpots{
    {{-1.75f, 4.25f}, {1.7f, 4.5f}, {0.1f, 5.1f}, {-0.9f, 3.6f}, {0.95f, 3.85f}}};
constexpr std::array<float, 5> kLeafAngles{20, -25, 5, -40, 30};
constexpr std::array<engine::Vec2, 5> kGrassSpots{
    {{-2.6f, -3.0f}, {2.0f, -3.05f}, {-1.2f, -3.2f}, {0.8f, -3.25f}, {3.0f, -3.3f}}};

engine::Entity& AddPart(engine::World& world, engine::Entity& parent, const char* name,
                        engine::Vec2 at, engine::Sprite sprite, int order, float angle = 0) {
  auto& part = world.Create({.name = name,
                             .parent = &parent.transform(),
                             .position = engine::Vec3(at),
                             .euler = {0, 0, angle}});
  part.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = std::move(sprite), .sortingOrder = order});
  return part;
}

engine::Clip ShakeClip() {
  engine::Clip clip({.length = 0.6f});
  clip.Rotation({{0, {0, 0, 0}},
                 {0.1f, {0, 0, 5}},
                 {0.25f, {0, 0, -5}},
                 {0.4f, {0, 0, 3}},
                 {0.5f, {0, 0, -2}},
                 {0.6f, {0, 0, 0}}});
  clip.Event(0.6f, "ShakeDone");
  return clip;
}

void AddTreeShape(engine::World& world, engine::Entity& tree) {
  const engine::ShapeStyle bark{.fill = engine::Color::Hex(0x8B5A2B),
                                .outline = engine::Color::Hex(0x5E3B1A),
                                .outlineWidth = 0.06f};
  AddPart(world, tree, "Trunk", {0, 1.6f}, engine::Sprite::RoundedRect({0.75f, 3.4f}, 0.2f, bark),
          2);
  AddPart(world, tree, "Branch", {-0.85f, 3.55f},
          engine::Sprite::RoundedRect({0.3f, 2.2f}, 0.14f, bark), 2, 50);
  AddPart(world, tree, "Branch", {0.85f, 3.75f},
          engine::Sprite::RoundedRect({0.3f, 2.2f}, 0.14f, bark), 2, -50);
  // Rises from the top of the trunk (which ends at 3.3).
  AddPart(world, tree, "Branch", {-0.05f, 4.15f},
          engine::Sprite::RoundedRect({0.28f, 1.9f}, 0.13f, bark), 2, -8);
}

// Entry 0: the crown, soft golden clouds behind the branches. It reads as one mass of foliage,
// not as leaves to count, and never looks like the red leaves that fall out of it.
engine::Entity& AddCrown(engine::World& world, engine::Entity& tree) {
  auto& crown = world.Create({.name = "leaf[0]", .parent = &tree.transform()});
  const struct {
    engine::Vec2 at, size;
    uint32_t fill;
  } puffs[] = {
      {{0, 4.35f}, {3.9f, 2.5f}, 0xE9C46A},
      {{-1.45f, 3.95f}, {2.0f, 1.7f}, 0xE2B656},
      {{1.45f, 4.1f}, {2.0f, 1.7f}, 0xE2B656},
      {{0.05f, 5.1f}, {2.4f, 1.3f}, 0xEFD27F},
  };
  for (const auto& p : puffs)
    AddPart(world, crown, "Foliage", p.at,
            engine::Sprite::Ellipse(p.size, {.fill = engine::Color::Hex(p.fill)}), 1);
  return crown;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFE9C7), .bottom = engine::Color::Hex(0xF3C98B)});
  auto& grass = world.Create({.name = "Grass", .position = {0, kGroundY - 0.7f, 1}});
  grass.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({9.0f, 2.2f}, {.fill = engine::Color::Hex(0xB5C96A)}),
      .sortingOrder = 0});

  auto& tree = world.Create({.name = "Quest4Controller", .position = engine::Vec3(kTreeBase)});
  AddTreeShape(world, tree);
  AddGroundShadow(tree, {.width = 2.4f, .sortingOrder = 1});
  tree.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {4.4f, 6.4f}, .offset = {0, 3.1f}});
  tree.Add<engine::Animator>()
      .AddState("Idle", engine::Clip{})
      .AddState(Quest4Controller::kShakeState, ShakeClip());
  auto& quest = tree.Add<Quest4Controller>();
  quest.leaf.push_back(&AddCrown(world, tree));
  quest.restingPlaces.push_back({});
  for (size_t i = 0; i < kBranchSpots.size(); ++i) {
    auto& falling = AddPart(world, tree, ("leaf[" + std::to_string(i + 1) + "]").c_str(),
                            kBranchSpots[i], engine::Sprite::Emoji("🍁", 0.75f), 4, kLeafAngles[i]);
    falling.SetActive(false);
    quest.leaf.push_back(&falling);
    quest.restingPlaces.push_back(engine::Vec3(kGrassSpots[i]));
  }
  tree.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Tree(); });
}

const engine::RegisterScene kScene("scenes/Quest 4", Build);

}  // namespace
}  // namespace game
