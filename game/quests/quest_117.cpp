// Quest 117: a bottle of flat cola stands on the table, and the question asks to make it fizzy
// and open it. Tapping it does nothing at first; shaking the phone fills it with bubbles, and a
// tap on the fizzing bottle pops its cap and wins.
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/components/click_component.hpp"
#include "game/components/shake_filter.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the bottle, which has a sprite renderer and a box collider; its first child is the cap.
class Q117Controller : public engine::Component {
 public:
  engine::Sprite BottleCola;  // the fizzing bottle
  // Read in OnStart, so other values have to be set before the component starts.
  ShakeFilterSettings shake{.updateInterval = 1.0f / 60, .kernelWidth = 1.0f, .threshold = 2.0f};

  // ClickCola does not check for a shake itself; the disabled collider is what keeps the flat
  // bottle from being opened.
  void OnStart() override {
    if (auto* box = entity().Get<engine::BoxCollider>()) box->SetEnabled(false);
    filter_ = ShakeFilter(shake);
    // The reset has to follow the assignment above, which would otherwise replace the filter that
    // had just been given its starting reading.
    filter_.Reset(Acceleration());
  }

  void OnUpdate() override {
    // Step comes first in the condition, so the filter gets a reading on every update, even after
    // _done is set. Swapping the two tests would stop feeding it.
    if (!filter_.Step(Acceleration()) || _done) return;
    _done = true;
    // Picture and collider change in the same update, so the bottle can be tapped as soon as it
    // looks fizzy.
    if (auto* sprite = entity().Get<engine::SpriteRenderer>()) sprite->sprite = BottleCola;
    if (auto* box = entity().Get<engine::BoxCollider>()) box->SetEnabled(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Quest16_Pop);
    Wobble();
  }

  // Bound to the bottle's click event.
  void ClickCola() {
    // Once the quest is closed, further taps neither report a win nor start another cap move from
    // wherever the cap has got to.
    if (!QuestOpen()) return;
    WinAt(entity());
    // The target is relative to the cap's place on the bottle: from (0, 1.28) it flies to (0.5,
    // 2.88). Without a child the win still stands, just with no flying cap.
    if (engine::Transform* cap = transform().child(0))
      engine::Tween::LocalMove(cap->entity(), cap->localPosition + engine::Vec3{0.5f, 1.6f, 0},
                               0.45)
          .Ease(engine::Ease::OutQuad);
  }

  // Set by the first accepted shake and not cleared here, so the bottle stays fizzy and wobbles
  // once.
  bool _done = false;

 private:
  engine::Vec3 Acceleration() { return world().Get<engine::Input>().acceleration(); }
  void Wobble() {
    // Four legs of 0.08 seconds swing the bottle out and back twice in 0.32 seconds; the callback
    // then sets it exactly upright.
    engine::Tween::Rotate(entity(), {0, 0, 7}, 0.08)
        .Loops(4, engine::LoopType::Yoyo)
        .OnComplete([t = &transform()] { t->SetEulerAngles({}); });
  }
  ShakeFilter filter_;
};

namespace {

constexpr engine::Vec2 kBottleAt{0, -1.0f};
// Same proportions as the 110 x 280 drawing, 100 drawing units to one world unit, so the picture
// is not stretched. Change both together.
constexpr engine::Vec2 kBottleSize{1.1f, 2.8f};  // world units

// The bottle as SVG in a 110 x 280 box: glass, the cola inside, a red label and, when it
// fizzes, bubbles and a head of foam.
std::string BottleSvg(bool fizzing) {
  const char* liquid = fizzing ? "#4A2412" : "#9C6A43";
  // The colour is spliced in between two runs of literals. It is wrapped in std::string because
  // two plain character pointers cannot be joined with +.
  std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 110 280">)"
      R"(<path d="M40 18 h30 v34 q0 16 16 32 q12 12 12 32 v134 q0 16 -16 16 h-54 q-16 0 -16 -16)"
      R"( v-134 q0 -20 12 -32 q16 -16 16 -32 z" fill="#EAF6FA" fill-opacity="0.8")"
      R"( stroke="#7FA7B5" stroke-width="4"/>)"
      R"(<path d="M15 118 q0 -14 10 -22 h60 q10 8 10 22 v128 q0 12 -12 12 h-56 q-12 0 -12 -12 z")"
      R"( fill=")" +
      std::string(liquid) +
      R"("/>)"
      R"(<rect x="12" y="150" width="86" height="52" fill="#E63946"/>)"
      R"(<path d="M12 186 q22 -16 43 0 t43 0" fill="none" stroke="#FFFDF7" stroke-width="6"/>)";
  // SVG paints later elements on top, so foam and bubbles have to be appended after the cola to be
  // seen.
  if (fizzing)
    svg += R"(<ellipse cx="55" cy="98" rx="36" ry="10" fill="#F3E2C8"/>)"
           R"(<g fill="#FFFFFF" fill-opacity="0.75">)"
           R"(<circle cx="30" cy="130" r="4"/><circle cx="72" cy="122" r="5"/>)"
           R"(<circle cx="48" cy="225" r="4"/><circle cx="80" cy="236" r="3"/>)"
           R"(<circle cx="25" cy="232" r="3"/><circle cx="62" cy="214" r="5"/>)"
           R"(<circle cx="45" cy="70" r="4"/><circle cx="63" cy="56" r="3"/></g>)";
  // Both variants stay unclosed until here, which is what lets the fizz be appended.
  return svg + "</svg>";
}

engine::Entity& AddBottle(engine::World& world) {
  auto& bottle = world.Create({.name = "Q117Controller", .position = engine::Vec3(kBottleAt)});
  bottle.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(BottleSvg(false), kBottleSize), .sortingOrder = 3});
  // ClickCola moves child 0, so the cap has to be the first thing parented to the bottle. Its
  // centre sits 0.12 below the bottle's top edge, at 1.4 - 0.12 = 1.28.
  auto& cap = world.Create(
      {.name = "Cap", .parent = &bottle.transform(), .position = {0, kBottleSize.y / 2 - 0.12f}});
  cap.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.4f, 0.2f}, 0.05f,
                                            {.fill = engine::Color::Hex(0xD62828),
                                             .outline = engine::Color::Hex(0x9E1B1B),
                                             .outlineWidth = 0.03f}),
      .sortingOrder = 4});
  // Created enabled; the controller's OnStart turns it off until the shake.
  bottle.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kBottleSize});
  AddGroundShadow(bottle);
  auto& quest = bottle.Add<Q117Controller>();
  // Same size as the flat picture, so the collider still fits after the swap.
  quest.BottleCola = engine::Sprite::Svg(BottleSvg(true), kBottleSize);
  bottle.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickCola(); });
  return bottle;
}

void AddTable(engine::World& world) {
  // The table top is centred on the bottle's lower edge, -1.0 - 1.4 = -2.4, and follows if the
  // bottle is moved or resized.
  auto& top = world.Create({.name = "Table", .position = {0, kBottleAt.y - kBottleSize.y / 2}});
  top.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({6.4f, 0.35f}, 0.12f,
                                            {.fill = engine::Color::Hex(0xC98E55),
                                             .outline = engine::Color::Hex(0x9C6B3C),
                                             .outlineWidth = 0.05f}),
      .sortingOrder = 1});
  // Centred at -3.7 and 2.3 high, the front reaches up to -2.55, just past the top's lower edge at
  // -2.575, so no gap shows between them.
  auto& front =
      world.Create({.name = "TableFront", .position = {0, top.transform().position().y - 1.3f}});
  front.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({6.0f, 2.3f}, {.fill = engine::Color::Hex(0xB57B47)}),
      .sortingOrder = 0});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddTable(world);
  AddBottle(world);
}

const engine::RegisterScene kScene("scenes/Quest 117", Build);

}  // namespace
}  // namespace game
