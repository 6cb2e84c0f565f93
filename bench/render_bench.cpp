// A software-rendered 720 x 1280 frame of 100 sprites, and the texture cache across a rebuild
// of the same scene.
#include <benchmark/benchmark.h>

#include "engine/core/world.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_cache.hpp"

namespace {
using namespace engine;

const char* const kEmoji[] = {"🐱", "🍎", "🐟", "🌳", "🚗", "⭐", "🔥", "🎈", "🐶", "🍌"};

// A level-like scene: a gradient background, 60 emoji and 40 SVG shapes of 0.6 to 1.4 units,
// a fifth of them turned, a few fading, and a line.
void BuildScene(World& world) {
  world.Create("Main Camera").Add<Camera>(CameraSettings{.background = Color::Hex(0x203040)});
  world.Create("Background")
      .Add<SpriteRenderer>(SpriteRendererSettings{
          .sprite = Sprite::Rect({7.2f, 12.8f}, {.gradient = Gradient{.from = Color::Hex(0x88ccff),
                                                                      .to = Color::Hex(0xffffff)}}),
          .sortingOrder = -10});
  for (int i = 0; i < 100; ++i) {
    float size = 0.6f + (i % 5) * 0.2f;
    Vec3 at{-3.0f + (i % 10) * 0.66f, -5.5f + (i / 10) * 1.2f, 0};
    Sprite sprite = i % 5 < 3 ? Sprite::Emoji(kEmoji[i % 10], size)
                    : i % 2   ? Sprite::RoundedRect({size, size * 0.7f}, 0.15f,
                                                    {.fill = Color::Hex(0xffaa33),
                                                     .outline = Color::Hex(0x553311),
                                                     .outlineWidth = 0.04f})
                              : Sprite::Circle(size / 2, {.fill = Color::Hex(0x66dd88)});
    auto& e = world.Create({.name = "S", .position = at, .euler = {0, 0, i % 5 == 1 ? 20.0f : 0}});
    e.Add<SpriteRenderer>(SpriteRendererSettings{
        .sprite = sprite, .color = Color{1, 1, 1, i % 17 == 0 ? 0.6f : 1.0f}});
  }
  world.Create("Line").Add<LineRenderer>(LineRendererSettings{
      .points = {{-3, 5, 0}, {0, 6, 0}, {3, 5, 0}}, .width = 0.1f, .color = Color::Hex(0xff0000)});
}

void BM_Frame100Sprites(benchmark::State& state) {
  HeadlessPlatform platform;
  World world({.platform = &platform});
  BuildScene(world);
  Renderer& renderer = world.Get<Renderer>();
  renderer.RenderNow();  // first draw makes the images
  for (auto _ : state) benchmark::DoNotOptimize(renderer.RenderNow());
  state.counters["images"] = renderer.stats().images;
}
BENCHMARK(BM_Frame100Sprites)->Unit(benchmark::kMillisecond);

// Rebuilding the scene and drawing its first frame: every image comes from the cache.
void BM_SceneReloadFirstFrame(benchmark::State& state) {
  HeadlessPlatform platform;
  World world({.platform = &platform});
  BuildScene(world);
  Renderer& renderer = world.Get<Renderer>();
  renderer.RenderNow();
  TextureCache::Shared().ResetCounters();
  for (auto _ : state) {
    world.ClearScene();
    BuildScene(world);
    renderer.RenderNow();
  }
  const auto& s = TextureCache::Shared().stats();
  state.counters["cache_hits"] = benchmark::Counter(s.hits, benchmark::Counter::kAvgIterations);
  state.counters["cache_misses"] = benchmark::Counter(s.misses, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SceneReloadFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
