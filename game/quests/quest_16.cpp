// Quest 16: a sheet of bubble wrap with 25 bubbles. Each tap pops one bubble for good; popping
// the last one wins.
#include <string>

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

// Counts popped bubbles and declares the win when the whole sheet is done. A tap reaches
// Quest16Item::Click through the bubble's ClickComponent; the item checks that it is still whole,
// changes its picture, switches its collider off and reports to the one shared controller. The
// controller does not know which bubble reported, so the count is right only because each item
// reports once. Build creates the controller before the bubbles, since every item keeps a
// reference to it.
class Quest16Controller : public engine::Component {
 public:
  static constexpr int kItemCount = 25;

  int numberTap = 0;  // bubbles popped so far

  void Click() {
    ++numberTap;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Quest16_Pop);
    // The count is raised before this test: the 24th pop gives 24 <= 24 and returns, and the 25th
    // goes on to the win.
    if (numberTap <= kItemCount - 1) return;
    if (QuestOpen()) WinAt({0, 0, 0});
  }
};

// On each bubble, beside its circle collider and click component. A bubble pops once.
class Quest16Item : public engine::Component {
 public:
  engine::Ref<Quest16Controller> quest16Controller;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Sprite spriteOff;  // the popped bubble
  engine::Ref<engine::CircleCollider> collider2D;

  // The enabled collider doubles as the "not popped yet" state, so there is no separate flag. It
  // is switched off before the controller hears of the pop, and a repeated call returns at the
  // check without being counted again.
  void Click() {
    engine::CircleCollider* collider = collider2D.Get();
    if (!collider || !collider->enabled()) return;
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = spriteOff;
    collider->SetEnabled(false);
    if (Quest16Controller* q = quest16Controller.Get()) q->Click();
  }
};

namespace {

constexpr int kColumns = 5;
// Centre to centre. With a radius of 0.5 this leaves 0.22 between neighbours, and five bubbles
// span 4 * 1.22 + 1 = 5.88, inside the 6.5 wide sheet.
constexpr float kSpacing = 1.22f;
constexpr float kBubbleRadius = 0.5f;
constexpr engine::Vec2 kSheetCentre{0, -0.4f};

engine::Sprite BubbleOn() {
  return engine::Sprite::Circle(
      kBubbleRadius, {.outline = engine::Color::Hex(0x8CC8E8),
                      .outlineWidth = 0.04f,
                      .gradient = engine::Gradient{engine::Color::Hex(0xB9E2F7, 0.95f),
                                                   engine::Color::Hex(0xFFFFFF, 0.95f), 60}});
}

engine::Sprite BubbleOff() {
  return engine::Sprite::Circle(kBubbleRadius * 0.9f,
                                {.fill = engine::Color::Hex(0xDCEFF8, 0.45f),
                                 .outline = engine::Color::Hex(0xA9CFE2, 0.7f),
                                 .outlineWidth = 0.03f});
}

void AddSheet(engine::World& world) {
  auto& sheet = world.Create({.name = "Sheet", .position = engine::Vec3(kSheetCentre)});
  sheet.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({6.5f, 6.5f}, 0.3f,
                                            {.fill = engine::Color::Hex(0xEAF6FC, 0.85f),
                                             .outline = engine::Color::Hex(0x9CCBE0),
                                             .outlineWidth = 0.05f}),
      .sortingOrder = 1});
}

// Fills the sheet row by row from the top left. Index 7 is row 1, column 2, so it stands at x = 0,
// y = -0.4 + 1.22 = 0.82. The 2 in both offsets is the middle of a 5 by 5 grid and must change
// with kColumns or kItemCount.
void AddItem(engine::World& world, Quest16Controller& quest, int index) {
  int row = index / kColumns, column = index % kColumns;
  engine::Vec2 at = kSheetCentre + engine::Vec2{(column - 2) * kSpacing, (2 - row) * kSpacing};
  auto& bubble = world.Create(
      {.name = "Quest16Item[" + std::to_string(index) + "]", .position = engine::Vec3(at)});
  auto& sprite = bubble.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = BubbleOn(), .sortingOrder = 2});
  auto& collider =
      bubble.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = kBubbleRadius});
  auto& item = bubble.Add<Quest16Item>();
  item.quest16Controller = &quest;
  item.spriteRenderer = &sprite;
  item.spriteOff = BubbleOff();
  item.collider2D = &collider;
  bubble.Add<ClickComponent>().ClickEvent().AddListener(item, [&item] { item.Click(); });
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE3F1FA), .bottom = engine::Color::Hex(0xC4DDEA)});
  AddSheet(world);
  auto& quest = world.Create("Quest16Controller").Add<Quest16Controller>();
  for (int i = 0; i < Quest16Controller::kItemCount; ++i) AddItem(world, quest, i);
}

const engine::RegisterScene kScene("scenes/Quest 16", Build);

}  // namespace
}  // namespace game
