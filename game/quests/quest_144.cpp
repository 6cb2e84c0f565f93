// Quest 144: a big die has lost its dots; only pale spots mark where they belong. Every tap on a
// spot paints the dot at that spot, and once as many taps as there are dots have landed the die
// shows its six and the level is won. Every tap counts, also one on a dot already painted.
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

class Quest144Controller : public engine::Component {
 public:
  // The dots; their renderers start switched off and each tap switches one on.
  std::vector<engine::Ref<engine::SpriteRenderer>> circles;
  int count = 0;  // taps counted so far

  // Bound to the tap target of circle `index`.
  void Click_Circle(int index) {
    if (!QuestOpen() || count >= static_cast<int>(circles.size())) return;
    ++count;
    if (index >= 0 && index < static_cast<int>(circles.size()) && circles[index]) {
      circles[index]->SetEnabled(true);
      Pop(circles[index]->entity());
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Quest16_Pop);
    if (count == static_cast<int>(circles.size())) WinAt({0, 0, 0});
  }

 private:
  static void Pop(engine::Entity& dot) {
    dot.transform().localScale = {1, 1, 1};
    engine::Tween::Scale(dot, 1.25f, 0.08).Loops(2, engine::LoopType::Yoyo);
  }
};

namespace {

constexpr engine::Vec2 kDieAt{0, -1.0f};
constexpr float kDieSize = 4.6f;     // world units, each side
constexpr float kDotRadius = 0.42f;  // world units
constexpr float kTapSize = 1.15f;    // world units, each side of a dot's tap area
constexpr std::array<engine::Vec2, 6> kDots{{
    {-1.15f, 1.35f},
    {1.15f, 1.35f},
    {-1.15f, 0},
    {1.15f, 0},
    {-1.15f, -1.35f},
    {1.15f, -1.35f},
}};

void AddDie(engine::World& world) {
  auto& die = world.Create({.name = "Die", .position = engine::Vec3(kDieAt)});
  die.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({kDieSize, kDieSize}, 0.7f,
                                            {.fill = engine::Color::Hex(0xFFFDF7),
                                             .outline = engine::Color::Hex(0xB9BFCF),
                                             .outlineWidth = 0.12f}),
      .sortingOrder = 2});
  AddGroundShadow(die, {.width = kDieSize});
}

engine::Entity& AddDot(engine::World& world, int index) {
  const engine::Vec3 at(kDieAt + kDots[index]);
  auto& spot = world.Create({.name = "Spot", .position = at});
  spot.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(kDotRadius, {.fill = engine::Color::Hex(0xEEF0F5),
                                                    .outline = engine::Color::Hex(0xD3D7E2),
                                                    .outlineWidth = 0.05f}),
      .sortingOrder = 3});
  auto& dot = world.Create({.name = "circles[" + std::to_string(index) + "]", .position = at});
  auto& renderer = dot.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(kDotRadius, {.fill = engine::Color::Hex(0x2B2D42)}),
      .sortingOrder = 4});
  renderer.SetEnabled(false);
  dot.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {kTapSize, kTapSize}});
  return dot;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& table = world.Create({.name = "Table", .position = {0, -4.2f, 0}});
  table.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 2.6f}, {.fill = engine::Color::Hex(0xE9C496)}),
      .sortingOrder = 0});
  AddDie(world);
  auto& quest = world.Create("Quest144Controller").Add<Quest144Controller>();
  for (int i = 0; i < static_cast<int>(kDots.size()); ++i) {
    auto& dot = AddDot(world, i);
    quest.circles.push_back(dot.Get<engine::SpriteRenderer>());
    dot.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                       [&quest, i] { quest.Click_Circle(i); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 144", Build);

}  // namespace
}  // namespace game
