// Quest 20: a worm hides inside a whole apple, with a knife beside it on the board. Dragging the
// knife through the apple once leaves a cut on its skin; the second pass splits it open and shows
// the worm, and tapping the worm wins. Before that a tap on the apple finds nothing.
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the apple, which has a trigger collider; the uncut apple is the first sprite renderer on it
// or under it, drawn over the cut halves and the worm.
class Quest20Apple : public engine::Component {
 public:
  static constexpr int kCutsToOpen = 2;

  static constexpr float kHalvesGrowth = 1.7f;  // how much the halves open up, times their size
  static constexpr double kOpenSeconds = 0.35;

  engine::Ref<engine::Entity> cutMark;  // the slit on the skin after the first cut
  engine::Ref<engine::Entity> halves;   // the cut apple, hidden behind the whole one
  int numberTriggerKnife = 0;           // exits from the apple's trigger so far

  void OnStart() override { appleFull_ = entity().GetInChildren<engine::SpriteRenderer>(); }

  void OnTriggerExit(engine::Collider&) override {
    ++numberTriggerKnife;
    if (engine::Entity* mark = cutMark.Get()) mark->SetActive(numberTriggerKnife < kCutsToOpen);
    if (numberTriggerKnife != kCutsToOpen) return;
    if (engine::SpriteRenderer* full = appleFull_.Get()) full->SetEnabled(false);
    if (engine::Entity* open = halves.Get())
      engine::Tween::Scale(*open, kHalvesGrowth, kOpenSeconds)
          .Ease(engine::Ease::OutBack)
          .Owner(*this);
  }

  void Click_Bug() {
    if (numberTriggerKnife >= kCutsToOpen) WinAt(entity());
  }

  bool IsWhole() const {
    const engine::SpriteRenderer* full = appleFull_.Get();
    return full && full->enabled();
  }

 private:
  engine::Ref<engine::SpriteRenderer> appleFull_;
};

namespace {

constexpr engine::Vec2 kAppleAt{0, -0.6f};
constexpr float kAppleHeight = 2.3f;
constexpr float kTriggerRadius = 1.0f;
constexpr engine::Vec2 kHalvesSize{2.0f, 1.11f};
constexpr engine::Vec2 kHalvesAt = kAppleAt + engine::Vec2{0, -0.2f};
constexpr engine::Vec2 kKnifeAt{1.9f, -3.5f};
const DragDropSettings kKnifeLimits{.minMaxX = {-3.0f, 3.0f}, .minMaxY = {-4.4f, 2.7f}};

// Two halves of an apple cut through the core, side by side, small enough to hide behind the
// whole apple.
engine::Sprite Halves() {
  auto half = [](int dx) {
    return "<g transform=\"translate(" + std::to_string(dx) +
           ",0)\">"
           "<path d=\"M90 40 C60 10 10 30 12 95 C14 160 60 195 90 182 C120 195 166 160 168 95 "
           "C170 30 120 10 90 40 Z\" fill=\"#FFF3D6\" stroke=\"#E5383B\" stroke-width=\"9\"/>"
           "<path d=\"M90 68 C72 90 72 122 90 144 C108 122 108 90 90 68 Z\" fill=\"#F3DDA6\"/>"
           "<ellipse cx=\"83\" cy=\"106\" rx=\"5\" ry=\"10\" fill=\"#6B3F1D\"/>"
           "<ellipse cx=\"97\" cy=\"106\" rx=\"5\" ry=\"10\" fill=\"#6B3F1D\"/></g>";
  };
  return engine::Sprite::Svg(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"360\" "
      "height=\"200\" viewBox=\"0 0 360 200\">" +
          half(0) + half(180) + "</svg>",
      kHalvesSize);
}

void AddBoard(engine::World& world) {
  auto& board = world.Create({.name = "Board", .position = {0, -1.4f, 1}});
  board.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          {5.8f, 4.6f}, 0.5f,
          {.outline = engine::Color::Hex(0xB07A45),
           .outlineWidth = 0.1f,
           .gradient =
               engine::Gradient{engine::Color::Hex(0xE9B97F), engine::Color::Hex(0xD9A066), 90}}),
      .sortingOrder = 0});
}

Quest20Apple& AddApple(engine::World& world) {
  auto& cut = world.Create({.name = "AppleCut", .position = engine::Vec3(kHalvesAt)});
  cut.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = Halves(), .sortingOrder = 2});

  auto& apple = world.Create({.name = "Quest20Apple", .position = engine::Vec3(kAppleAt)});
  apple.Add<engine::CircleCollider>(
      engine::CircleColliderSettings{.radius = kTriggerRadius, .isTrigger = true});
  auto& full = AddEmoji(world, "AppleFull", "🍎", kAppleAt, kAppleHeight, 4);
  full.transform().SetParent(&apple.transform());
  auto& mark = world.Create({.name = "Cut", .parent = &apple.transform(), .active = false});
  mark.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::Line({-0.75f, 0.55f}, {0.7f, -0.6f}, 0.07f, engine::Color::Hex(0xFFF3D6)),
      .sortingOrder = 5});
  auto& quest = apple.Add<Quest20Apple>();
  quest.cutMark = &mark;
  quest.halves = &cut;
  return quest;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddBoard(world);
  auto& quest = AddApple(world);
  // Under the whole apple in the drawing, but first for the finger, so a tap on the apple
  // reaches it (and does nothing until the apple is open).
  auto& bug = AddEmoji(world, "Bug", "🐛", kHalvesAt, 1.0f, 3);
  bug.Add<engine::BoxCollider>();
  bug.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Bug(); });

  auto& knife = AddEmoji(world, "Knife", "🔪", kKnifeAt, 1.5f, 10);
  knife.Add<engine::BoxCollider>();
  knife.Add<DragDropComponent>(kKnifeLimits);
}

const engine::RegisterScene kScene("scenes/Quest 20", Build);

}  // namespace
}  // namespace game
