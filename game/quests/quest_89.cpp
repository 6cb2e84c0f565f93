// Quest 89: a big shield stands in a meadow before a castle; the question asks for a star that
// hides somewhere. It is behind the shield: dragging the shield aside shows it, and tapping the
// star wins.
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

class Q89Controller : public engine::Component {
 public:
  engine::Ref<engine::Entity> Star;
  engine::Ref<engine::Entity> Null;  // an empty marker of where the shield was last put down
  engine::Ref<engine::Entity> Shield;

  // Bound to the tap on the star.
  void ClickStar() {
    if (engine::Entity* star = Star.Get()) WinAt(*star);
  }
  // Bound to the end of every drag of the shield.
  void EndDragMove() {
    engine::Entity* null = Null.Get();
    engine::Entity* shield = Shield.Get();
    if (null && shield) null->transform().SetPosition(shield->transform().position());
  }
};

namespace {

constexpr engine::Vec2 kShieldAt{0.2f, -1.6f};
// The shield is 2.6 units tall: its middle stays where all of it is in the play area.
const DragDropSettings kShieldLimits{.minMaxX = {-2.4f, 2.4f}, .minMaxY = {-3.6f, 1.7f}};

void AddMeadow(engine::World& world) {
  AddEmoji(world, "Castle", "🏰", {-1.9f, 1.7f}, 1.7f, 0);
  AddIdleMotion(AddEmoji(world, "Tree", "🌳", {2.3f, 1.5f}, 1.6f, 0),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Rock", "🪨", {-2.4f, -3.9f}, 1.0f, 1);
  AddIdleMotion(AddEmoji(world, "Flowers", "🌷", {2.4f, -3.8f}, 0.8f, 1),
                {.kind = engine::IdleKind::Sway});
  AddIdleMotion(AddEmoji(world, "Butterfly", "🦋", {-2.2f, -0.6f}, 0.6f, 6),
                {.kind = engine::IdleKind::Bob});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD8F3C0), .bottom = engine::Color::Hex(0x9BD77E)});
  AddMeadow(world);
  auto& quest = world.Create("Q89Controller").Add<Q89Controller>();

  auto& star = AddEmoji(world, "Star", "⭐", kShieldAt + engine::Vec2{0.1f, -0.2f}, 1.1f, 2);
  star.Add<engine::BoxCollider>();
  star.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickStar(); });

  auto& shield = AddEmoji(world, "Shield", "🛡️", kShieldAt, 2.6f, 5);
  AddGroundShadow(shield, {.offset = {0, 0.15f}});
  shield.Add<engine::BoxCollider>();
  auto& drag = shield.Add<DragDropComponent>(kShieldLimits);
  drag.EndDragEvent().AddListener(quest, [&quest] { quest.EndDragMove(); });

  auto& null = world.Create({.name = "Null", .position = engine::Vec3(kShieldAt)});
  quest.Star = &star;
  quest.Null = &null;
  quest.Shield = &shield;
}

const engine::RegisterScene kScene("scenes/Quest 89", Build);

}  // namespace
}  // namespace game
