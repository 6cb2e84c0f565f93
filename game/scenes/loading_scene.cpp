/*
 * Shows a progress bar while the next scene loads. BuildLoading creates the whole screen inactive
 * and gives LoadingScene references to it and to the bar's fill. LoadingScene starts the load as
 * soon as it is created, then on each update reveals the screen if it is still running and
 * stretches the fill to the reported progress. A quick load therefore passes without the screen
 * flashing up.
 */
#include "game/scenes/loading_scene.hpp"

#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {
namespace {
constexpr float kBarWidth = 4.8f;

void BuildLoading(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0x7FD3FF), .bottom = engine::Color::Hex(0xC9F0FF)});
  // Hidden unless the load takes longer than the first frame (see LoadingScene::OnUpdate).
  auto& screen = world.Create(engine::EntitySettings{.name = "Screen", .active = false});
  AddEmoji(world, "Logo", "🧩", {0, 1.6f}, 2.4f).transform().SetParent(&screen.transform());
  auto& title = world.Create(engine::EntitySettings{
      .name = "Title", .parent = &screen.transform(), .position = {0, -0.4f, 0}});
  title.Add<engine::TextMesh>(engine::TextMeshSettings{.text = "Quirk Quest",
                                                       .font = "NotoSans-Bold",
                                                       .size = 96,
                                                       .color = engine::Color::Hex(0x1E3A5F)});
  auto& bar = world.Create(engine::EntitySettings{
      .name = "ProgressBar", .parent = &screen.transform(), .position = {0, -2.2f, 0}});
  bar.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({kBarWidth, 0.36f}, 0.18f,
                                            {.fill = engine::Color::Hex(0xFFFFFF, 0.7f)}),
      .sortingOrder = 1});
  // The fill's origin is its left edge: its corners start at x = 0 and the entity sits at the
  // bar's left end, x = -2.4. Scaling x therefore grows it to the right only, and progress 0.5
  // gives a width of 2.4, half the bar.
  auto& fill = world.Create(
      {.name = "ProgressFill", .parent = &bar.transform(), .position = {-kBarWidth / 2, 0, 0}});
  fill.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Polygon(
          {{0, -0.14f}, {kBarWidth, -0.14f}, {kBarWidth, 0.14f}, {0, 0.14f}},
          {.fill = engine::Color::Hex(0x2E9BFF)}),
      .sortingOrder = 2});
  // Matches the minimum used in OnUpdate, so the bar starts as a thin sliver, about 0.1 units
  // wide.
  fill.transform().localScale = {0.02f, 1, 1};
  auto& loader = world.Create("LoadingScene");
  auto& loading = loader.Add<LoadingScene>();
  loading.progressFill = &fill;
  loading.screen = &screen;
}
engine::RegisterScene kLoading("scenes/Loading", BuildLoading);
}  // namespace

void LoadingScene::OnCreate() { LoadBeginScene(); }

void LoadingScene::LoadBeginScene() { world().scenes().Load(1); }

void LoadingScene::OnUpdate() {
  if (++frames_ > 1)
    if (auto* s = screen.Get(); s && !s->activeSelf()) s->SetActive(true);
  auto* fill = progressFill.Get();
  if (!fill) return;
  // When no load is running, progress counts as 0 and the fill falls back to its minimum width.
  float p = world().scenes().loading() ? world().scenes().progress() : 0.0f;
  fill->transform().localScale.x = std::max(0.02f, p);
}

}  // namespace game
