// Quest 92: a locked door under a row of stars, and a tree beside it. The stars light up and go
// dark when tapped but open nothing. Shaking the tree (rubbing it quickly back and forth) drops
// the key hidden in its leaves; dragging the key onto the door opens it and wins.
#include <array>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the door, whose trigger collider the key is dragged into.
class Quest92Controller : public engine::Component {
 public:
  static constexpr double kKeyDropSeconds = 0.5;

  // ShakeTree checks this reference again after the fall, since the entity could be gone by then.
  engine::Ref<engine::Entity> key;  // a child of the tree at the start; its collider is off
  engine::Vec3 keyDropPosition{};   // where the key lands, local to its parent
  engine::Ref<engine::SpriteRenderer> door;
  engine::Sprite doorOpen;
  engine::Sprite starDark, starLight;
  bool isShowKey = false;

  // Bound to the click event of each star, with its sprite renderer. Stars count for nothing.
  void Click_Star(engine::SpriteRenderer& starSpriteRenderer) {
    if (!QuestOpen()) return;
    // The toggle works by comparing sprites, so a star has to show starDark or starLight from this
    // controller. Any sprite other than starDark turns dark, so the first tap on a star that
    // starts lit puts it out.
    starSpriteRenderer.sprite = starSpriteRenderer.sprite == starDark ? starLight : starDark;
  }

  // Bound to the ShakeEvent of the tree's drag component.
  void ShakeTree() {
    engine::Entity* k = key.Get();
    // The flag lets only the first shake drop the key. A second tween would read the same local
    // target after the key has changed parent, and send it to another place. With no key, the flag
    // stays false.
    if (isShowKey || !k) return;
    isShowKey = true;
    // The callback runs half a second later, so it holds a Ref that can be tested and not a bare
    // pointer to the key.
    engine::Ref<engine::Entity> dropped(k);
    engine::Transform* parent = transform().parent();
    // The key is still a child of the tree while it falls, so keyDropPosition is measured from the
    // tree. Its collider stays off until the tween completes, so it cannot set off the door's
    // trigger on the way down.
    engine::Tween::LocalMove(*k, keyDropPosition, kKeyDropSeconds).OnComplete([dropped, parent] {
      engine::Entity* e = dropped.Get();
      if (!e) return;
      // Once landed, the key moves to the door's parent. Left under the tree, it would be carried
      // along whenever the tree is dragged or sways.
      e->transform().SetParent(parent, true);
      if (auto* box = e->Get<engine::BoxCollider>()) box->SetEnabled(true);
    });
  }

  void OnTriggerEnter(engine::Collider& other) override {
    // The key is recognised by its entity name, so this text must match the one in AddKey. The
    // QuestOpen check ignores contacts after the quest has ended.
    if (other.entity().name != "Key" || !QuestOpen()) return;
    other.entity().SetActive(false);
    if (engine::SpriteRenderer* d = door.Get()) {
      d->sprite = doorOpen;
      // Order 2 lifts the open door above the roof, which shares order 1 with the closed one.
      d->sortingOrder = 2;
    }
    WinAt(entity());
  }
};

namespace {

constexpr engine::Vec2 kDoorAt{1.7f, -2.0f};
constexpr engine::Vec2 kDoorSize{1.2f, 2.0f};
constexpr engine::Vec2 kTreeAt{-1.7f, -1.3f};
constexpr engine::Vec3 kKeyInLeaves{0.5f, 0.55f, 0};  // local to the tree
// Also local to the tree: with the tree unscaled at (-1.7, -1.3), the key lands at (-0.95, -3.2)
// in the world.
constexpr engine::Vec3 kKeyOnGround{0.75f, -1.9f, 0};
constexpr float kStarRadius = 0.45f;

// Both pictures are 120 by 200, the same 3:5 ratio as kDoorSize, so swapping them neither
// stretches nor shifts the door.
engine::Sprite DoorSprite(bool open) {
  const char* closed =
      "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='200' viewBox='0 0 120 200'>"
      "<rect x='4' y='4' width='112' height='196' rx='14' fill='#A0622D' stroke='#6E3F17' "
      "stroke-width='8'/><rect x='22' y='24' width='76' height='62' rx='8' fill='#B87538'/>"
      "<rect x='22' y='104' width='76' height='78' rx='8' fill='#B87538'/>"
      "<circle cx='94' cy='108' r='8' fill='#F4C95D'/><rect x='88' y='118' width='12' height='18' "
      "rx='3' fill='#2B2D42'/></svg>";
  const char* opened =
      "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='200' viewBox='0 0 120 200'>"
      "<rect x='4' y='4' width='112' height='196' rx='14' fill='#2B2D42' stroke='#6E3F17' "
      "stroke-width='8'/><rect x='14' y='14' width='92' height='186' rx='8' fill='#FFE9A8' "
      "opacity='0.55'/><path d='M4 4 L34 18 L34 196 L4 200 Z' fill='#A0622D' stroke='#6E3F17' "
      "stroke-width='6'/></svg>";
  return engine::Sprite::Svg(open ? opened : closed, kDoorSize);
}

engine::Sprite StarSprite(bool lit) {
  return engine::Sprite::Polygon(StarPoints(kStarRadius),
                                 {.fill = engine::Color::Hex(lit ? 0xFFD54A : 0x5C6288),
                                  .outline = engine::Color::Hex(lit ? 0xE0A800 : 0x3E4366),
                                  .outlineWidth = 0.05f});
}

void AddHouse(engine::World& world) {
  auto& wall = world.Create({.name = "Wall", .position = {kDoorAt.x, -1.75f, 0}});
  wall.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({2.6f, 2.9f}, 0.1f,
                                            {.fill = engine::Color::Hex(0xF3E3C3),
                                             .outline = engine::Color::Hex(0xD9C29A),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 0});
  // The roof's base lies at y -0.3, exactly the wall's top edge (-1.75 + 2.9 / 2). It is 3.2 wide
  // against the wall's 2.6, so it overhangs by 0.3 on each side.
  auto& roof = world.Create({.name = "Roof", .position = {kDoorAt.x, 0, 0}});
  roof.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Polygon({{-1.6f, -0.3f}, {1.6f, -0.3f}, {0, 1.0f}},
                                        {.fill = engine::Color::Hex(0xC8553D)}),
      .sortingOrder = 1});
}

Quest92Controller& AddDoor(engine::World& world) {
  auto& door = world.Create({.name = "door", .position = engine::Vec3(kDoorAt)});
  auto& renderer = door.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = DoorSprite(false), .sortingOrder = 1});
  // The box is as large as the drawn door, and being a trigger it reports the key through
  // OnTriggerEnter.
  door.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kDoorSize, .isTrigger = true});
  auto& quest = door.Add<Quest92Controller>();
  quest.door = &renderer;
  quest.doorOpen = DoorSprite(true);
  quest.starDark = StarSprite(false);
  quest.starLight = StarSprite(true);
  return quest;
}

void AddStars(engine::World& world, Quest92Controller& quest) {
  constexpr std::array<bool, 5> kLitAtStart{true, false, true, false, false};
  for (int i = 0; i < static_cast<int>(kLitAtStart.size()); ++i) {
    // The centres run from x -2.4 to 2.4 in steps of 1.2. The touch boxes are 1.1 wide, which
    // leaves a gap of 0.1 between neighbours, so a tap cannot fall on two stars.
    auto& star = world.Create(
        {.name = "Star" + std::to_string(i + 1), .position = {-2.4f + 1.2f * i, 1.9f, 0}});
    auto& renderer = star.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = kLitAtStart[i] ? quest.starLight : quest.starDark, .sortingOrder = 2});
    star.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.1f, 1.1f}});
    // Each listener keeps its own star's renderer, which lets the single Click_Star handler serve
    // the whole row.
    engine::SpriteRenderer* r = &renderer;
    star.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                        [&quest, r] { quest.Click_Star(*r); });
  }
}

// The drag limits let the tree slide between x -1.9 and -1.5 and hold its height at -1.3. Its
// ShakeEvent is what releases the key, through ShakeTree.
engine::Entity& AddTree(engine::World& world, Quest92Controller& quest) {
  auto& tree = AddEmoji(world, "Tree", "🌳", kTreeAt, 3.4f, 2);
  tree.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {2.6f, 3.2f}});
  // It leans a little with the finger but stays rooted.
  tree.Add<DragDropComponent>(DragDropSettings{.minMaxX = {kTreeAt.x - 0.2f, kTreeAt.x + 0.2f},
                                               .minMaxY = {kTreeAt.y, kTreeAt.y}})
      .ShakeEvent()
      .AddListener(quest, [&quest] { quest.ShakeTree(); });
  AddGroundShadow(tree, {.width = 1.6f});
  return tree;
}

engine::Entity& AddKey(engine::World& world, engine::Entity& tree) {
  // Order 6 draws the key over the tree and over the door in either state, so it stays visible
  // while dragged.
  auto& key = AddEmoji(world, "Key", "🔑", {}, 0.75f, 6);
  key.transform().SetParent(&tree.transform(), false);
  // Set after SetParent, because a local position only has its meaning once the tree is the
  // parent.
  key.transform().localPosition = kKeyInLeaves;
  key.transform().localEuler = {0, 0, -30};
  auto& box = key.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.1f, 1.1f}});
  // The key can be dragged only after its fall, when ShakeTree's callback turns this collider on.
  box.SetEnabled(false);
  key.Add<DragDropComponent>();
  return key;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0x6E7BB8), .bottom = engine::Color::Hex(0xCFE3C4)});
  auto& lawn = world.Create({.name = "Lawn", .position = {0, -4.2f, 3}});
  lawn.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 2.6f}, {.fill = engine::Color::Hex(0x8CCF6E)}),
      .sortingOrder = 0});
  AddHouse(world);
  // The door comes before the stars and the tree because their listeners call its controller, and
  // the stars take their sprites from it. The key comes last, as it needs the tree for a parent.
  auto& quest = AddDoor(world);
  AddStars(world, quest);
  auto& tree = AddTree(world, quest);
  AddIdleMotion(tree, {.kind = engine::IdleKind::Sway});
  quest.key = &AddKey(world, tree);
  quest.keyDropPosition = kKeyOnGround;
}

// Constructing this object during static initialisation registers Build under the scene's name, so
// nothing here calls Build directly.
const engine::RegisterScene kScene("scenes/Quest 92", Build);

}  // namespace
}  // namespace game
