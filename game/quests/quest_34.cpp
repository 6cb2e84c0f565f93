// Quest 34: a wilted flower waits under five little clouds, none big enough to rain. Dropping a
// cloud onto another merges them into a bigger one; once four merges have made one big cloud,
// tapping it brings the rain and wins. Tapping a cloud before that is wrong.
#include <algorithm>
#include <array>
#include <string>

#include "engine/anim/motions.hpp"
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

// On each draggable cloud, which also carries a trigger collider.
class Quest34Cloud : public engine::Component {
 public:
  static constexpr int kMergesToRain = 4;
  static constexpr float kGrowthPerMerge = 0.5f;  // scale added per merge so far
  // Clouds merged away so far, shared by every cloud of the scene.
  static inline int numberCloudHide = 0;
  static constexpr float kCloudHeight = 1.2f;   // world units, before any merge
  static constexpr float kFlowerHeight = 1.3f;  // world units

  engine::Ref<engine::Entity> otherCloud;  // the cloud this one overlaps now, or none
  engine::Ref<engine::Entity> rain;        // shown under the cloud that rains
  engine::Ref<engine::Entity> flower;      // perks up in the rain

  void OnStart() override { numberCloudHide = 0; }

  void OnTriggerEnter(engine::Collider& other) override {
    if (other.entity().Get<Quest34Cloud>()) otherCloud = &other.entity();
  }
  void OnTriggerExit(engine::Collider&) override { otherCloud = nullptr; }

  // Bound to the cloud's EndDragEvent (which also follows a plain tap): a drop on another cloud
  // merges this one into it.
  void EndDrag() {
    engine::Entity* other = otherCloud.Get();
    if (!other || !QuestOpen()) return;
    ++numberCloudHide;
    const float scale = 1 + kGrowthPerMerge * numberCloudHide;
    other->transform().localScale = {scale, scale, scale};
    Settle(*other, scale);
    entity().SetActive(false);
  }

  // Bound to the cloud's PointerDownEvent: a cloud in the player's hand stops drifting.
  void Grab() { engine::Tween::KillAll(entity()); }

  // Bound to a tap on the cloud. A cloud merged away by this same tap answers nothing.
  void Click_Cloud() {
    if (!entity().activeSelf()) return;
    if (numberCloudHide < kMergesToRain) {
      WrongAt(entity());
      return;
    }
    WinAt(entity());
    Rain();
  }

 private:
  static constexpr double kPerkUpDelay = 0.5;  // seconds of rain before the flower lifts
  static constexpr double kSettleSeconds = 0.4;
  // The drawn cloud inside its emoji box, in world units before any merge.
  static constexpr float kVisibleWidth = 0.95f * kCloudHeight,
                         kVisibleHeight = 0.65f * kCloudHeight;
  // The open sky: below the question band, inside the screen's sides (world units).
  static constexpr float kSkyTop = 3.0f, kSkyRight = 3.5f;
  static constexpr engine::Vec2 kRainSpot{0.0f, 1.2f};  // over the flower

  // The grown cloud drifts back into the open sky; the last one gathers over the flower.
  static void Settle(engine::Entity& cloud, float scale) {
    const engine::Vec3 at = cloud.transform().position();
    const float halfWidth = 0.5f * kVisibleWidth * scale,
                halfHeight = 0.5f * kVisibleHeight * scale;
    engine::Vec3 to{std::clamp(at.x, -kSkyRight + halfWidth, kSkyRight - halfWidth),
                    std::min(at.y, kSkyTop - halfHeight), at.z};
    if (numberCloudHide >= kMergesToRain) to = {kRainSpot.x, kRainSpot.y, at.z};
    if (engine::Distance(to, at) > 1e-3f) engine::Tween::Move(cloud, to, kSettleSeconds);
  }
  void PerkUp() {
    engine::Entity* f = flower.Get();
    if (!f) return;
    if (auto* sprite = f->Get<engine::SpriteRenderer>())
      sprite->sprite = engine::Sprite::Emoji("🌷", kFlowerHeight);
    engine::Tween::Scale(*f, 1.15f, 0.25).Loops(2, engine::LoopType::Yoyo).Owner(*this);
  }
  void Rain() {
    if (engine::Entity* r = rain.Get()) {
      const engine::Vec3 at = transform().position();
      const float underside = 0.5f * kVisibleHeight * transform().lossyScale().y;
      r->transform().SetPosition({at.x, at.y - underside, 0});
      r->SetActive(true);
    }
    Callable("PerkUp", [this] { PerkUp(); });
    CallAfter("PerkUp", kPerkUpDelay);
  }
};

namespace {

constexpr std::array<engine::Vec2, 5> kClouds{
    {{-1.9f, 2.0f}, {1.8f, 2.2f}, {0.1f, 0.7f}, {-1.9f, -0.7f}, {1.9f, -0.4f}}};
constexpr engine::Vec2 kFlowerAt{0.0f, -3.5f};
const DragDropSettings kSkyLimits{.minMaxX = {-3.0f, 3.0f}, .minMaxY = {-2.2f, 2.7f}};

// Drops that fall under the raining cloud, again and again; hidden until it rains.
engine::Entity& AddRain(engine::World& world) {
  auto& rain = world.Create(engine::EntitySettings{.name = "Rain", .active = false});
  constexpr std::array<engine::Vec2, 5> kDrops{
      {{-1.0f, 0}, {-0.5f, -0.4f}, {0.0f, 0.1f}, {0.5f, -0.3f}, {1.0f, 0.05f}}};
  int k = 0;
  for (engine::Vec2 at : kDrops) {
    auto& drop =
        world.Create({.name = "Drop", .parent = &rain.transform(), .position = engine::Vec3(at)});
    drop.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Emoji("💧", 0.45f), .sortingOrder = 6});
    engine::Tween::LocalMoveY(drop, at.y - 3.4f, 0.9 + 0.1 * k++)
        .Ease(engine::Ease::InQuad)
        .Loops(-1);
  }
  return rain;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddEmoji(world, "Sun", "☀️", {2.6f, 2.75f}, 0.9f, 0);
  auto& mound = world.Create({.name = "Mound", .position = {0, -4.2f, 0}});
  mound.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({3.4f, 0.9f}, {.fill = engine::Color::Hex(0x9BD77E)}),
      .sortingOrder = 0});
  auto& flower = AddEmoji(world, "Flower", "🥀", kFlowerAt, Quest34Cloud::kFlowerHeight, 2);
  AddGroundShadow(flower);
  auto& rain = AddRain(world);

  for (int i = 0; i < static_cast<int>(kClouds.size()); ++i) {
    auto& cloud = AddEmoji(world, "Cloud" + std::to_string(i + 1), "☁️", kClouds[i],
                           Quest34Cloud::kCloudHeight, 3 + i);
    cloud.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
    AddIdleMotion(cloud, {.kind = engine::IdleKind::Bob});
    auto& quest = cloud.Add<Quest34Cloud>();
    quest.rain = &rain;
    quest.flower = &flower;
    // The drag listener first: a tap that merges this cloud away is then no tap on a cloud.
    auto& drag = cloud.Add<DragDropComponent>(kSkyLimits);
    drag.PointerDownEvent().AddListener(quest, [&quest] { quest.Grab(); });
    drag.EndDragEvent().AddListener(quest, [&quest] { quest.EndDrag(); });
    cloud.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Cloud(); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 34", Build);

}  // namespace
}  // namespace game
