// Quest 105: runners on a track above a winners' podium with steps 1, 2 and 3. The player is
// told they have just overtaken the runner in second place: that takes the second place, not
// the first, so step 2 wins and the others are wrong. Built from the generic tap check alone.
#include <array>
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/components/click_component.hpp"
#include "game/components/quest_answers.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"

namespace game {
namespace {

constexpr int kRightPlace = 2;
constexpr float kGroundY = -3.6f;   // world units: where the podium stands
constexpr float kStepWidth = 1.8f;  // world units
constexpr float kTrackY = 1.2f;     // world units: the middle of the track

struct Step {
  int place;
  float x;       // world units
  float height;  // world units
  uint32_t fill;
  uint32_t edge;
};
constexpr std::array<Step, 3> kSteps{{
    {2, -1.95f, 1.9f, 0xD9E2EA, 0x9AA8B6},
    {1, 0.0f, 2.6f, 0xF4C95D, 0xC99A2E},
    {3, 1.95f, 1.4f, 0xE8B48A, 0xB07A50},
}};

// One step of the podium, named "Step<place>", its place written on its face.
engine::Entity& AddStep(engine::World& world, const Step& step) {
  const engine::Vec2 centre{step.x, kGroundY + step.height / 2};
  auto& block =
      world.Create({.name = "Step" + std::to_string(step.place), .position = engine::Vec3(centre)});
  block.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({kStepWidth, step.height}, 0.12f,
                                            {.fill = engine::Color::Hex(step.fill),
                                             .outline = engine::Color::Hex(step.edge),
                                             .outlineWidth = 0.08f}),
      .sortingOrder = 2});
  block.Add<engine::BoxCollider>();
  AddGroundShadow(block);
  auto& number = world.Create({.name = "Number",
                               .parent = &block.transform(),
                               .position = {0, step.height / 2 - 0.62f, 0}});
  number.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = std::to_string(step.place), .size = 96, .color = theme::kInk, .sortingOrder = 3});
  return block;
}

// The running track behind the race: a clay band with white lane lines, two runners and the
// finish flag they run to.
void AddTrack(engine::World& world) {
  auto& track = world.Create({.name = "Track", .position = {0, kTrackY, 0}});
  track.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 1.5f}, {.fill = engine::Color::Hex(0xF0A98A)}),
      .sortingOrder = 0});
  for (float y : {-0.7f, 0.7f}) {
    auto& line =
        world.Create({.name = "Lane", .parent = &track.transform(), .position = {0, y, 0}});
    line.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Rect({7.4f, 0.07f}, {.fill = engine::Color::Hex(0xFFFFFF, 0.9f)}),
        .sortingOrder = 1});
  }
  AddEmoji(world, "Flag", "🏁", {-2.9f, kTrackY + 0.3f}, 1.1f, 1);
  for (float x : {-0.2f, 1.6f}) {
    auto& runner = AddEmoji(world, "Runner", "🏃", {x, kTrackY + 0.05f}, 1.3f, 2);
    AddIdleMotion(runner, {.kind = engine::IdleKind::Breathe});
  }
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddTrack(world);
  auto& quest = world.Create("QuestClickTrueFalse").Add<QuestClickTrueFalse>();
  for (const Step& step : kSteps) {
    auto& block = AddStep(world, step);
    engine::Transform* t = &block.transform();
    const bool right = step.place == kRightPlace;
    block.Add<ClickComponent>().ClickEvent().AddListener(
        quest, [&quest, t, right] { right ? quest.ClickTrue(*t) : quest.ClickFalse(*t); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 105", Build);

}  // namespace
}  // namespace game
