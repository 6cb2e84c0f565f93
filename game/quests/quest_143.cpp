// Quest 143: the star has fallen off the Christmas tree and lies on the floor, half hidden behind
// a present. The player slides the present aside and drags the star to the top of the tree; once
// it is let go there, the tree pulls it into place and the level is won. The presents only slide
// along the floor, so nothing but the star can reach the top.
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the star's place at the top of the tree, with a trigger box collider that is off until the
// first drag of the star has ended.
class Q143Controller : public engine::Component {
 public:
  static constexpr double kPullSeconds = 0.5;

  void OnStart() override {
    _boxCollider2D = entity().Get<engine::BoxCollider>();
    if (_boxCollider2D) _boxCollider2D->SetEnabled(false);
  }

  // Bound to the star's EndDragEvent.
  void EndDrag() {
    if (_boxCollider2D) _boxCollider2D->SetEnabled(true);
  }

  // Pulls the object whose child touched this place (a collider without a parent is ignored).
  void OnTriggerEnter(engine::Collider& other) override {
    engine::Transform* parent = other.transform().parent();
    if (pulled_ || !parent || !QuestOpen()) return;
    pulled_ = true;
    MarkWin();
    engine::Tween::Move(parent->entity(), transform().position(), kPullSeconds).OnComplete([] {
      WinAt({0, 0, 0});
    });
  }

  engine::Ref<engine::BoxCollider> _boxCollider2D;

 private:
  bool pulled_ = false;
};

namespace {

constexpr float kFloorY = -3.9f;           // world y where things stand
constexpr engine::Vec2 kTreeTop{0, 1.3f};  // where the star belongs
constexpr engine::Vec2 kStarAt{2.4f, -3.85f};
constexpr float kStarHeight = 1.2f;
constexpr engine::Vec2 kFloorBand{-4.2f, -3.0f};  // world y the presents may slide within

// A decorated fir without its star, 3.6 x 5.0 units, its tip at the top edge.
engine::Sprite TreePicture() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='360' height='500' viewBox='0 0 360 500'>"
      "<rect x='150' y='420' width='60' height='76' rx='8' fill='#8A5A33'/>"
      "<g fill='#2E9E5B' stroke='#1F7A43' stroke-width='8' stroke-linejoin='round'>"
      "<path d='M180 8 L290 160 H70 Z'/><path d='M180 100 L320 290 H40 Z'/>"
      "<path d='M180 210 L352 430 H8 Z'/></g>"
      "<path d='M110 250 Q180 290 262 236 M70 380 Q180 430 300 366' fill='none' "
      "stroke='#F4C95D' stroke-width='8' stroke-linecap='round'/>"
      "<g stroke='#FFFFFF' stroke-width='4'>"
      "<circle cx='150' cy='130' r='14' fill='#FF5A5F'/><circle cx='215' cy='200' r='14' "
      "fill='#2EC4B6'/><circle cx='120' cy='320' r='16' fill='#FF9F1C'/>"
      "<circle cx='240' cy='330' r='16' fill='#FF5A5F'/><circle cx='180' cy='260' r='14' "
      "fill='#F4C95D'/><circle cx='90' cy='410' r='16' fill='#2EC4B6'/>"
      "<circle cx='280' cy='412' r='16' fill='#F4C95D'/><circle cx='190' cy='390' r='16' "
      "fill='#9B5DE5'/></g></svg>",
      {3.6f, 5.0f});
}

void AddRoom(engine::World& world) {
  auto& floor = world.Create({.name = "Floor", .position = {0, -5.0f, 0}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 2.8f}, {.fill = engine::Color::Hex(0xE2C49C)}),
      .sortingOrder = 0});
  auto& tree = world.Create({.name = "Tree", .position = {0, -1.45f, 0}});
  tree.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = TreePicture(), .sortingOrder = 1});
  AddGroundShadow(tree, {.width = 3.4f});
  AddIdleMotion(AddEmoji(world, "Snow", "❄️", {-2.6f, 2.1f}, 0.6f, 0),
                {.kind = engine::IdleKind::Bob});
  AddIdleMotion(AddEmoji(world, "Snow", "❄️", {2.5f, 1.5f}, 0.5f, 0),
                {.kind = engine::IdleKind::Bob});
}

// The star's empty place: a faint outline at the top of the tree.
engine::Entity& AddPlace(engine::World& world) {
  auto& place = world.Create({.name = "Q143Controller", .position = engine::Vec3(kTreeTop)});
  place.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Polygon(StarPoints(kStarHeight / 2),
                                        {.fill = engine::Color::Hex(0xFFFFFF, 0.35f),
                                         .outline = engine::Color::Hex(0xE0A800, 0.8f),
                                         .outlineWidth = 0.06f}),
      .sortingOrder = 2});
  place.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.0f, 1.0f}, .isTrigger = true});
  return place;
}

// The star: the dragged object, with a small trigger on a child that the tree's place pulls by.
engine::Entity& AddStar(engine::World& world) {
  auto& star = AddEmoji(world, "Star", "⭐", kStarAt, kStarHeight, 3);
  star.Add<engine::BoxCollider>();
  auto& point = world.Create({.name = "StarPoint", .parent = &star.transform()});
  point.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.5f, 0.5f}, .isTrigger = true});
  return star;
}

engine::Entity& AddPresent(engine::World& world, const char* name, engine::Vec2 at, float height) {
  auto& gift = AddEmoji(world, name, "🎁", at, height, 5);
  gift.Add<engine::BoxCollider>();
  AddGroundShadow(gift);
  gift.Add<DragDropComponent>(DragDropSettings{.minMaxX = {-3.0f, 3.0f}, .minMaxY = kFloorBand});
  return gift;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddRoom(world);
  auto& place = AddPlace(world);
  auto& quest = place.Add<Q143Controller>();
  auto& star = AddStar(world);
  AddPresent(world, "Gift", {1.85f, kFloorY + 0.15f}, 1.6f);
  AddPresent(world, "Gift2", {-2.1f, kFloorY + 0.05f}, 1.3f);
  star.Add<DragDropComponent>().EndDragEvent().AddListener(quest, [&quest] { quest.EndDrag(); });
}

const engine::RegisterScene kScene("scenes/Quest 143", Build);

}  // namespace
}  // namespace game
