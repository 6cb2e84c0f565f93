// Quest 80: a door under an evening sky opens for five stars. Each tap switches a star on or
// off; the door counts the taps that light a star, less those that put one out, so the two
// stars already shining do not count. When the count reaches five the door opens and wins.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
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

// Over the door, where the win shows. The five lamps above the door show the count.
class Quest80Controller : public engine::Component {
 public:
  // This is both the count that opens the door and the number of lamps AddDoor makes.
  static constexpr int kStarsToOpen = 5;

  engine::Ref<engine::SpriteRenderer> door;
  engine::Sprite doorOpen;
  engine::Sprite starDark, starLight;
  std::vector<engine::Ref<engine::SpriteRenderer>> lamps;  // kStarsToOpen of them
  engine::Sprite lampOff, lampOn;
  // Starts at 0 although two stars already shine, so it equals the lit stars minus two. It runs
  // from -2, with all seven dark, to 5, with all seven lit.
  int numberStarLight = 0;

  // Bound to a tap on a star, with that star's sprite renderer.
  void Click_Star(engine::SpriteRenderer& star) {
    // Once the quest is over, taps change neither the stars nor the count.
    if (!QuestOpen()) return;
    Twinkle(star.entity());
    // A star's picture is its only state: whatever is not starDark counts as lit. The pictures
    // given to the stars must therefore be the controller's own.
    if (!(star.sprite == starDark)) {
      --numberStarLight;
      star.sprite = starDark;
      ShowCount();
      // Putting a star out only lowers the count, so it can never open the door.
      return;
    }
    ++numberStarLight;
    star.sprite = starLight;
    ShowCount();
    // The count moves by one per tap, so it cannot skip past five and an exact comparison is
    // enough.
    if (numberStarLight != kStarsToOpen) return;
    if (engine::SpriteRenderer* d = door.Get()) {
      d->sprite = doorOpen;
      // Raises the open door from order 1, above the bush and the other scenery.
      d->sortingOrder = 2;
    }
    WinAt(transform().position());
  }

 private:
  // Lamps light from the left: a count of 2 lights lamps 0 and 1, and a negative count lights
  // none. The index is a signed int, because compared as unsigned a count of -1 would turn huge
  // and light them all.
  void ShowCount() {
    for (int i = 0; i < static_cast<int>(lamps.size()); ++i)
      if (engine::SpriteRenderer* lamp = lamps[i].Get())
        lamp->sprite = i < numberStarLight ? lampOn : lampOff;
  }
  static void Twinkle(engine::Entity& star) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Button_Click);
    // Stops the shrink left over from a quick earlier tap, which would otherwise fight the new one
    // over the scale.
    engine::Tween::KillAll(star);
    star.transform().localScale = {1.25f, 1.25f, 1};
    engine::Tween::Scale(star, 1.0f, 0.2).Ease(engine::Ease::OutBack);
  }
};

namespace {

constexpr float kStarRadius = 0.5f;  // world units
constexpr engine::Vec2 kDoorAt{0, -2.7f};
constexpr float kDoorHeight = 2.2f;
constexpr engine::Vec2 kQuestAt{0, -0.7f};  // just over the door and its lamps

struct Star {
  engine::Vec2 at;
  bool lit;
};
// The highest possible count is the number of dark stars, here exactly five, so the door opens
// only when all seven shine. With fewer than kStarsToOpen dark entries the quest could not be won.
// The spacing also keeps the 1.1 unit tap boxes from overlapping.
constexpr std::array<Star, 7> kStars{{
    {{-2.3f, 2.1f}, true},
    {{-0.75f, 2.45f}, false},
    {{0.85f, 1.95f}, false},
    {{2.35f, 2.4f}, true},
    {{-1.9f, 0.35f}, false},
    {{0.1f, 0.55f}, false},
    {{2.1f, 0.25f}, false},
}};

// Serves both the stars and the small lamps; the outline width is fixed, so it looks heavier on a
// lamp.
engine::Sprite StarSprite(float radius, engine::Color fill, engine::Color edge) {
  return engine::Sprite::Polygon(StarPoints(radius),
                                 {.fill = fill, .outline = edge, .outlineWidth = 0.07f});
}

// A doorway full of warm light, its door swung open to the left.
engine::Sprite DoorOpenPicture() {
  // The width follows the 140 by 220 drawing, 2.2 * 140 / 220 = 1.4 units, so the picture is not
  // stretched and stands as tall as the closed door.
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='140' height='220' viewBox='0 0 140 220'>"
      "<rect x='20' y='10' width='110' height='206' rx='10' fill='#7A4A21'/>"
      "<rect x='32' y='22' width='86' height='194' rx='4' fill='#FFF3B0'/>"
      "<ellipse cx='75' cy='120' rx='34' ry='70' fill='#FFFFFF' fill-opacity='0.6'/>"
      "<polygon points='32,22 4,6 4,214 32,216' fill='#A8672F'/>"
      "<circle cx='12' cy='118' r='4' fill='#F4C95D'/></svg>",
      {kDoorHeight * 140 / 220, kDoorHeight});
}

void AddHill(engine::World& world) {
  auto& hill = world.Create({.name = "Hill", .position = {0, -4.6f, 1}});
  hill.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({9.0f, 2.6f}, {.fill = engine::Color::Hex(0x9FCB8F)}),
      .sortingOrder = 0});
  AddEmoji(world, "Moon", "🌙", {-2.8f, -1.2f}, 0.8f, 0);
  AddIdleMotion(AddEmoji(world, "Bush", "🌳", {2.4f, -2.6f}, 1.4f, 1),
                {.kind = engine::IdleKind::Sway});
}

// Leaves starDark and starLight unset; Build must fill them before AddStars uses the returned
// controller.
Quest80Controller& AddDoor(engine::World& world) {
  auto& door = AddEmoji(world, "door", "🚪", kDoorAt, kDoorHeight, 1);
  AddGroundShadow(door, {.offset = {0, 0.05f}});
  auto* quest = &world.Create({.name = "Quest80Controller", .position = engine::Vec3(kQuestAt)})
                     .Add<Quest80Controller>();
  quest->door = door.Get<engine::SpriteRenderer>();
  quest->doorOpen = DoorOpenPicture();
  quest->lampOff =
      StarSprite(0.17f, engine::Color::Hex(0xFFFFFF, 0.55f), engine::Color::Hex(0x8A86B8));
  quest->lampOn = StarSprite(0.17f, engine::Color::Hex(0xFFD23F), engine::Color::Hex(0xD99A00));
  for (int i = 0; i < Quest80Controller::kStarsToOpen; ++i) {
    // Centres the row on the door: for five lamps, i - 2 gives x from -0.84 to 0.84 in steps of
    // 0.42.
    const float x = (i - (Quest80Controller::kStarsToOpen - 1) / 2.0f) * 0.42f;
    auto& lamp = world.Create({.name = "lamps[" + std::to_string(i) + "]",
                               .position = engine::Vec3(kDoorAt + engine::Vec2{x, 1.45f})});
    // Pushed from left to right, the order ShowCount relies on, and all start off to match a count
    // of 0.
    quest->lamps.push_back(&lamp.Add<engine::SpriteRenderer>(
        engine::SpriteRendererSettings{.sprite = quest->lampOff, .sortingOrder = 2}));
  }
  return *quest;
}

void AddStars(engine::World& world, Quest80Controller& quest) {
  for (int i = 0; i < static_cast<int>(kStars.size()); ++i) {
    auto& star = world.Create(
        {.name = "stars[" + std::to_string(i) + "]", .position = engine::Vec3(kStars[i].at)});
    // The lit flag only picks the first picture and leaves the count alone.
    auto& picture = star.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = kStars[i].lit ? quest.starLight : quest.starDark, .sortingOrder = 3});
    star.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.1f, 1.1f}});
    // The callback holds references to the controller and this star's renderer, so both must still
    // exist whenever it runs.
    star.Add<ClickComponent>().ClickEvent().AddListener(
        quest, [&quest, &picture] { quest.Click_Star(picture); });
  }
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xCFCBF5), .bottom = engine::Color::Hex(0xF6DDEB)});
  AddHill(world);
  auto& quest = AddDoor(world);
  // Both pictures must be set before AddStars, which hands them to the stars and so makes the
  // comparison in Click_Star work.
  quest.starDark =
      StarSprite(kStarRadius, engine::Color::Hex(0xB3B1CF), engine::Color::Hex(0x8A86B8));
  quest.starLight =
      StarSprite(kStarRadius, engine::Color::Hex(0xFFD23F), engine::Color::Hex(0xD99A00));
  AddStars(world, quest);
}

const engine::RegisterScene kScene("scenes/Quest 80", Build);

}  // namespace
}  // namespace game
