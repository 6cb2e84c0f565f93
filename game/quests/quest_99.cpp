// Quest 99: a garden at night, and four animals watching from the dark. Each tap on a hiding
// place (a tree hollow, a doghouse, a bush, a bin) lights up the pair of eyes hidden there; when
// every pair shows, the quest is won. There are no wrong taps.
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Turns taps into visible eyes and decides when the quest is won. The renderers' enabled flags are
// the only progress it keeps, so there is no counter that could drift from what is on screen.
// Points are stored as neighbours: ids 0 and 1 are one animal, 2 and 3 the next, and the listeners
// set up in Build pass the even one.
class Q99Controller : public engine::Component {
 public:
  // The points, all disabled (invisible) at the start; taps reveal them two at a time.
  std::vector<engine::Ref<engine::SpriteRenderer>> points;

  // Bound to the taps on the hiding places; `id` is the first point of a pair.
  void Click_Point(int id) {
    // Both id and id + 1 are used as indices below, so the last point cannot start a pair: with 8
    // points, id 6 passes and id 7 is logged and dropped.
    if (id < 0 || id + 1 >= static_cast<int>(points.size())) {
      engine::Log::Error("Q99Controller: no pair of points at " + std::to_string(id));
      return;
    }
    // A second tap on an opened hiding place ends here, so the eyes do not animate or sound again
    // and the win is not triggered twice.
    if (Shown(id)) return;
    Reveal(id);
    Reveal(id + 1);
    // Scans every point instead of counting taps, so the pairs may be found in any order. After
    // three taps 6 of the 8 points are enabled and the scan returns at the first hidden one.
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
      if (!Shown(i)) return;
    WinAt(transform().position());
  }

 private:
  // A point whose reference is empty counts as not shown.
  bool Shown(int i) const { return points[i] && points[i]->enabled(); }
  void Reveal(int i) {
    engine::SpriteRenderer* point = points[i].Get();
    if (!point) return;
    point->SetEnabled(true);
    // The squashed height has to be set before the tween is started, so that the eye grows from a
    // slit to full size. OutBack overshoots scale 1 a little before settling.
    point->transform().localScale = {1, 0.1f, 1};  // the eye opens
    engine::Tween::Scale(point->entity(), 1.0f, 0.25).Ease(engine::Ease::OutBack);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Button_Click);
  }
};

namespace {

const engine::Color kHole = engine::Color::Hex(0x0D0F1E);
const engine::Color kLeaves = engine::Color::Hex(0x1F4033);
constexpr float kEyeGap = 0.36f;  // between the two eyes of a pair, world units

// The tap area and the eyes have separate centres because the dark opening is not in the middle of
// the whole object: the doghouse is tapped around y = -0.9, roof included, while its eyes sit at y
// = -1.25 in the door.
struct Hideout {
  const char* name;
  engine::Vec2 tapAt, tapSize;  // the tap area, world units
  engine::Vec2 eyesAt;          // the middle between the two eyes
  int eyesOrder;                // drawn over the hideout's dark part
};
// The position in this table fixes the point ids: entry h owns points 2h and 2h + 1. The eye
// orders must fit the shapes drawn below: 3 is above the hollow and the door (2), and 6 is above
// the leaves (5) and the bin's gap (4) but under its lid (7).
constexpr std::array<Hideout, 4> kHideouts{{
    {"TreeHollow", {-2.2f, 0.4f}, {1.3f, 1.4f}, {-2.2f, 0.45f}, 3},
    {"Doghouse", {0.5f, -0.9f}, {2.0f, 2.0f}, {0.5f, -1.25f}, 3},
    {"Bush", {2.0f, -3.0f}, {2.3f, 1.4f}, {1.95f, -2.95f}, 6},
    {"Bin", {-1.8f, -3.2f}, {1.3f, 1.6f}, {-1.8f, -2.75f}, 6},
}};

engine::Entity& AddShape(engine::World& world, const char* name, engine::Vec2 at,
                         engine::Sprite sprite, int order) {
  auto& e = world.Create({.name = name, .position = engine::Vec3(at)});
  e.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = std::move(sprite), .sortingOrder = order});
  return e;
}

void AddSky(engine::World& world) {
  AddShape(world, "Ground", {0, -4.3f}, engine::Sprite::Rect({7.4f, 5.4f}, {.fill = kLeaves}), 0);
  AddEmoji(world, "Moon", "🌙", {2.5f, 2.2f}, 0.9f, 0);
  // Only the first element names std::pair; the list takes its element type from it, and the other
  // braces convert to that type.
  for (auto [x, y] : {std::pair{-0.6f, 2.5f}, {0.9f, 1.7f}, {-3.0f, 2.9f}, {1.6f, 2.8f}})
    AddShape(world, "Star", {x, y},
             engine::Sprite::Polygon(StarPoints(0.09f), {.fill = engine::Color::Hex(0xFFF3B0)}), 0);
}

void AddTree(engine::World& world) {
  AddShape(world, "Trunk", {-2.2f, -0.3f},
           engine::Sprite::RoundedRect({1.2f, 3.4f}, 0.2f, {.fill = engine::Color::Hex(0x3A2B24)}),
           1);
  AddShape(world, "Crown", {-2.2f, 2.0f},
           engine::Sprite::Ellipse({2.9f, 1.9f}, {.fill = engine::Color::Hex(0x18362A)}), 1);
  AddShape(world, "Hollow", {-2.2f, 0.4f}, engine::Sprite::Ellipse({0.75f, 0.95f}, {.fill = kHole}),
           2);
}

void AddDoghouse(engine::World& world) {
  const engine::Color wall = engine::Color::Hex(0x5A3E4E);
  AddShape(world, "House", {0.5f, -1.1f}, engine::Sprite::Rect({1.9f, 1.4f}, {.fill = wall}), 1);
  // The entity sits at the origin because the corners are already in world units. The base at y =
  // -0.4 meets the top of the house (-1.1 + 1.4 / 2) and overhangs its walls by 0.2 on both sides.
  AddShape(world, "Roof", {0, 0},
           engine::Sprite::Polygon({{-0.65f, -0.4f}, {0.5f, 0.55f}, {1.65f, -0.4f}},
                                   {.fill = engine::Color::Hex(0x7A3B3B)}),
           2);
  AddShape(world, "Door", {0.5f, -1.35f},
           engine::Sprite::RoundedRect({0.85f, 0.95f}, 0.4f, {.fill = kHole}), 2);
}

void AddBushAndBin(engine::World& world) {
  for (auto [x, y, w] : {std::tuple{1.4f, -3.0f, 1.4f}, {2.5f, -3.0f, 1.3f}, {2.0f, -2.6f, 1.5f}})
    AddShape(world, "Leaves", {x, y},
             engine::Sprite::Ellipse({w, 1.0f}, {.fill = engine::Color::Hex(0x2C5A40)}), 5);
  const engine::Color metal = engine::Color::Hex(0x55607A);
  AddShape(world, "Can", {-1.8f, -3.45f},
           engine::Sprite::RoundedRect({1.0f, 1.2f}, 0.1f, {.fill = metal}), 4);
  // Fills the slot between can and lid: it spans y from -2.94 to -2.66, the can ends at -2.85 and
  // the lid starts at -2.65. The eyes reach up to about -2.62, so the lid, drawn last, covers
  // their tops.
  AddShape(world, "Gap", {-1.8f, -2.8f}, engine::Sprite::Rect({0.95f, 0.28f}, {.fill = kHole}), 4);
  AddShape(world, "Lid", {-1.8f, -2.55f},
           engine::Sprite::RoundedRect({1.2f, 0.2f}, 0.08f, {.fill = engine::Color::Hex(0x6C7894)}),
           7);
}

// Hides the eye by disabling its renderer and not its entity, because the enabled flag is what
// Q99Controller tests and sets. The index only goes into the entity's name; the real index is the
// place in `points`.
engine::SpriteRenderer& AddEye(engine::World& world, int index, engine::Vec2 at, int order) {
  auto& eye =
      AddShape(world, ("points[" + std::to_string(index) + "]").c_str(), at,
               engine::Sprite::Ellipse({0.2f, 0.26f}, {.fill = engine::Color::Hex(0xFFE36B),
                                                       .outline = engine::Color::Hex(0xFFF7C2),
                                                       .outlineWidth = 0.04f}),
               order);
  auto& sprite = *eye.Get<engine::SpriteRenderer>();
  sprite.SetEnabled(false);
  return sprite;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0x2B3868), .bottom = engine::Color::Hex(0x425485)});
  // The controller is created before the eyes because the loop below fills its `points` and binds
  // the taps to it. Its position is the one later handed to WinAt.
  auto& quest =
      world.Create({.name = "Q99Controller", .position = {0, -1, 0}}).Add<Q99Controller>();
  AddSky(world);
  AddTree(world);
  AddDoghouse(world);
  AddBushAndBin(world);
  for (int h = 0; h < static_cast<int>(kHideouts.size()); ++h) {
    const Hideout& hideout = kHideouts[h];
    for (int side = 0; side < 2; ++side) {
      // Side 0 lies half a gap to the left and side 1 half a gap to the right: for the tree
      // hollow, x = -2.38 and x = -2.02.
      const engine::Vec2 at = hideout.eyesAt + engine::Vec2{(side - 0.5f) * kEyeGap, 0};
      // The push order must stay hideout by hideout, left eye then right, so that the index in
      // `points` equals 2 * h + side and matches the id the listener passes.
      quest.points.push_back(&AddEye(world, 2 * h + side, at, hideout.eyesOrder));
    }
    auto& spot = world.Create({.name = hideout.name, .position = engine::Vec3(hideout.tapAt)});
    spot.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = hideout.tapSize});
    // Captured by value, since the listener runs on taps long after the loop variable is gone.
    const int id = 2 * h;
    spot.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                        [&quest, id] { quest.Click_Point(id); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 99", Build);

}  // namespace
}  // namespace game
