// Quest 110: a man stands under a low wooden beam, with five hats on the wall beside him. The
// player drags hats onto his head and taps the check mark. Only the flat skullcap, alone on his
// head, fits under the beam: it settles into place and wins. Anything else is wrong at the check
// mark, and the hats stay where they were dropped.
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

// On the wearer: the top of the man's head, whose trigger collider counts the hats dropped on it.
class Quest110Hat : public engine::Component {
 public:
  static constexpr double kSettleSeconds = 0.3;

  engine::Ref<engine::Entity> skullcap;  // named "Skullcap"
  engine::Vec3 skullcapPositionDone{};   // local to this object
  int numberItemTrigger = 0;             // colliders inside the trigger
  int numberItemCorrectTrigger = 0;      // of those, the skullcap

  void OnTriggerEnter(engine::Collider& other) override { Count(other, +1); }
  void OnTriggerExit(engine::Collider& other) override { Count(other, -1); }

  // Bound to the check mark: the one confirming tap.
  void CheckDone(engine::Entity& click) {
    if (!QuestOpen()) return;
    engine::Entity* cap = skullcap.Get();
    if (numberItemTrigger != 1 || numberItemCorrectTrigger != 1 || !cap) {
      WrongAt(click);
      return;
    }
    MarkWin();
    if (auto* drag = cap->Get<DragDropComponent>()) drag->SetEnabled(false);
    cap->transform().SetParent(&transform(), true);
    engine::Tween::LocalMove(*cap, skullcapPositionDone, kSettleSeconds).OnComplete([this] {
      WinAt(entity());
    });
  }
  // Bound to taps that never answer the question (the man himself).
  void ShowClickWrong(engine::Entity& click) { WrongAt(click); }

 private:
  void Count(engine::Collider& other, int step) {
    numberItemTrigger += step;
    if (other.entity().name == "Skullcap") numberItemCorrectTrigger += step;
  }
};

namespace {

// The man sits at a desk, the top of his head a skullcap's height under the beam. The beam is
// drawn over the hats, so a tall one disappears into it.
constexpr engine::Vec2 kManAt{0, -0.65f};
constexpr float kManHeight = 2.6f;
constexpr float kHeadTop = 0.45f;
constexpr float kBeamBottom = 0.86f;
constexpr float kBeamThickness = 0.7f;
// The wearer stands on his face, where the marker goes; its trigger covers the top of his head.
constexpr engine::Vec2 kWearerAt{0, -0.9f};
constexpr engine::Vec2 kTriggerSize{1.5f, 0.6f};
constexpr engine::Vec2 kTriggerOffset{0, kHeadTop + 0.1f - kWearerAt.y};
constexpr engine::Vec3 kCapOnHead{0, kHeadTop + 0.12f - kWearerAt.y, 0};  // local to the wearer
constexpr engine::Vec2 kCapSize{1.3f, 0.42f};
constexpr engine::Vec2 kHatGrab{1.3f, 1.1f};  // every hat's collider
constexpr float kHatHeight = 1.2f;
constexpr engine::Vec2 kCheckAt{2.45f, -3.75f};

struct Hat {
  const char* name;
  const char* emoji;  // empty: the skullcap, drawn
  engine::Vec2 at;
};
constexpr std::array<Hat, 5> kHats{{
    {"TopHat", "🎩", {-2.45f, -0.2f}},
    {"Skullcap", "", {2.45f, -2.0f}},
    {"Crown", "👑", {2.45f, -0.2f}},
    {"SunHat", "👒", {-2.45f, -2.0f}},
    {"Helmet", "⛑️", {-2.45f, -3.75f}},
}};

engine::Sprite SkullcapSprite() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='140' height='46' viewBox='0 0 140 46'>"
      "<path d='M6 42 Q10 4 70 4 Q130 4 134 42 Z' fill='#3D5A98' stroke='#263B6A' "
      "stroke-width='6'/><rect x='4' y='35' width='132' height='10' rx='5' fill='#263B6A'/>"
      "<circle cx='70' cy='7' r='6' fill='#263B6A'/></svg>",
      kCapSize);
}

void AddAttic(engine::World& world) {
  auto& floor = world.Create({.name = "Floor", .position = {0, -4.6f, 0}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 0.12f}, {.fill = engine::Color::Hex(0xC9A27A)}),
      .sortingOrder = 0});
  const float beamY = kBeamBottom + kBeamThickness / 2;
  auto& beam = world.Create({.name = "Beam", .position = {0, beamY, 0}});
  beam.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::Rect({7.4f, kBeamThickness}, {.fill = engine::Color::Hex(0x9C6B43),
                                                        .outline = engine::Color::Hex(0x7A4F2E),
                                                        .outlineWidth = 0.06f}),
      .sortingOrder = 8});
  AddEmoji(world, "Lamp", "💡", {-1.6f, kBeamBottom - 0.3f}, 0.6f, 9);
}

engine::Entity& AddHat(engine::World& world, const Hat& hat) {
  engine::Entity* e = nullptr;
  if (*hat.emoji) {
    e = &AddEmoji(world, hat.name, hat.emoji, hat.at, kHatHeight, 5);
  } else {
    e = &world.Create({.name = hat.name, .position = engine::Vec3(hat.at)});
    e->Add<engine::SpriteRenderer>(
        engine::SpriteRendererSettings{.sprite = SkullcapSprite(), .sortingOrder = 5});
  }
  e->Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kHatGrab});
  e->Add<DragDropComponent>();
  // A peg on the wall under each hat.
  auto& peg =
      world.Create({.name = "Peg", .position = engine::Vec3(hat.at + engine::Vec2{0, -0.45f})});
  peg.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({0.9f, 0.16f}, 0.08f, {.fill = engine::Color::Hex(0xB0855C)}),
      .sortingOrder = 1});
  return *e;
}

engine::Entity& AddMan(engine::World& world) {
  auto& man = AddEmoji(world, "Man", "👨‍🦲", kManAt, kManHeight, 3);
  // His face and shoulders, below the top of his head where the hats go.
  man.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.8f, 2.0f}, .offset = {0, -0.2f}});
  AddIdleMotion(man, {.kind = engine::IdleKind::Blink});
  auto& desk = world.Create({.name = "Desk", .position = {0, -2.55f, 0}});
  desk.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({3.2f, 1.4f}, 0.12f,
                                            {.fill = engine::Color::Hex(0xB98A5E),
                                             .outline = engine::Color::Hex(0x8E6440),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 4});
  AddEmoji(world, "Book", "📖", {-0.8f, -1.6f}, 0.6f, 5);
  AddEmoji(world, "Mug", "☕", {0.9f, -1.6f}, 0.6f, 5);
  return man;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddAttic(world);
  auto& man = AddMan(world);

  auto& wearer = world.Create({.name = "Quest110Hat", .position = engine::Vec3(kWearerAt)});
  wearer.Add<engine::BoxCollider>(engine::BoxColliderSettings{
      .size = kTriggerSize, .offset = kTriggerOffset, .isTrigger = true});
  auto& quest = wearer.Add<Quest110Hat>();
  quest.skullcapPositionDone = kCapOnHead;
  for (const Hat& hat : kHats) {
    auto& e = AddHat(world, hat);
    if (e.name == "Skullcap") quest.skullcap = &e;
  }

  auto& check = AddEmoji(world, "Check", "✅", kCheckAt, 1.1f, 6);
  check.Add<engine::BoxCollider>();
  check.Add<ClickComponent>().ClickEvent().AddListener(
      quest, [&quest, &check] { quest.CheckDone(check); });
  man.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                     [&quest, &man] { quest.ShowClickWrong(man); });
}

const engine::RegisterScene kScene("scenes/Quest 110", Build);

}  // namespace
}  // namespace game
