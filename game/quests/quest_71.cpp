// Quest 71: one lamb grazes in front of a barn and the player is asked how many lambs live on
// the farm. Every tap on the barn lets one more lamb trot out to its place in the meadow, until
// fourteen have come out and the barn is empty; the typed answer is checked by the generic answer
// check: fifteen.
#include <array>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/templates.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/quest_answers.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Brings the lambs out of the barn; it declares no result of its own.
class Q71Controller : public engine::Component {
 public:
  static constexpr int kLastLamb = 15;  // _countLamb of the last lamb that can come out

  int _countLamb = 1;  // lambs in the meadow, the one at the start included
  std::string Lamb;    // template path of a lamb

  // Bound to a tap on the barn, with its door as the spawn point.
  void SpawnLamb(engine::Transform& trans) {
    if (_countLamb >= kLastLamb) return;
    ++_countLamb;
    engine::Entity* lamb = engine::Templates::Spawn(world(), Lamb);
    if (!lamb) return;
    engine::Transform& t = lamb->transform();
    const engine::Vec3 at = trans.position();
    t.SetPosition({at.x, at.y, static_cast<float>(_countLamb)});
    t.SetEulerAngles({0, 0, 0});
    t.localScale = {1, 1, 1};
  }
};

// On every lamb. Its world z, set by whoever places it, is its place in the flock: the lamb with
// z = k trots to meadow place k - 1 (place 0 being the first lamb's).
class Q71Lamb : public engine::Copyable<Q71Lamb> {
 public:
  static constexpr double kTrotSeconds = 0.7;
  static const std::array<engine::Vec2, 15> kPlaces;  // world, front row first

  void OnStart() override {
    const engine::Vec3 at = transform().position();
    const int place = static_cast<int>(at.z + 0.5f) - 1;
    if (place < 0 || place >= static_cast<int>(kPlaces.size())) return;
    const engine::Vec3 to{kPlaces[place].x, kPlaces[place].y, at.z};
    if (engine::Distance(to.xy(), at.xy()) < 1e-3f) return;
    engine::Tween::Move(entity(), to, kTrotSeconds).Owner(*this);
  }
};

const std::array<engine::Vec2, 15> Q71Lamb::kPlaces{{
    {0.0f, -2.6f},
    {-1.3f, -2.6f},
    {1.3f, -2.6f},
    {-2.6f, -2.6f},
    {2.6f, -2.6f},
    {0.65f, -1.5f},
    {-0.65f, -1.5f},
    {1.95f, -1.5f},
    {-1.95f, -1.5f},
    {3.0f, -1.5f},
    {0.0f, -0.4f},
    {1.3f, -0.4f},
    {2.6f, -0.4f},
    {-1.3f, -0.4f},
    {-2.9f, -0.6f},
}};

namespace {

constexpr const char* kLambTemplate = "Quests/Quest 71 Lamb";
constexpr const char* kAnswer = "15";
constexpr engine::Vec2 kBarnAt{-1.9f, 1.5f};

engine::Entity& BuildLamb(engine::World& world) {
  auto& lamb = AddEmoji(world, "Lamb", "🐑", {}, 0.95f, 4);
  AddGroundShadow(lamb, {.offset = {0, 0.08f}});
  AddIdleMotion(lamb, {.kind = engine::IdleKind::Breathe});
  lamb.Add<Q71Lamb>();
  return lamb;
}
const engine::RegisterTemplate kLamb(kLambTemplate, BuildLamb);

engine::Sprite BarnPicture() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='220' viewBox='0 0 240 220'>"
      "<path d='M20 92 L120 14 L220 92 V214 H20 Z' fill='#D1495B' stroke='#9E2F3F' "
      "stroke-width='8' stroke-linejoin='round'/>"
      "<path d='M8 98 L120 8 L232 98' fill='none' stroke='#FFF7EA' stroke-width='12' "
      "stroke-linecap='round' stroke-linejoin='round'/>"
      "<rect x='96' y='58' width='48' height='34' rx='4' fill='#FFF7EA'/>"
      "<rect x='74' y='126' width='92' height='88' fill='#8C2F39' stroke='#FFF7EA' "
      "stroke-width='8'/><path d='M78 130 L162 210 M162 130 L78 210' stroke='#FFF7EA' "
      "stroke-width='7'/></svg>",
      {2.4f, 2.2f});
}

engine::Entity& AddBarn(engine::World& world) {
  auto& barn = world.Create({.name = "Barn", .position = engine::Vec3(kBarnAt)});
  barn.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = BarnPicture(), .sortingOrder = 2});
  barn.Add<engine::BoxCollider>();
  AddGroundShadow(barn, {.width = 2.4f});
  world.Create({.name = "Door", .parent = &barn.transform(), .position = {0, -0.6f, 0}});
  return barn;
}

void AddMeadow(engine::World& world) {
  auto& fence = world.Create({.name = "Fence", .position = {1.4f, 0.75f, 0}});
  fence.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='60' viewBox='0 0 400 60'>"
          "<path d='M0 20 H400 M0 44 H400' stroke='#C8A27A' stroke-width='8'/>"
          "<path d='M20 4 V58 M110 4 V58 M200 4 V58 M290 4 V58 M380 4 V58' stroke='#A97E55' "
          "stroke-width='12' stroke-linecap='round'/></svg>",
          {4.4f, 0.66f}),
      .sortingOrder = 1});
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {2.5f, 2.1f}, 1.6f, 0),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Cloud", "☁️", {0.6f, 2.5f}, 0.8f, 0),
                {.kind = engine::IdleKind::Bob});
  for (engine::Vec2 at : {engine::Vec2{-3.1f, -3.3f}, engine::Vec2{0.7f, -3.4f},
                          engine::Vec2{3.1f, -3.3f}, engine::Vec2{-0.6f, 0.2f}})
    AddEmoji(world, "Grass", "🌿", at, 0.5f, 1);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD8F3C0), .bottom = engine::Color::Hex(0x9BD77E)});
  AddMeadow(world);
  auto& barn = AddBarn(world);
  auto& quest = world.Create("Q71Controller").Add<Q71Controller>();
  quest.Lamb = kLambTemplate;
  engine::Entity* first = engine::Templates::Spawn(world, kLambTemplate);
  if (first) first->transform().SetPosition({Q71Lamb::kPlaces[0].x, Q71Lamb::kPlaces[0].y, 1});

  // The answer check stands in the middle of the flock, so the marker shows there.
  world.Create({.name = "QuestInputAnswer", .position = {0, -1.5f, 0}})
      .Add<QuestInputAnswer>(kAnswer);

  engine::Transform& door = *barn.transform().child(0);
  barn.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest, &barn, &door] {
    const int before = quest._countLamb;
    quest.SpawnLamb(door);
    if (quest._countLamb == before) ShakeWrong(barn);  // empty: the barn only shivers
  });
}

const engine::RegisterScene kScene("scenes/Quest 71", Build);

}  // namespace
}  // namespace game
