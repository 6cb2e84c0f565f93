// Quest 73: a hen stands in her nest, and her chick is nowhere to be seen. Dragging her only lets
// her spring back; shaking her quickly from side to side makes her lay an egg, which rolls out
// beside the nest. Putting the egg back under her makes her settle on it, a chick hatches two
// seconds later and steps out, and tapping the chick wins.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/components/spring_back_drag.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the hen, beside her DragDropComponent, SpringBackDrag, SpriteRenderer and trigger collider.
// The egg and the chick start as her children, hidden, with their box colliders off.
class Quest73ChickenMom : public engine::Component {
 public:
  static constexpr double kEggDropSeconds = 0.5;
  static constexpr double kHatchSeconds = 2.0;  // from the egg back under her to the chick
  static constexpr double kStepOutSeconds = 0.5;

  engine::Ref<engine::Entity> egg;
  engine::Vec3 positionEggDrop{};  // local to the hen
  engine::Ref<engine::Entity> chickenChild;
  engine::Vec3 positionChickenChildOut{};  // local to the chick's parent
  engine::Sprite chickenMomSprite1;        // standing
  engine::Sprite chickenMomSprite2;        // settled on the nest

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  bool isShowEgg = false;

  void OnCreate() override {
    Callable("ShowChickenChild", [this] { ShowChickenChild(); });
  }

  void OnStart() override {
    spriteRenderer = entity().Get<engine::SpriteRenderer>();
    if (auto* springBack = entity().Get<SpringBackDrag>())
      springBack->ShakeEvent().AddListener(*this, [this] { Shake(); });
  }

  void Shake() {
    engine::Entity* e = egg.Get();
    if (!e) return;
    e->SetActive(true);
    engine::Tween::LocalMove(*e, positionEggDrop, kEggDropSeconds).Owner(*this).OnComplete([this] {
      engine::Entity* laid = egg.Get();
      if (!laid) return;
      if (auto* box = laid->Get<engine::BoxCollider>()) box->SetEnabled(true);
      laid->transform().SetParent(transform().parent(), true);
      isShowEgg = true;
    });
  }

  // Only the egg hatches: the chick stepping out past her does not start it again.
  void OnTriggerEnter(engine::Collider& other) override {
    if (!isShowEgg || !egg || &other.entity() != egg.Get()) return;
    SetSprite(chickenMomSprite2);
    egg->SetActive(false);
    CallAfter("ShowChickenChild", kHatchSeconds);
  }

  void ShowChickenChild() {
    SetSprite(chickenMomSprite1);
    engine::Entity* chick = chickenChild.Get();
    if (!chick) return;
    chick->SetActive(true);
    engine::Tween::LocalMove(*chick, positionChickenChildOut, kStepOutSeconds)
        .Owner(*this)
        .OnComplete([this] {
          if (engine::Entity* c = chickenChild.Get())
            if (auto* box = c->Get<engine::BoxCollider>()) box->SetEnabled(true);
        });
  }

  // Bound to the chick's click event.
  void Click_ChickenChild() {
    if (engine::Entity* chick = chickenChild.Get()) WinAt(*chick);
  }

 private:
  void SetSprite(const engine::Sprite& sprite) {
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = sprite;
  }
};

namespace {

constexpr engine::Vec2 kHenAt{0.0f, -1.2f};
constexpr float kHenHeight = 2.2f;
constexpr engine::Vec3 kEggInside{0.1f, -0.45f, 0};  // local to the hen
constexpr engine::Vec3 kEggDrop{1.95f, -0.75f, 0};   // local to the hen, clear of her trigger
constexpr engine::Vec3 kChickInside{0, -0.4f, 0};    // local to the hen
constexpr engine::Vec3 kChickOut{-1.95f, -0.55f, 0};

void AddFarmyard(engine::World& world) {
  auto& lawn = world.Create({.name = "Lawn", .position = {0, -3.4f, 3}});
  lawn.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({10.0f, 4.6f}, {.fill = engine::Color::Hex(0xA9DB8C)}),
      .sortingOrder = 0});
  AddEmoji(world, "Sun", "🌤️", {2.5f, 2.3f}, 1.1f, 0);
  AddEmoji(world, "Barn", "🛖", {-2.4f, 1.1f}, 1.7f, 0);
  AddEmoji(world, "Fence", "🌾", {-0.6f, 0.8f}, 0.8f, 0);
  AddEmoji(world, "Fence", "🌾", {1.3f, 0.9f}, 0.7f, 0);
  AddEmoji(world, "Grass", "🌿", {2.7f, -4.1f}, 0.8f, 1);
  AddEmoji(world, "Flower", "🌼", {-2.7f, -4.2f}, 0.5f, 1);
}

// The straw nest in front of the hen's feet.
void AddNest(engine::World& world) {
  AddEmoji(world, "Nest", "🪹", kHenAt + engine::Vec2{0, -0.95f}, 1.1f, 5)
      .transform()
      .localScale = {1.5f, 1, 1};
}

engine::Entity& AddHen(engine::World& world) {
  auto& hen = AddEmoji(world, "Quest73ChickenMom", "🐔", kHenAt, kHenHeight, 3);
  hen.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.8f, 2.0f}, .isTrigger = true});
  hen.Add<DragDropComponent>(DragDropSettings{.minMaxX = {-2.4f, 2.4f}, .minMaxY = {-3.0f, 1.0f}});
  hen.Add<SpringBackDrag>();
  AddIdleMotion(hen, {.kind = engine::IdleKind::Breathe});
  return hen;
}

// A hidden child of the hen at `local`, with its box collider off.
engine::Entity& AddHidden(engine::World& world, engine::Entity& hen, const char* name,
                          const char* emoji, engine::Vec3 local, float height, int order) {
  auto& thing = AddEmoji(world, name, emoji, {}, height, order);
  thing.transform().SetParent(&hen.transform(), false);
  thing.transform().localPosition = local;
  thing.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.1f, 1.1f}, .enabled = false});
  AddGroundShadow(thing);
  thing.SetActive(false);
  return thing;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddFarmyard(world);
  auto& hen = AddHen(world);
  AddNest(world);
  auto& quest = hen.Add<Quest73ChickenMom>();
  quest.chickenMomSprite1 = engine::Sprite::Emoji("🐔", kHenHeight);
  quest.chickenMomSprite2 = engine::Sprite::Emoji("🐔", kHenHeight * 0.86f);

  auto& egg = AddHidden(world, hen, "egg", "🥚", kEggInside, 1.0f, 6);
  egg.Add<DragDropComponent>();
  quest.egg = &egg;
  quest.positionEggDrop = kEggDrop;

  auto& chick = AddHidden(world, hen, "chickenChild", "🐥", kChickInside, 1.2f, 2);
  AddIdleMotion(chick, {.kind = engine::IdleKind::Breathe});
  quest.chickenChild = &chick;
  quest.positionChickenChildOut = kChickOut;
  chick.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                       [&quest] { quest.Click_ChickenChild(); });
}

const engine::RegisterScene kScene("scenes/Quest 73", Build);

}  // namespace
}  // namespace game
