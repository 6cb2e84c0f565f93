// Quest 56: a child looks up at an apple high in a tree. Jumping does not reach it; shaking the
// tree does: the first shake only rustles the leaves, the second drops the apple, and the quest
// is won once it has landed.
#include "engine/anim/animator.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the scene's root, with the animator that moves the child ("Kid"), the tree ("Tree") and
// its apple ("Tree/Apple") through the bool parameters "Jump", "Tree" and "Apple".
class Quest56Controller : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  int numberClickTree = 0;  // shakes started

  void OnCreate() override {
    Callable("JumpDone", [this] { JumpDone(); });
    Callable("TreeVibrateDone", [this] { TreeVibrateDone(); });
    Callable("AppleFallDone", [this] { AppleFallDone(); });
  }
  void OnStart() override { animator = entity().Get<engine::Animator>(); }

  // Bound to a tap on the child.
  void Click_Jump() {
    if (engine::Animator* a = animator.Get(); a && QuestOpen()) a->SetBool("Jump", true);
  }
  // Bound to a tap on the tree; ignored while the child is in the air or the tree shakes.
  void Click_Tree() {
    engine::Animator* a = animator.Get();
    if (!a || !QuestOpen() || a->GetBool("Jump") || a->GetBool("Tree")) return;
    ++numberClickTree;
    a->SetBool("Tree", true);
  }

  // Animation events at the ends of the jump, the shake and the apple's fall.
  void JumpDone() {
    if (engine::Animator* a = animator.Get()) a->SetBool("Jump", false);
  }
  void TreeVibrateDone() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    if (numberClickTree > 1)
      a->SetBool("Apple", true);
    else
      a->SetBool("Tree", false);
  }
  void AppleFallDone() { WinAt({0, 0, 0}); }
};

namespace {

constexpr engine::Vec3 kKidAt{-1.8f, -3.0f, 0};
constexpr engine::Vec3 kTreeAt{1.0f, -0.6f, 0};
constexpr engine::Vec3 kAppleOnTree{-0.7f, 1.2f, 0};  // local to the tree
constexpr float kGroundY = -3.9f;                     // world y where the apple lands
constexpr float kJumpHeight = 1.2f;                   // world units

engine::Animator& AddAnimator(engine::Entity& root) {
  engine::Clip jump({.length = 0.6f});
  jump.Position({{0, kKidAt}, {0.3f, kKidAt + engine::Vec3{0, kJumpHeight, 0}}, {0.6f, kKidAt}},
                "Kid")
      .Event(0.6f, "JumpDone");
  engine::Clip shake({.length = 0.8f});
  shake
      .Rotation({{0, {}},
                 {0.1f, {0, 0, 5}},
                 {0.3f, {0, 0, -5}},
                 {0.5f, {0, 0, 4}},
                 {0.7f, {0, 0, -3}},
                 {0.8f, {}}},
                "Tree")
      .Event(0.8f, "TreeVibrateDone");
  engine::Vec3 landed{kAppleOnTree.x, kGroundY - kTreeAt.y, 0};
  engine::Clip fall({.length = 0.7f});
  fall.Position({{0, kAppleOnTree},
                 {0.55f, landed},
                 {0.62f, landed + engine::Vec3{0, 0.2f, 0}},
                 {0.7f, landed}},
                "Tree/Apple")
      .Event(0.7f, "AppleFallDone");
  auto& a = root.Add<engine::Animator>();
  a.AddState("Idle", engine::Clip{})
      .AddState("Jump", jump)
      .AddState("Tree", shake)
      .AddState("Apple", fall);
  a.AddTransition({.from = "Idle", .to = "Jump", .when = {{"Jump", true}}})
      .AddTransition({.from = "Jump", .to = "Idle", .when = {{"Jump", false}}})
      .AddTransition({.from = "Idle", .to = "Tree", .when = {{"Tree", true}}})
      .AddTransition({.from = "Tree", .to = "Apple", .when = {{"Apple", true}}})
      .AddTransition({.from = "Tree", .to = "Idle", .when = {{"Tree", false}}});
  return a;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xDDF1FF), .bottom = engine::Color::Hex(0xCDEBC0)});
  AddEmoji(world, "Sun", "☀️", {-2.3f, 2.2f}, 1.0f, 0);
  AddEmoji(world, "Grass", "🌿", {-0.3f, -4.3f}, 0.7f, 1);
  auto& root = world.Create("Quest56Controller");
  auto& tree = AddEmoji(world, "Tree", "🌳", {kTreeAt.x, kTreeAt.y}, 4.4f, 2);
  tree.transform().SetParent(&root.transform());
  tree.Add<engine::BoxCollider>();
  auto& apple = AddEmoji(world, "Apple", "🍎", {}, 0.7f, 4);
  apple.transform().SetParent(&tree.transform(), false);
  apple.transform().localPosition = kAppleOnTree;
  auto& kid = AddEmoji(world, "Kid", "🧒", {kKidAt.x, kKidAt.y}, 1.7f, 3);
  kid.transform().SetParent(&root.transform());
  kid.Add<engine::BoxCollider>();
  AddGroundShadow(kid);
  AddIdleMotion(kid, {.kind = engine::IdleKind::Breathe});
  AddAnimator(root);
  auto& quest = root.Add<Quest56Controller>();
  kid.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Jump(); });
  tree.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Tree(); });
}

const engine::RegisterScene kScene("scenes/Quest 56", Build);

}  // namespace
}  // namespace game
