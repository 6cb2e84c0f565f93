// Quest 124: three bulbs hang from the ceiling over three switches wired in an odd way; no switch
// setting lights all three. The right bulb unscrews: three taps take it away, and then the
// setting on, off, on lights every bulb that is left and wins (tested when a switch is tapped).
#include <array>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"

namespace game {

// Keeps three switch states and a tap count, and turns each tap into new pictures for the bulbs
// and switches. Build draws the sprites, creates the objects and routes their clicks here. A
// switch tap flips one state, looks the setting up in a fixed table, repaints all three lights and
// then tests for the win; taps on the last bulb only lower it and finally hide it. The two paths
// meet in that bulb's active flag, which the win test reads, so the bulb has to be gone before the
// deciding switch tap.
class Quest124Controller : public engine::Component {
 public:
  static constexpr int kTapsToRemove = 3;       // taps that unscrew light 2 completely
  static constexpr float kUnscrewStep = 0.12f;  // world units the bulb drops per tap

  std::array<engine::Ref<engine::SpriteRenderer>, 3> lights;
  engine::Sprite lightOn, lightOff;
  std::array<engine::Ref<engine::SpriteRenderer>, 3> switches;
  engine::Sprite switchOn, switchOff;
  // All false at the start, which agrees with the off pictures the scene gives the bulbs and
  // switches.
  std::array<bool, 3> switchesStatus{};
  int clickLightCount = 0;

  // Bound to the click of light 2, the one that can be taken away.
  void Click_Light() {
    engine::SpriteRenderer* bulb = lights[2].Get();
    if (!bulb) return;
    ++clickLightCount;
    PlayClick();
    // Taps 1 and 2 lower the bulb; tap 3 hides it without another drop. The bulb is deactivated,
    // not destroyed, because the win test still looks it up and a null reference would fail that
    // test.
    if (clickLightCount >= kTapsToRemove) {
      bulb->entity().SetActive(false);
      return;
    }
    Unscrew(bulb->entity());
  }

  // Bound to the click of each switch, ids 0 to 2.
  void Click_Switch(int id) {
    if (id < 0 || id >= 3) return;
    // The flip comes first, so the picture, the wiring and the win test below all see the new
    // setting.
    switchesStatus[id] = !switchesStatus[id];
    if (engine::SpriteRenderer* s = switches[id].Get())
      s->sprite = switchesStatus[id] ? switchOn : switchOff;
    PlayClick();
    const auto [s0, s1, s2] = switchesStatus;
    const std::array<bool, 3> lit = Wiring(s0, s1, s2);
    // A bulb that has been taken away still gets its picture here; being inactive, it stays out of
    // sight.
    for (int i = 0; i < 3; ++i)
      if (engine::SpriteRenderer* l = lights[i].Get()) l->sprite = lit[i] ? lightOn : lightOff;
    const engine::SpriteRenderer* removable = lights[2].Get();
    // On, off, on is the one setting that lights both remaining bulbs. Hiding the bulb while the
    // switches already stand that way does not win at once: a switch has to be moved away and
    // back.
    if (s0 && !s1 && s2 && removable && !removable->entity().activeSelf())
      WinAt(transform().position());
  }

  // Which lights a switch setting turns on. No setting lights all three.
  static std::array<bool, 3> Wiring(bool s0, bool s1, bool s2) {
    // The switches form a binary number with switch 0 as the highest bit: on, off, on gives 4 + 0
    // + 1 = 5, and row 5 lights bulbs 0 and 1.
    const int row = s0 * 4 + s1 * 2 + s2;
    // One switch alone lights the bulb above it (rows 4, 2 and 1), but combinations do not add up:
    // all three on, row 7, lights just the middle bulb. A change to these rows must keep row 5 in
    // step with the setting tested in Click_Switch.
    static constexpr std::array<std::array<bool, 3>, 8> kTable{{
        {false, false, false},
        {false, false, true},
        {false, true, false},
        {true, false, false},
        {true, false, false},
        {true, true, false},
        {true, false, true},
        {false, true, false},
    }};
    return kTable[row];
  }

 private:
  // A quarter turn back and forth, and the bulb sinks a little out of its socket.
  void Unscrew(engine::Entity& bulb) {
    // Two yoyo loops of 0.1 seconds go out to 18 degrees and back, so the bulb ends upright as its
    // 0.2 second drop ends.
    engine::Tween::Rotate(bulb, {0, 0, 18}, 0.1).Loops(2, engine::LoopType::Yoyo);
    // The target is measured from where the bulb is now, so finished drops add up: 1.2 to 1.08,
    // then 0.96.
    engine::Tween::MoveY(bulb, bulb.transform().position().y - kUnscrewStep, 0.2);
  }
  static void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Button_Click);
  }
};

namespace {

constexpr std::array<float, 3> kColumnsX{-2.1f, 0.0f, 2.1f};
constexpr float kBulbY = 1.2f;
constexpr float kSwitchY = -2.6f;
constexpr engine::Vec2 kBulbSize{1.5f, 1.7f};
constexpr engine::Vec2 kSwitchSize{1.1f, 1.6f};

// The 150 by 170 drawing has the same proportions as kBulbSize, so changing one alone would
// distort the bulb. The halo is written first to lie behind the glass.
std::string Bulb(bool on) {
  const char* glass = on ? "#FFD43B" : "#E6E9ED";
  const char* edge = on ? "#E0A100" : "#A9AFB6";
  std::string halo =
      on ? R"(<circle cx="75" cy="62" r="72" fill="#FFE66D" fill-opacity="0.45"/>)" : "";
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="150" height="170" viewBox="0 0 150 170">)" +
         halo +
         R"(<path d="M75 16 a46 46 0 0 1 27 83 v16 h-54 v-16 a46 46 0 0 1 27 -83 z" fill=")" +
         glass + R"(" stroke=")" + edge +
         R"(" stroke-width="5"/>)"
         R"(<rect x="49" y="117" width="52" height="13" rx="4" fill="#A3A9B0"/>)"
         R"(<rect x="51" y="132" width="48" height="12" rx="4" fill="#868C93"/>)"
         R"(<rect x="57" y="146" width="36" height="10" rx="5" fill="#62686F"/></svg>)";
}

std::string Toggle(bool on) {
  const char* slot = on ? "#2EC4B6" : "#C9CED6";
  // SVG y grows downward, so 30 puts the knob at the top for on and 86 at the bottom for off, each
  // 8 units inside the slot's end.
  const int knobY = on ? 30 : 86;
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="110" height="160" viewBox="0 0 110 160">)"
         R"(<rect x="4" y="4" width="102" height="152" rx="20" fill="#FFFDF7" stroke="#C9B79C" stroke-width="6"/>)"
         R"(<rect x="33" y="22" width="44" height="116" rx="22" fill=")" +
         std::string(slot) + R"("/><rect x="27" y=")" + std::to_string(knobY) +
         R"(" width="56" height="44" rx="18" fill="#FFFFFF" stroke="#8D96A3" stroke-width="5"/></svg>)";
}

engine::SpriteRenderer& AddLight(engine::World& world, Quest124Controller& quest, int i) {
  const float x = kColumnsX[i];
  // Slightly below the bulb's upper edge: 1.2 + 0.85 - 0.25 = 1.8. The cord ends here and the
  // socket covers the joint, drawn in front of the bulb.
  const float top = kBulbY + kBulbSize.y / 2 - 0.25f;
  // The cord object sits at y 0, so the line's end points can be given as world heights.
  world.Create({.name = "Cord", .position = {x, 0, 0}})
      .Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
          .sprite = engine::Sprite::Line({0, 3.6f}, {0, top}, 0.07f, engine::Color::Hex(0x5C5F7A)),
          .sortingOrder = 0});
  world.Create({.name = "Socket", .position = {x, top + 0.08f, 0}})
      .Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
          .sprite = engine::Sprite::RoundedRect({0.55f, 0.3f}, 0.08f,
                                                {.fill = engine::Color::Hex(0x4A4E69)}),
          .sortingOrder = 3});
  auto& bulb =
      world.Create({.name = "lights[" + std::to_string(i) + "]", .position = {x, kBulbY, 0}});
  auto& renderer = bulb.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = quest.lightOff, .sortingOrder = 2});
  bulb.Add<engine::BoxCollider>();
  // Lights 0 and 1 are screwed in tight: a tap only rattles them.
  auto& click = bulb.Add<ClickComponent>().ClickEvent();
  if (i == 2)
    click.AddListener(quest, [&quest] { quest.Click_Light(); });
  else
    click.AddListener([&bulb] { ShakeWrong(bulb); });
  return renderer;
}

engine::SpriteRenderer& AddSwitch(engine::World& world, Quest124Controller& quest, int i) {
  auto& toggle = world.Create(
      {.name = "switches[" + std::to_string(i) + "]", .position = {kColumnsX[i], kSwitchY, 0}});
  auto& renderer = toggle.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = quest.switchOff, .sortingOrder = 3});
  toggle.Add<engine::BoxCollider>();
  toggle.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                        [&quest, i] { quest.Click_Switch(i); });
  return renderer;
}

void AddWallPanel(engine::World& world) {
  world.Create({.name = "Panel", .position = {0, kSwitchY, 0}})
      .Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
          .sprite = engine::Sprite::RoundedRect({6.4f, 2.3f}, 0.3f,
                                                {.fill = engine::Color::Hex(0xF3E3C8),
                                                 .outline = engine::Color::Hex(0xDCC3A0),
                                                 .outlineWidth = 0.06f}),
          .sortingOrder = 1});
  auto& plant = AddEmoji(world, "Plant", "🪴", {-2.7f, -4.3f}, 1.0f, 1);
  AddGroundShadow(plant);
  AddIdleMotion(plant, {.kind = engine::IdleKind::Sway});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& quest = world.Create({.name = "Quest124Controller", .position = {0, -0.6f, 0}})
                    .Add<Quest124Controller>();
  // The four sprites must be ready before the loop below, since AddLight and AddSwitch take their
  // starting pictures from the controller.
  quest.lightOn = engine::Sprite::Svg(Bulb(true), kBulbSize);
  quest.lightOff = engine::Sprite::Svg(Bulb(false), kBulbSize);
  quest.switchOn = engine::Sprite::Svg(Toggle(true), kSwitchSize);
  quest.switchOff = engine::Sprite::Svg(Toggle(false), kSwitchSize);
  AddWallPanel(world);
  for (int i = 0; i < 3; ++i) {
    quest.lights[i] = &AddLight(world, quest, i);
    quest.switches[i] = &AddSwitch(world, quest, i);
  }
}

// Constructing this constant at program start registers Build under the scene's name; nothing here
// calls Build directly.
const engine::RegisterScene kScene("scenes/Quest 124", Build);

}  // namespace
}  // namespace game
