// Quest 76: a study at night, so dark that only the glowing light switch on the wall can be made
// out. The switch turns the light on and off; the pen on the desk is there only while the light
// is on, and a tap on it wins.
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Holds one flag for the whole puzzle and lets the switch's click flip it; each flip swaps the
// switch picture and turns three overlays or props on or off together. Build creates the entities,
// hides the ones that belong to the lit state, hands them to the controller and binds both clicks
// to it. What shows through the dark is settled by sorting order: room and pen at 0 to 3,
// lamplight at 25, darkness at 30, switch glow and plate at 39 and 40. A new prop therefore needs
// an order below 30 to be dimmed.
class Quest76Controller : public engine::Component {
 public:
  engine::Ref<engine::Entity> darkness, light, pen;
  engine::Ref<engine::SpriteRenderer> switchOnOff;
  engine::Sprite switchOn, switchOff;
  // Build must agree with this value: darkness active, light and pen inactive, switch drawn off.
  // Otherwise the first tap would show the wrong state.
  bool isTurnOn = false;  // the scene starts dark

  void Click_Switch() {
    // Once the quest is no longer open, a tap changes nothing and makes no sound.
    if (!QuestOpen()) return;
    isTurnOn = !isTurnOn;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Button_Click);
    if (engine::SpriteRenderer* s = switchOnOff.Get()) s->sprite = isTurnOn ? switchOn : switchOff;
    SetShown(light, isTurnOn);
    SetShown(pen, isTurnOn);
    // Darkness takes the opposite value to the light, so exactly one of the two is active after
    // each tap.
    SetShown(darkness, !isTurnOn);
  }

  void Click_Pen() {
    if (engine::Entity* p = pen.Get()) WinAt(*p);
  }

 private:
  // An unset or expired reference is skipped, so the other entities still switch.
  static void SetShown(const engine::Ref<engine::Entity>& e, bool on) {
    if (engine::Entity* x = e.Get()) x->SetActive(on);
  }
};

namespace {

constexpr engine::Vec2 kSwitchAt{-2.4f, 0.1f};
constexpr engine::Vec2 kLampAt{0.6f, 2.2f};
constexpr engine::Vec2 kPenAt{0.75f, -1.05f};
// Height of the middle of the desk board, not its surface: the board is 0.3 thick, so things stand
// at -1.75 + 0.15 = -1.6. The pen, 1.1 high and centred at -1.05, rests exactly there.
constexpr float kDeskTop = -1.75f;
const engine::Color kWood = engine::Color::Hex(0xB07A45);

engine::Entity& AddShape(engine::World& world, const char* name, engine::Sprite sprite,
                         engine::Vec2 at, int order) {
  auto& e = world.Create({.name = name, .position = engine::Vec3(at)});
  e.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = std::move(sprite), .sortingOrder = order});
  return e;
}

void AddRoom(engine::World& world) {
  AddShape(world, "Floor",
           engine::Sprite::Rect({7.4f, 3.2f}, {.fill = engine::Color::Hex(0xD9B48A)}), {0, -4.1f},
           0);
  AddShape(world, "Desk", engine::Sprite::RoundedRect({4.2f, 0.3f}, 0.1f, {.fill = kWood}),
           {0.6f, kDeskTop}, 1);
  // Each leg is 1.9 long and centred at -2.85, so its upper end is at -1.9, flush with the
  // underside of the board.
  for (float x : {-1.3f, 2.5f})
    AddShape(world, "DeskLeg", engine::Sprite::Rect({0.22f, 1.9f}, {.fill = kWood}),
             {x, kDeskTop - 1.1f}, 1);
  // The line's points are relative to y = 2.0, so the cord runs from 5.2 down to 2.4, ending
  // behind the lamp.
  AddShape(world, "Cord",
           engine::Sprite::Line({0, 3.2f}, {0, 0.4f}, 0.05f, engine::Color::Hex(0x5C5F7A)),
           {kLampAt.x, kLampAt.y - 0.2f}, 1);
  // Turned upside down so that the bulb hangs from the cord.
  AddEmoji(world, "Lamp", "💡", kLampAt, 0.9f, 2).transform().localEuler.z = 180;
  AddEmoji(world, "Window", "🪟", {-1.0f, 1.3f}, 1.5f, 1);
  AddEmoji(world, "Moon", "🌙", {-1.0f, 1.4f}, 0.5f, 2);
  AddEmoji(world, "Picture", "🖼️", {2.2f, 1.0f}, 1.1f, 1);
  AddEmoji(world, "Books", "📚", {-0.6f, kDeskTop + 0.6f}, 1.0f, 2);
  AddEmoji(world, "Mug", "☕", {2.0f, kDeskTop + 0.45f}, 0.75f, 2);
  AddIdleMotion(AddEmoji(world, "Plant", "🪴", {-2.6f, -3.6f}, 1.3f, 2),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Cat", "🐈‍⬛", {1.4f, -3.7f}, 1.1f, 2);
}

// A wall switch: a plate and a rocker pressed at the top (on) or at the bottom (off).
engine::Sprite SwitchSprite(bool on) {
  // SVG y grows downward, so the rocker at y = 22 is the upper half. Each rocker is 48 high and
  // fills half of the 96-high recess.
  const char* rocker =
      on ? R"(<rect x="22" y="22" width="56" height="48" rx="10" fill="#2EC4B6"/>)"
         : R"(<rect x="22" y="70" width="56" height="48" rx="10" fill="#9AA5C4"/>)";
  return engine::Sprite::Svg(
      std::string(
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="140" viewBox="0 0 100 140">
  <rect x="4" y="4" width="92" height="132" rx="16" fill="#FFFDF7" stroke="#C9B79A" stroke-width="6"/>
  <rect x="22" y="22" width="56" height="96" rx="10" fill="#E9E2D4"/>)") +
          rocker + "</svg>",
      {1.0f, 1.4f});
}

engine::Entity& AddSwitch(engine::World& world) {
  // A soft glow so that the switch can be found in the dark.
  AddShape(world, "SwitchGlow",
           engine::Sprite::Circle(0.95f, {.fill = engine::Color::Hex(0xFFE9A8, 0.35f)}), kSwitchAt,
           39);
  auto& sw = AddShape(world, "switchOnOff", SwitchSprite(false), kSwitchAt, 40);
  // Slightly larger than the 1.0 by 1.4 plate, so a tap just off its edge still counts.
  sw.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.2f, 1.5f}});
  return sw;
}

// Warm lamplight over the room, shown while the light is on.
engine::Entity& AddLight(engine::World& world) {
  // Centred 1.6 below the lamp, the glow reaches from y = 3.6 to -2.4, taking in both lamp and
  // desk.
  auto& light = AddShape(
      world, "light",
      engine::Sprite::Svg(
          R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">
  <defs><radialGradient id="g"><stop offset="0" stop-color="#FFE9A8" stop-opacity="0.55"/>
  <stop offset="1" stop-color="#FFE9A8" stop-opacity="0"/></radialGradient></defs>
  <circle cx="300" cy="300" r="300" fill="url(#g)"/></svg>)svg",
          {6.0f, 6.0f}),
      {kLampAt.x, kLampAt.y - 1.6f}, 25);
  light.SetActive(false);
  return light;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddRoom(world);
  // The controller has an entity of its own, so hiding the pen or the darkness does not deactivate
  // it.
  auto& quest = world.Create("Quest76Controller").Add<Quest76Controller>();
  auto& pen = AddEmoji(world, "pen", "🖊️", kPenAt, 1.1f, 3);
  pen.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.2f, 1.2f}});
  pen.SetActive(false);
  quest.pen = &pen;
  quest.light = &AddLight(world);
  auto& dark =
      AddShape(world, "darkness",
               engine::Sprite::Rect({7.4f, 13.0f}, {.fill = engine::Color::Hex(0x0B1026, 0.9f)}),
               {0, 0}, 30);
  quest.darkness = &dark;
  auto& sw = AddSwitch(world);
  quest.switchOnOff = sw.Get<engine::SpriteRenderer>();
  quest.switchOn = SwitchSprite(true);
  quest.switchOff = SwitchSprite(false);

  sw.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Switch(); });
  pen.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Pen(); });
}

const engine::RegisterScene kScene("scenes/Quest 76", Build);

}  // namespace
}  // namespace game
