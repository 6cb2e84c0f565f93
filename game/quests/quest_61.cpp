// Quest 61: a football is stuck inside a glass bottle, too big for the neck. Shaking the phone
// hard breaks the bottle and frees the ball; tapping the freed ball wins. A steady tilt does
// nothing: only a jolt counts.
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/shake_filter.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Runs a puzzle with two states: an intact bottle, then a broken one with a tappable ball. Build
// creates both bottles and the ball and links them to the controller; OnStart then hides whatever
// belongs to the second state. Each OnUpdate passes the current acceleration to the shake filter,
// and the first accepted jolt swaps what is shown. No separate flag holds the state: it is read
// from whether Ball is active. The ball's click event leads to Click_Ball, which wins.
class Q61Controller : public engine::Component {
 public:
  engine::Ref<engine::Entity> Ball;          // hidden until the bottle breaks
  engine::Ref<engine::Entity> BottleBroken;  // hidden until the bottle breaks
  engine::Ref<engine::Entity> BottleNormal;

  ShakeFilterSettings shake;  // read when the quest starts

  void OnStart() override {
    // Rebuilt here so that values put into shake after the component was added still count; later
    // changes have no effect.
    filter_ = ShakeFilter(shake);
    filter_.Reset(Acceleration());
    Show(Ball, false);
    Show(BottleBroken, false);
    Show(BottleNormal, true);
  }

  // A steady tilt never breaks the bottle; a jolt does.
  void OnUpdate() override {
    // Step stands first so that the filter gets a reading on every update, even after the break;
    // with the Ball tests first it would be skipped. An active Ball means the bottle is already
    // broken, so later jolts change nothing.
    if (filter_.Step(Acceleration()) && Ball && !Ball->activeSelf()) {
      Show(Ball, true);
      Show(BottleBroken, true);
      Show(BottleNormal, false);
    }
  }

  void Click_Ball() {
    if (Ball) WinAt(*Ball);
  }

 private:
  engine::Vec3 Acceleration() { return world().Get<engine::Input>().acceleration(); }
  static void Show(const engine::Ref<engine::Entity>& e, bool on) {
    if (engine::Entity* p = e.Get()) p->SetActive(on);
  }

  ShakeFilter filter_;
};

namespace {

const engine::Color kGlass = engine::Color::Hex(0x9ED9E8, 0.45f);
const engine::Color kRim = engine::Color::Hex(0x4F9FB8);
// Shared by both bottles, so the shards appear where the whole bottle stood.
constexpr engine::Vec3 kBottleAt{0, -1.2f, 0};

engine::Entity& AddShape(engine::World& world, engine::Transform& parent, const char* name,
                         engine::Sprite sprite, engine::Vec2 at, int order) {
  auto& e = world.Create({.name = name, .parent = &parent, .position = engine::Vec3(at)});
  e.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = std::move(sprite), .sortingOrder = order});
  return e;
}

engine::Entity& AddBottle(engine::World& world) {
  auto& bottle = world.Create({.name = "BottleNormal", .position = kBottleAt});
  const engine::ShapeStyle glass{.fill = kGlass, .outline = kRim, .outlineWidth = 0.07f};
  AddShape(world, bottle.transform(), "Glass",
           engine::Sprite::RoundedRect({2.4f, 2.8f}, 0.6f, glass), {0, 0}, 3);
  // Spans local y 1.35 to 2.75 (2.05 plus or minus 0.7), dipping 0.05 into the glass body, whose
  // top is at 1.4, so no gap shows.
  AddShape(world, bottle.transform(), "Neck", engine::Sprite::Rect({0.7f, 1.4f}, glass), {0, 2.05f},
           3);
  AddShape(world, bottle.transform(), "Cork",
           engine::Sprite::RoundedRect({0.8f, 0.45f}, 0.1f, {.fill = engine::Color::Hex(0xC08A55)}),
           {0, 2.9f}, 4);
  // Only a picture, separate from the tappable Ball; as a child of the bottle it disappears with
  // it. Order 2 puts it behind the translucent glass at 3.
  auto& inside = AddEmoji(world, "BallInside", "⚽", {0, -0.35f}, 1.5f, 2);
  inside.transform().SetParent(&bottle.transform(), false);
  AddGroundShadow(bottle, {.offset = {0, -0.1f}});
  return bottle;
}

engine::Entity& AddBrokenBottle(engine::World& world) {
  auto& broken = world.Create({.name = "BottleBroken", .position = kBottleAt});
  const engine::ShapeStyle glass{.fill = kGlass, .outline = kRim, .outlineWidth = 0.06f};
  struct Shard {
    engine::Vec2 at;
    float turn;  // degrees
  };
  // Alternates the shards' sorting order: 3, 4, 3, 4, 3.
  int i = 0;
  for (Shard s : {Shard{{-1.6f, -1.2f}, 20}, Shard{{1.5f, -1.3f}, -35}, Shard{{-0.6f, -1.5f}, 70},
                  Shard{{0.7f, -1.45f}, 150}, Shard{{2.1f, -0.9f}, 95}}) {
    auto& shard =
        AddShape(world, broken.transform(), "Shard",
                 engine::Sprite::Polygon({{-0.35f, -0.2f}, {0.4f, -0.15f}, {0, 0.4f}}, glass), s.at,
                 3 + (i++ % 2));
    shard.transform().localEuler = {0, 0, s.turn};
  }
  return broken;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xEAF4FF), .bottom = engine::Color::Hex(0xCFE3F5)});
  auto& quest = world.Create("Q61Controller").Add<Q61Controller>();
  quest.BottleNormal = &AddBottle(world);
  quest.BottleBroken = &AddBrokenBottle(world);
  auto& ball = AddEmoji(world, "Ball", "⚽", {0, -2.3f}, 1.5f, 5);
  ball.Add<engine::BoxCollider>();
  AddGroundShadow(ball, {.offset = {0, 0.05f}});
  ball.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Ball(); });
  quest.Ball = &ball;
}

const engine::RegisterScene kScene("scenes/Quest 61", Build);

}  // namespace
}  // namespace game
