// Quest 105: four tear-off calendar pages offer answers to how many months of the year have 28
// days. February is the one that comes to mind, but every month reaches its 28th day, so the
// page with 12 wins and the others are wrong. Built from the generic tap check alone.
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

constexpr int kRight = 12;
constexpr engine::Vec2 kPageSize{1.9f, 2.1f};  // world units
constexpr float kHeaderHeight = 0.5f;

struct Page {
  int months;
  engine::Vec2 at;
};
constexpr std::array<Page, 4> kPages{{
    {1, {-1.35f, 0.85f}},
    {12, {1.35f, 0.85f}},
    {7, {-1.35f, -2.15f}},
    {11, {1.35f, -2.15f}},
}};

// A calendar page: a paper sheet with a red binding strip along its top and a big number.
engine::Entity& AddPage(engine::World& world, const Page& page) {
  auto& sheet = world.Create(
      {.name = "Page" + std::to_string(page.months), .position = engine::Vec3(page.at)});
  sheet.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          kPageSize, 0.18f,
          {.fill = theme::kPaper, .outline = engine::Color::Hex(0xC9BFAE), .outlineWidth = 0.06f}),
      .sortingOrder = 2});
  sheet.Add<engine::BoxCollider>();
  auto& strip = world.Create({.name = "Binding",
                              .parent = &sheet.transform(),
                              .position = {0, (kPageSize.y - kHeaderHeight) / 2, 0}});
  strip.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({kPageSize.x, kHeaderHeight}, 0.18f,
                                            {.fill = engine::Color::Hex(0xF26B6B)}),
      .sortingOrder = 3});
  for (float x : {-0.5f, 0.5f}) {
    auto& ring =
        world.Create({.name = "Ring", .parent = &strip.transform(), .position = {x, 0, 0}});
    ring.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Circle(0.09f, {.fill = engine::Color::Hex(0xFFFFFF, 0.9f)}),
        .sortingOrder = 4});
  }
  auto& number = world.Create(
      {.name = "Number", .parent = &sheet.transform(), .position = {0, -kHeaderHeight / 2, 0}});
  number.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = std::to_string(page.months), .size = 110, .color = theme::kInk, .sortingOrder = 4});
  return sheet;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddEmoji(world, "Clock", "🕰️", {-2.75f, -4.25f}, 0.8f, 1);
  AddEmoji(world, "Plant", "🪴", {2.75f, -4.25f}, 0.8f, 1);
  auto& quest = world.Create("QuestClickTrueFalse").Add<QuestClickTrueFalse>();
  for (const Page& page : kPages) {
    auto& sheet = AddPage(world, page);
    engine::Transform* t = &sheet.transform();
    const bool right = page.months == kRight;
    sheet.Add<ClickComponent>().ClickEvent().AddListener(
        quest, [&quest, t, right] { right ? quest.ClickTrue(*t) : quest.ClickFalse(*t); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 105", Build);

}  // namespace
}  // namespace game
