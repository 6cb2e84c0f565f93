// Quest 35: a kitten sits high in a tree and dares not come down. Dragging the tree only moves it
// and lets it spring back; shaking it quickly from side to side makes the kitten jump down, and
// a tap on the kitten then solves the quest.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/components/spring_back_drag.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the draggable tree, beside its DragDropComponent and SpringBackDrag. The cat is a child of the
// tree whose box collider stays disabled until it has jumped down.
class Quest35Tree : public engine::Component {
 public:
  static constexpr double kJumpSeconds = 0.5;

  engine::Ref<engine::Entity> cat;
  engine::Vec3 positionCatJumpDown;  // the cat's local position once down

  void OnStart() override {
    if (auto* springBack = entity().Get<SpringBackDrag>())
      springBack->ShakeEvent().AddListener(*this, [this] { Shake(); });
  }

  void Shake() {
    engine::Entity* c = cat.Get();
    if (!c) return;
    engine::Ref<engine::Entity> jumped(c);
    engine::Tween::LocalMove(*c, positionCatJumpDown, kJumpSeconds).OnComplete([jumped] {
      if (engine::Entity* e = jumped.Get())
        if (auto* box = e->Get<engine::BoxCollider>()) box->SetEnabled(true);
    });
  }

  // Bound to the cat's click event.
  void Click_Cat() {
    if (engine::Entity* c = cat.Get()) WinAt(*c);
  }
};

namespace {

constexpr engine::Vec3 kTreeAt{0.2f, -0.9f, 0};
constexpr engine::Vec3 kCatInCrown{-0.35f, 1.55f, -0.1f};  // local to the tree
constexpr engine::Vec3 kCatOnGround{1.85f, -2.35f, -0.1f};

void AddGarden(engine::World& world) {
  auto& lawn = world.Create({.name = "Lawn", .position = {0, -4.3f, 3}});
  lawn.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({9.5f, 2.6f}, {.fill = engine::Color::Hex(0x8CCF6E)}),
      .sortingOrder = 0});
  AddEmoji(world, "Bush", "🌿", {-2.7f, -3.6f}, 0.9f, 1);
  AddEmoji(world, "Flower", "🌼", {-1.9f, -4.2f}, 0.5f, 1);
  AddEmoji(world, "Sun", "☀️", {2.6f, 2.4f}, 1.0f, 0);
  AddEmoji(world, "Bowl", "🥣", {2.3f, -4.0f}, 0.7f, 1);
}

engine::Entity& AddTree(engine::World& world) {
  auto& tree = AddEmoji(world, "Quest35Tree", "🌳", kTreeAt.xy(), 5.2f, 2);
  tree.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {3.6f, 4.8f}});
  tree.Add<DragDropComponent>(DragDropSettings{.minMaxX = {-2.4f, 2.4f}, .minMaxY = {-2.0f, 0.2f}});
  tree.Add<SpringBackDrag>();
  return tree;
}

engine::Entity& AddCat(engine::World& world, engine::Entity& tree) {
  auto& cat = AddEmoji(world, "cat", "🐈", {}, 1.3f, 4);
  cat.transform().SetParent(&tree.transform(), false);
  cat.transform().localPosition = kCatInCrown;
  auto& box = cat.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.3f, 1.1f}});
  box.SetEnabled(false);
  return cat;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddGarden(world);
  auto& tree = AddTree(world);
  AddGroundShadow(tree);
  auto& cat = AddCat(world, tree);
  AddIdleMotion(cat, {.kind = engine::IdleKind::Breathe});
  auto& quest = tree.Add<Quest35Tree>();
  quest.cat = &cat;
  quest.positionCatJumpDown = kCatOnGround;
  cat.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Cat(); });
}

const engine::RegisterScene kScene("scenes/Quest 35", Build);

}  // namespace
}  // namespace game
