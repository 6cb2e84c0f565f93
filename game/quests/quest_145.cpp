// Quest 145: two lamps, each with a wall switch and a counter that starts at 1. Switching a lamp
// on again adds one to its counter (the left one jumps from 10 straight to 12); the player must
// bring the left counter to 14 and the right one to 3. Going past either number shows the wrong
// marker and both lamps start over a second later.
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Q145Controller : public engine::Component {
 public:
  static constexpr int kGoalA = 14, kGoalB = 3;
  static constexpr int kSkippedA = 11;  // lamp A's counter never shows this value

  // Each switch has two children: the first drawn while its lamp is on, the second while off.
  engine::Ref<engine::Entity> ButtonA, ButtonB;
  engine::Ref<engine::TextMesh> TextA, TextB;
  engine::Ref<engine::SpriteRenderer> LightA, LightB;
  engine::Sprite LightOn, LightOff;

  int _countA = 1, _countB = 1;
  bool _lightA_On = true, _lightB_On = true;

  void OnCreate() override {
    Callable("Start", [this] { Start(); });
  }
  void OnStart() override { Start(); }

  // Both lamps on, both counters at 1.
  void Start() {
    _countA = _countB = 1;
    _lightA_On = _lightB_On = true;
    Show(TextA, LightA, ButtonA, _countA, true);
    Show(TextB, LightB, ButtonB, _countB, true);
  }

  // Bound to a tap on the left switch.
  void BtnLightA() {
    if (!QuestOpen()) return;
    if (Toggle(_lightA_On)) _countA += _countA == kSkippedA - 1 ? 2 : 1;
    Show(TextA, LightA, ButtonA, _countA, _lightA_On);
    if (_countA > kGoalA)
      Overshoot();
    else if (_countA == kGoalA && _countB == kGoalB)
      WinAt({0, 0, 0});
  }

  // Bound to a tap on the right switch.
  void BtnLightB() {
    if (!QuestOpen()) return;
    if (Toggle(_lightB_On)) ++_countB;
    Show(TextB, LightB, ButtonB, _countB, _lightB_On);
    if (_countB > kGoalB)
      Overshoot();
    else if (_countB == kGoalB && _countA == kGoalA)
      WinAt({0, 0, 0});
  }

 private:
  // Flips the lamp; true when it was just switched on.
  static bool Toggle(bool& on) {
    on = !on;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Button_Click);
    return on;
  }
  void Overshoot() {
    WrongAt(TextA ? TextA->transform().position() : engine::Vec3{});
    CallAfter("Start", 1.0);
  }
  void Show(engine::Ref<engine::TextMesh>& text, engine::Ref<engine::SpriteRenderer>& light,
            engine::Ref<engine::Entity>& button, int count, bool on) {
    if (text) text->SetText(std::to_string(count));
    if (light) light->sprite = on ? LightOn : LightOff;
    if (!button) return;
    if (engine::Transform* first = button->transform().child(0)) first->entity().SetActive(on);
    if (engine::Transform* second = button->transform().child(1)) second->entity().SetActive(!on);
  }
};

namespace {

constexpr float kLampX = 1.5f;  // world units either side of the middle
constexpr float kLampY = 1.3f, kCounterY = -0.55f, kSwitchY = -2.7f;
constexpr engine::Vec2 kPlateSize{1.2f, 1.7f};

// A bulb hanging from its cord, lit (yellow with rays) or dark (grey glass).
engine::Sprite Bulb(bool lit) {
  const std::string glass = lit ? "#FFD93D" : "#D5D9E0";
  const std::string rays =
      lit ? "<g stroke='#FFB703' stroke-width='7' stroke-linecap='round'>"
            "<path d='M20 92 H4 M196 92 H180 M38 34 L26 22 M162 34 L174 22 M34 150 L22 162 "
            "M166 150 L178 162'/></g>"
          : "";
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='240' viewBox='0 0 200 240'>" +
          rays + "<circle cx='100' cy='92' r='62' fill='" + glass +
          "' stroke='#8D99AE' stroke-width='6'/>"
          "<rect x='70' y='150' width='60' height='46' rx='8' fill='#8D99AE'/>"
          "<path d='M72 166 H128 M72 182 H128' stroke='#6C7689' stroke-width='5'/>"
          "<path d='M100 196 V240' stroke='#6C7689' stroke-width='6'/></svg>",
      {2.0f, 2.4f});
}

// A toggle drawn on the switch plate: up (on, green) or down (off, grey).
engine::Entity& AddToggle(engine::World& world, engine::Entity& plate, bool on) {
  auto& toggle = world.Create({.name = on ? "On" : "Off",
                               .parent = &plate.transform(),
                               .position = {0, on ? 0.3f : -0.3f, 0}});
  toggle.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({0.55f, 0.75f}, 0.14f,
                                      {.fill = engine::Color::Hex(on ? 0x2EC4B6 : 0xB9BFCF),
                                       .outline = engine::Color::Hex(on ? 0x1E8C82 : 0x8D99AE),
                                       .outlineWidth = 0.06f}),
      .sortingOrder = 4});
  return toggle;
}

engine::Entity& AddSwitch(engine::World& world, const char* name, float x) {
  auto& plate = world.Create({.name = name, .position = {x, kSwitchY, 0}});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(kPlateSize, 0.2f,
                                            {.fill = engine::Color::Hex(0xFFFDF7),
                                             .outline = engine::Color::Hex(0xB9BFCF),
                                             .outlineWidth = 0.08f}),
      .sortingOrder = 3});
  plate.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kPlateSize});
  AddToggle(world, plate, true);
  AddToggle(world, plate, false);
  return plate;
}

engine::TextMesh& AddCounter(engine::World& world, const char* name, float x) {
  auto& card = world.Create({.name = "Card", .position = {x, kCounterY, 0}});
  card.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({1.5f, 1.0f}, 0.18f, {.fill = engine::Color::Hex(0x2B2D42)}),
      .sortingOrder = 2});
  auto& text = world.Create({.name = name, .position = {x, kCounterY, 0}});
  return text.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = "1", .size = 64, .color = engine::Color::Hex(0xFFF1C9), .sortingOrder = 3});
}

engine::SpriteRenderer& AddLamp(engine::World& world, const char* name, float x) {
  auto& lamp = world.Create({.name = name, .position = {x, kLampY, 0}});
  return lamp.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = Bulb(true), .sortingOrder = 2});
}

void AddWall(engine::World& world) {
  auto& floor = world.Create({.name = "Floor", .position = {0, -4.9f, 0}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 1.6f}, {.fill = engine::Color::Hex(0xE2C49C)}),
      .sortingOrder = 0});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddWall(world);
  auto& quest = world.Create("Q145Controller").Add<Q145Controller>();
  quest.LightOn = Bulb(true);
  quest.LightOff = Bulb(false);
  quest.LightA = &AddLamp(world, "LightA", -kLampX);
  quest.LightB = &AddLamp(world, "LightB", kLampX);
  quest.TextA = &AddCounter(world, "TextA", -kLampX);
  quest.TextB = &AddCounter(world, "TextB", kLampX);
  auto& a = AddSwitch(world, "ButtonA", -kLampX);
  auto& b = AddSwitch(world, "ButtonB", kLampX);
  quest.ButtonA = &a;
  quest.ButtonB = &b;
  a.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.BtnLightA(); });
  b.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.BtnLightB(); });
}

const engine::RegisterScene kScene("scenes/Quest 145", Build);

}  // namespace
}  // namespace game
