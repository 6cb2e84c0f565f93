// Quest 59: three silent loudspeakers, a plug at the end of their wire and a power outlet on
// the far wall, too far apart for the wire to reach. Holding the plug and the outlet down at the
// same moment (two fingers) connects them: the loudspeakers start to play and the quest is won.
#include <array>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Q59Controller : public engine::Component {
 public:
  // The loudspeakers' animators; each plays its looping "Play" state once enabled.
  engine::Ref<engine::Animator> Loa1, Loa2, Loa3;
  // The two objects to hold; a press on one alone makes it twitch, as it cannot reach.
  engine::Ref<engine::Entity> PowerOutlet, PowerWire;

  void OnStart() override { EnableSpeakers(false); }

  // Bound to the press and release of the outlet.
  void DownPowerOutlet() {
    _powerOutlet = true;
    if (_wire)
      Connect();
    else
      Twitch(PowerOutlet);
  }
  void UpPowerOutlet() { _powerOutlet = false; }
  // Bound to the press and release of the plug.
  void DownPowerWire() {
    _wire = true;
    if (_powerOutlet)
      Connect();
    else
      Twitch(PowerWire);
  }
  void UpPowerWire() { _wire = false; }

 private:
  void Connect() {
    if (!QuestOpen()) return;
    EnableSpeakers(true);
    WinAt(entity());
  }
  void Twitch(engine::Ref<engine::Entity>& thing) {
    if (engine::Entity* e = thing.Get(); e && QuestOpen()) ShakeWrong(*e);
  }
  void EnableSpeakers(bool on) {
    for (auto* loa : {&Loa1, &Loa2, &Loa3})
      if (engine::Animator* a = loa->Get()) a->SetEnabled(on);
  }

  bool _powerOutlet = false;
  bool _wire = false;
};

namespace {

constexpr engine::Vec2 kPlugAt{-1.9f, -3.3f};
constexpr engine::Vec2 kOutletAt{2.2f, 1.6f};
constexpr std::array<engine::Vec2, 3> kSpeakers{{{-2.1f, -1.3f}, {-0.4f, -1.5f}, {1.3f, -1.3f}}};

// A speaker that throbs to the beat once its animator is enabled.
engine::Animator& AddSpeaker(engine::World& world, int index) {
  engine::Vec2 at = kSpeakers[index];
  auto& speaker = AddEmoji(world, "Loa" + std::to_string(index + 1), "🔊", at, 1.3f, 3);
  AddGroundShadow(speaker);
  engine::Clip play({.length = 0.5f, .loop = true});
  play.Scale({{0, {1, 1, 1}}, {0.25f, {1.18f, 1.18f, 1}}, {0.5f, {1, 1, 1}}});
  auto& animator = speaker.Add<engine::Animator>();
  animator.AddState("Play", play);
  return animator;
}

void AddWire(engine::World& world) {
  engine::Vec2 from = kSpeakers[0] + engine::Vec2{0, -0.6f};
  auto& wire = world.Create("Wire");
  wire.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Line(from, kPlugAt + engine::Vec2{0.4f, -0.45f}, 0.08f,
                                     engine::Color::Hex(0x3C3C46)),
      .sortingOrder = 1});
}

engine::Entity& AddOutlet(engine::World& world) {
  auto& outlet = world.Create({.name = "PowerOutlet", .position = engine::Vec3(kOutletAt)});
  outlet.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({1.2f, 1.2f}, 0.2f,
                                            {.fill = engine::Color::Hex(0xF7F7F2),
                                             .outline = engine::Color::Hex(0x9A9A92),
                                             .outlineWidth = 0.06f}),
      .sortingOrder = 2});
  for (float dx : {-0.2f, 0.2f}) {
    auto& hole =
        world.Create({.name = "Hole", .position = engine::Vec3(kOutletAt + engine::Vec2{dx, 0})});
    hole.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::RoundedRect({0.1f, 0.32f}, 0.04f,
                                              {.fill = engine::Color::Hex(0x3C3C46)}),
        .sortingOrder = 3});
  }
  outlet.Add<engine::BoxCollider>();
  return outlet;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE9E4FF), .bottom = engine::Color::Hex(0xCFC6F2)});
  AddWire(world);
  auto& quest =
      world.Create({.name = "Q59Controller", .position = {0.2f, -0.2f, 0}}).Add<Q59Controller>();
  quest.Loa1 = &AddSpeaker(world, 0);
  quest.Loa2 = &AddSpeaker(world, 1);
  quest.Loa3 = &AddSpeaker(world, 2);
  auto& plug = AddEmoji(world, "PowerWire", "🔌", kPlugAt, 1.1f, 3);
  plug.Add<engine::BoxCollider>();
  auto& outlet = AddOutlet(world);
  quest.PowerWire = &plug;
  quest.PowerOutlet = &outlet;
  auto& plugTouch = plug.Add<TouchComponent>();
  plugTouch.onPointerDownEvent.AddListener(quest, [&quest] { quest.DownPowerWire(); });
  plugTouch.onPointerUpEvent.AddListener(quest, [&quest] { quest.UpPowerWire(); });
  auto& outletTouch = outlet.Add<TouchComponent>();
  outletTouch.onPointerDownEvent.AddListener(quest, [&quest] { quest.DownPowerOutlet(); });
  outletTouch.onPointerUpEvent.AddListener(quest, [&quest] { quest.UpPowerOutlet(); });
}

const engine::RegisterScene kScene("scenes/Quest 59", Build);

}  // namespace
}  // namespace game
