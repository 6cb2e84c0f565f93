// Quest 28: five paint blobs, and the question asks for green, which is not among them. Pushing
// the yellow and the blue blob together mixes green and wins; any other drop deals all five blobs
// anew onto the five starting places.
#include <array>
#include <random>
#include <utility>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/core/game_random.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Judges each drop by where yellow and blue lie, whichever blob was moved. OnStart stores the
// starting places, EndDrag either calls Mix or sends the blobs through Reshuffle, and Build
// supplies the entity refs. Circles() and positions share one index order, so slot i of one
// belongs to slot i of the other.
class Quest28Controller : public engine::Component {
 public:
  static constexpr float kMixDistance = 1.5f;  // yellow to blue, centre to centre, world units

  engine::Ref<engine::Entity> circleRed, circleYellow, circleBlue, circlePink, circleBlack;
  engine::Ref<engine::Entity> green;  // the mixed paint, shown on success
  std::array<engine::Vec3, 5> positions{};

  // Reads the places from the blobs themselves, so the refs must be set before this runs. An unset
  // ref leaves its slot at the default value, which a later shuffle would still deal out.
  void OnStart() override {
    auto circles = Circles();
    for (size_t i = 0; i < circles.size(); ++i)
      if (circles[i]) positions[i] = circles[i]->transform().position();
  }

  // Bound to the EndDragEvent of every circle.
  void EndDrag() {
    engine::Entity* yellow = circleYellow.Get();
    engine::Entity* blue = circleBlue.Get();
    // Once the quest is closed a drop neither wins nor reshuffles.
    if (!QuestOpen() || !yellow || !blue) return;
    const engine::Vec3 a = yellow->transform().position(), b = blue->transform().position();
    // Only x and y are measured, so depth cannot keep the blobs apart. At the start yellow (1.6,
    // 1.3) and blue (0, -0.9) are about 2.72 apart, over the 1.5 limit. The midpoint becomes the
    // place of the mixed paint.
    if (engine::Distance(a.xy(), b.xy()) <= kMixDistance) return Mix((a + b) * 0.5f);
    WrongAt(ControllerPosition());
    Reshuffle();
  }

 private:
  // Unset refs come back as null, so callers test each pointer before using it.
  std::array<engine::Entity*, 5> Circles() const {
    return {circleRed.Get(), circleYellow.Get(), circleBlue.Get(), circlePink.Get(),
            circleBlack.Get()};
  }

  // Green keeps its own z and takes only x and y from the midpoint. Yellow and blue stay active;
  // green is drawn over them by its higher sorting order.
  void Mix(engine::Vec3 at) {
    if (engine::Entity* g = green.Get()) {
      g->transform().SetPosition({at.x, at.y, g->transform().position().z});
      g->SetActive(true);
    }
    WinAt(at);
  }

  // Deals the circles anew: a uniform shuffle of the five starting places.
  void Reshuffle() {
    auto& random = GameRandom::Engine();
    // Slot i swaps with a random slot from i to the end: 0 to 4 first, and only 4 itself last.
    // Starting the range at i is what keeps all 120 orders equally likely. The array is permuted
    // in place, so each deal starts from the previous one but still holds the same five places.
    for (size_t i = 0; i < positions.size(); ++i) {
      std::uniform_int_distribution<size_t> pick(i, positions.size() - 1);
      std::swap(positions[i], positions[pick(random)]);
    }
    auto circles = Circles();
    // Every blob is moved, including the one just dropped, and a blob may get its old place again.
    for (size_t i = 0; i < circles.size(); ++i)
      if (circles[i]) circles[i]->transform().SetPosition(positions[i]);
  }
};

namespace {

// The name becomes the entity's name, and the place is widened to a Vec3 when the blob is created.
struct Paint {
  const char* name;
  uint32_t fill, edge;
  engine::Vec2 at;
};
// The order matters: Build hands out the refs by index. Any two places are at least 2.72 apart, so
// no deal can put yellow and blue within kMixDistance; keep that gap when moving them.
constexpr std::array<Paint, 5> kPaints{{
    {"circleRed", 0xFF5A5F, 0xC7393E, {-1.6f, 1.3f}},
    {"circleYellow", 0xFFD43B, 0xD9A900, {1.6f, 1.3f}},
    {"circleBlue", 0x4D96FF, 0x2B6CC8, {0.0f, -0.9f}},
    {"circlePink", 0xFF8FC7, 0xD9619E, {-1.6f, -3.1f}},
    {"circleBlack", 0x3A3A44, 0x1E1E24, {1.6f, -3.1f}},
}};
// Two blobs touch at 1.3 between centres, so the 1.5 limit also accepts a small gap of about 0.2.
constexpr float kRadius = 0.65f;  // world units

engine::Entity& AddBlob(engine::World& world, const Paint& p) {
  auto& blob = world.Create({.name = p.name, .position = engine::Vec3(p.at)});
  blob.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(kRadius, {.fill = engine::Color::Hex(p.fill),
                                                 .outline = engine::Color::Hex(p.edge),
                                                 .outlineWidth = 0.08f}),
      .sortingOrder = 3});
  blob.Add<engine::CircleCollider>();
  return blob;
}

void AddPalette(engine::World& world) {
  auto& board = world.Create({.name = "Palette", .position = {0, -0.9f, 0}});
  board.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({6.4f, 7.0f}, 0.8f,
                                            {.fill = engine::Color::Hex(0xFFFDF7, 0.9f),
                                             .outline = engine::Color::Hex(0xE3C9A8),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 0});
  AddEmoji(world, "Brush", "🖌️", {2.7f, 2.5f}, 0.8f, 1);
  AddEmoji(world, "Paints", "🎨", {-2.7f, 2.5f}, 0.8f, 1);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddPalette(world);
  auto& quest = world.Create("Quest28Controller").Add<Quest28Controller>();
  std::array<engine::Entity*, 5> blobs{};
  for (size_t i = 0; i < kPaints.size(); ++i) {
    blobs[i] = &AddBlob(world, kPaints[i]);
    // The listener holds a reference to the component, which must stay valid for as long as blobs
    // can be dropped.
    blobs[i]->Add<DragDropComponent>().EndDragEvent().AddListener(quest,
                                                                  [&quest] { quest.EndDrag(); });
  }
  // These indices must follow kPaints; swapping two rows there would make another pair of colours
  // win.
  quest.circleRed = blobs[0];
  quest.circleYellow = blobs[1];
  quest.circleBlue = blobs[2];
  quest.circlePink = blobs[3];
  quest.circleBlack = blobs[4];

  // Created inactive, so it stays hidden until Mix activates it.
  auto& green = world.Create(engine::EntitySettings{.name = "Green", .active = false});
  green.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(kRadius * 1.25f, {.fill = engine::Color::Hex(0x3DBE5A),
                                                         .outline = engine::Color::Hex(0x25923F),
                                                         .outlineWidth = 0.08f}),
      .sortingOrder = 6});
  quest.green = &green;
}

const engine::RegisterScene kScene("scenes/Quest 28", Build);

}  // namespace
}  // namespace game
