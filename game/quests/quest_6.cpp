// Quest 6: a little mountain in front of two big ones. It can be picked up and carried; tapping
// it is right only while its peak stands higher than the peak of every other mountain.
#include <algorithm>
#include <vector>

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

// On the mountain being judged. Every mountain's origin is its peak, so world y is the height
// being compared.
class Quest6Mountain : public engine::Component {
 public:
  static constexpr float kMarkerDrop = 2;  // the marker shows this far below the peak

  std::vector<engine::Ref<engine::Entity>> mountains;  // the others

  // Bound to the judged mountain's click event. A tie is not higher: it is wrong.
  void Click_Mountain() {
    const engine::Vec3 own = transform().position();
    const engine::Vec3 marker{own.x, own.y - kMarkerDrop, own.z};
    for (const auto& other : mountains) {
      if (other && other->transform().position().y >= own.y) {
        WrongAt(marker);
        ShakeWrong(entity());
        return;
      }
    }
    WinAt(marker);
  }
};

namespace {

constexpr float kGroundY = -3.9f;

struct MountainLook {
  float width;
  engine::Color rock;
};

// A mountain whose peak is at the entity's origin and whose foot stands on the ground.
engine::Entity& AddMountain(engine::World& world, const char* name, engine::Vec2 peak,
                            MountainLook look, int order) {
  const float h = peak.y - kGroundY;
  const float w = look.width;
  auto& m = world.Create({.name = name, .position = engine::Vec3(peak)});
  m.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Polygon({{-w / 2, -h}, {w / 2, -h}, {0, 0}},
                                        {.fill = look.rock,
                                         .outline = engine::Color::Hex(0x4A4E69, 0.6f),
                                         .outlineWidth = 0.05f}),
      .sortingOrder = order});
  const float capH = std::min(0.9f, h * 0.3f);
  const float capW = w * capH / h;
  auto& cap = world.Create({.name = "Snow", .parent = &m.transform()});
  cap.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Polygon({{-capW / 2, -capH},
                                         {-capW / 6, -capH * 0.75f},
                                         {capW / 8, -capH},
                                         {capW / 2, -capH},
                                         {0, 0}},
                                        {.fill = engine::Color::Hex(0xFFFFFF)}),
      .sortingOrder = order + 1});
  return m;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xCDEBFF), .bottom = engine::Color::Hex(0xEAF6FF)});
  AddIdleMotion(AddEmoji(world, "Cloud", "☁️", {2.2f, 2.4f}, 0.9f, 0),
                {.kind = engine::IdleKind::Bob, .period = 4.0f});
  AddIdleMotion(AddEmoji(world, "Cloud", "☁️", {-2.6f, 2.7f}, 0.7f, 0),
                {.kind = engine::IdleKind::Bob, .period = 5.0f});
  auto& ground = world.Create({.name = "Ground", .position = {0, kGroundY - 0.6f, 1}});
  ground.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({9, 1.4f}, {.fill = engine::Color::Hex(0x8DC26F)}),
      .sortingOrder = 10});

  auto& big =
      AddMountain(world, "mountains[0]", {-1.2f, 1.0f}, {5.2f, engine::Color::Hex(0x6D7B9C)}, 1);
  auto& mid =
      AddMountain(world, "mountains[1]", {1.7f, -0.3f}, {4.0f, engine::Color::Hex(0x8693AB)}, 3);
  auto& small =
      AddMountain(world, "Quest6Mountain", {0.2f, -1.5f}, {2.8f, engine::Color::Hex(0xA47551)}, 6);
  const float smallH = -1.5f - kGroundY;
  small.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {2.8f, smallH + 0.2f},
                                                             .offset = {0, -smallH / 2 + 0.1f}});
  small.Add<DragDropComponent>(
      DragDropSettings{.minMaxX = {-3.0f, 3.0f}, .minMaxY = {-kUnlimited, 3.2f}});

  auto& quest = small.Add<Quest6Mountain>();
  quest.mountains = {&big, &mid};
  small.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Mountain(); });
}

const engine::RegisterScene kScene("scenes/Quest 6", Build);

}  // namespace
}  // namespace game
