// Quest 133: a full glass of water stands on a table and the player is asked to empty it. The
// glass cannot be lifted; turning the phone upside down pours the water out of its mouth, and
// once the glass is empty the quest is won.
#include <algorithm>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Pours the water once the phone turns upside down (a change into that position, so a phone
// already upside down at the start must be turned away and back).
class Quest133Controller : public engine::Component {
 public:
  static constexpr double kPourSeconds = 3.0;

  engine::Ref<engine::Entity> waterMask;  // carries the water; its local y rises out of the glass
  engine::Ref<engine::Entity> waterFoam;  // the froth on top, gone once the glass is empty
  float positionYWin = 0;                 // local y of waterMask when the water is out
  // Only the water inside the glass shows: the part the mask has carried past the mouth is
  // poured out. Units are the glass's local units.
  engine::Ref<engine::Entity> water;      // a child of waterMask, drawn `waterDepth` high
  engine::Ref<engine::Entity> stream;     // the water falling from the mouth while it pours
  float waterBottom = 0, waterDepth = 0;  // the full water's lower edge and height, mask space
  float mouthY = 0;                       // the glass's rim

  void OnStart() override { lastDeviceOrientation_ = Orientation(); }

  void OnUpdate() override {
    if (!QuestOpen()) return;
    const engine::DeviceOrientation now = Orientation();
    if (lastDeviceOrientation_ != kUpsideDown && now == kUpsideDown) Pour();
    lastDeviceOrientation_ = now;
  }

  void OnLateUpdate() override {
    if (!waterMask || !water) return;
    const float maskY = waterMask->transform().localPosition.y;
    const float bottom = waterBottom + maskY;
    const float top = std::min(bottom + waterDepth, mouthY);
    const bool inside = top - bottom > 0.01f;
    water->SetActive(inside);
    if (waterFoam && waterFoam->activeSelf()) waterFoam->transform().localPosition.y = top - maskY;
    if (!inside) return;
    water->transform().localScale.y = (top - bottom) / waterDepth;
    water->transform().localPosition.y = (top + bottom) / 2 - maskY;
  }

  // A tap on the glass: it only wobbles, the water stays in.
  void ClickGlass() {
    if (QuestOpen()) ShakeWrong(entity());
  }

 private:
  static constexpr engine::DeviceOrientation kUpsideDown =
      engine::DeviceOrientation::PortraitUpsideDown;

  engine::DeviceOrientation Orientation() const {
    return world().Get<engine::Input>().orientation();
  }

  void Pour() {
    MarkWin();
    if (!waterMask) return WinAt(engine::Vec3{});
    if (stream) stream->SetActive(true);
    engine::Tween::LocalMoveY(*waterMask, positionYWin, kPourSeconds)
        .Ease(engine::Ease::InQuad)
        .OnComplete([this] {
          if (waterFoam) waterFoam->SetActive(false);
          if (stream) stream->SetActive(false);
          WinAt(engine::Vec3{});
        })
        .Owner(*this);
  }

  engine::DeviceOrientation lastDeviceOrientation_ = engine::DeviceOrientation::Portrait;
};

namespace {

constexpr engine::Vec2 kGlassAt{0, -1.6f};
constexpr engine::Vec2 kGlassSize{2.0f, 3.0f};
constexpr float kWaterDepth = 2.7f;  // world units of water in the full glass

engine::Sprite GlassSprite() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='300' viewBox='0 0 200 300'>"
      "<path d='M8 6 L30 288 Q31 296 40 296 H160 Q169 296 170 288 L192 6' fill='#E8F7FF' "
      "fill-opacity='0.35' stroke='#7FA7BF' stroke-width='8' stroke-linejoin='round'/>"
      "<path d='M40 40 L52 250' stroke='#FFFFFF' stroke-opacity='0.8' stroke-width='10' "
      "stroke-linecap='round'/></svg>",
      kGlassSize);
}

void AddTable(engine::World& world) {
  auto& table = world.Create({.name = "Table", .position = {0, -3.55f, 0}});
  table.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({6.6f, 0.5f}, 0.2f, {.fill = engine::Color::Hex(0xC98B5A)}),
      .sortingOrder = 0});
  AddEmoji(world, "Plant", "🪴", {-2.6f, -2.75f}, 1.1f, 1);
  AddEmoji(world, "Lamp", "🕯️", {2.6f, -2.8f}, 1.0f, 1);
}

// The water (a tapered block under the glass's outline) and its foam, both children of the mask.
void AddWater(engine::World& world, engine::Entity& glass, Quest133Controller& quest) {
  const float bottom = -kGlassSize.y / 2 + 0.1f;
  auto& mask = world.Create({.name = "waterMask", .parent = &glass.transform()});
  auto& water = world.Create(
      {.name = "Water", .parent = &mask.transform(), .position = {0, bottom + kWaterDepth / 2, 0}});
  water.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='170' height='230' viewBox='0 0 170 "
          "230'><path d='M0 0 H170 L152 222 Q151 230 142 230 H28 Q19 230 18 222 Z' "
          "fill='#5FB7E5' fill-opacity='0.85'/></svg>",
          {1.7f, kWaterDepth}),
      .sortingOrder = 2});
  auto& foam = world.Create(
      {.name = "waterFoam", .parent = &mask.transform(), .position = {0, bottom + kWaterDepth, 0}});
  foam.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({1.72f, 0.18f}, 0.09f,
                                            {.fill = engine::Color::Hex(0xEAF8FF)}),
      .sortingOrder = 3});
  quest.waterMask = &mask;
  quest.waterFoam = &foam;
  quest.water = &water;
  quest.waterBottom = bottom;
  quest.waterDepth = kWaterDepth;
  quest.mouthY = kGlassSize.y / 2 - 0.02f;
}

// From the rim up under the question band: the way water falls with the phone upside down.
void AddStream(engine::World& world, engine::Entity& glass, Quest133Controller& quest) {
  const float from = kGlassSize.y / 2, to = 5.0f;  // glass local
  auto& stream = world.Create(
      {.name = "Stream", .parent = &glass.transform(), .position = {0, (from + to) / 2, 0}});
  stream.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({0.55f, to - from}, 0.27f,
                                            {.fill = engine::Color::Hex(0x5FB7E5, 0.75f)}),
      .sortingOrder = 2});
  stream.SetActive(false);
  quest.stream = &stream;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddTable(world);
  auto& glass = world.Create({.name = "Quest133Controller", .position = engine::Vec3(kGlassAt)});
  glass.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = GlassSprite(), .sortingOrder = 4});
  glass.Add<engine::BoxCollider>();
  AddGroundShadow(glass);
  auto& quest = glass.Add<Quest133Controller>();
  AddWater(world, glass, quest);
  AddStream(world, glass, quest);
  quest.positionYWin = quest.mouthY - quest.waterBottom + 0.05f;  // all of it past the rim
  glass.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickGlass(); });
}

const engine::RegisterScene kScene("scenes/Quest 133", Build);

}  // namespace
}  // namespace game
