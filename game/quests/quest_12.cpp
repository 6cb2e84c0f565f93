// Quest 12: paw prints lead into a heap of sand just big enough to hide a cat. Rubbing the sand
// away with a finger uncovers the cat; once almost no sand is left the cat can be tapped, which
// wins. A tap on the heap before that shakes the sand: there is something under it.
#include "engine/anim/erasable_sprite.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/game_popup.hpp"

namespace game {

class Quest12Controller : public engine::Component {
 public:
  static constexpr float kRevealFraction = 0.05f;  // opaque part of the sand that may remain

  engine::Ref<engine::ErasableSprite> cat;           // the sand being rubbed away
  engine::Ref<engine::Entity> finger;                // the eraser, following the pointer
  engine::Ref<engine::PolygonCollider> catCollider;  // off until the sand is nearly gone
  engine::Ref<engine::BoxCollider> sandCollider;     // the heap's tap area, until then
  engine::Ref<engine::Camera> mainCamera;

  void OnStart() override { mainCamera = engine::Camera::Main(world()); }

  void OnUpdate() override {
    if (!QuestOpen() || GamePopup::IsHavePopupOpen()) {
      SetErasing(false);
      return;
    }
    auto& input = world().Get<engine::Input>();
    SetErasing(input.PointerHeld());
    if (engine::Entity* f = finger.Get(); f && input.PointerHeld()) {
      engine::Vec2 at = input.PointerWorldPosition();
      if (engine::Camera* cam = mainCamera.Get()) at = cam->ScreenToWorld(input.pointerPosition());
      f->transform().SetPosition({at.x, at.y, f->transform().position().z});
    }
    if (cat && catCollider && cat->remainingFraction() <= kRevealFraction) {
      catCollider->SetEnabled(true);
      if (sandCollider) sandCollider->SetEnabled(false);
    }
  }

  // Bound to the click event of the object that owns catCollider.
  void Click_Cat() { WinAt({0, 0, 0}); }

  // Bound to the click event of the heap while it still hides the cat.
  void Click_Sand() {
    if (!QuestOpen() || GamePopup::IsHavePopupOpen() || !cat) return;
    ShakeWrong(cat->entity());
  }

 private:
  // The eraser and its ring work only under a pressed finger, so that it never wipes a trail
  // from where it last rested to where the next press lands.
  void SetErasing(bool on) {
    engine::Entity* f = finger.Get();
    if (!f) return;
    if (auto* eraser = f->Get<engine::Eraser>()) eraser->SetEnabled(on);
    if (auto* ring = f->Get<engine::SpriteRenderer>()) ring->SetEnabled(on);
  }
};

namespace {

// The cat's drawing spans about 2.4 x 2.7 units around its centre; the heap covers it with a
// thin rim, so that rubbing the cat free leaves almost no sand.
constexpr engine::Vec2 kHeap{0.1f, -1.3f};

engine::Sprite SandHeap() {
  return engine::Sprite::Ellipse({3.1f, 3.3f},
                                 {.gradient = engine::Gradient{engine::Color::Hex(0xC99A5B),
                                                               engine::Color::Hex(0xEBCB8B), 90}});
}

void AddPawPrints(engine::World& world) {
  const engine::Vec2 steps[] = {{-2.9f, 2.3f},  {-2.4f, 1.8f}, {-2.8f, 1.3f},
                                {-2.3f, 0.85f}, {-2.0f, 0.4f}, {-1.5f, 0.05f}};
  for (engine::Vec2 at : steps)
    AddEmoji(world, "PawPrint", "🐾", at, 0.45f, 1).transform().localEuler.z = -35;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF4D6), .bottom = engine::Color::Hex(0xF2DDA4)});
  AddPawPrints(world);

  auto& hidden = AddEmoji(world, "catCollider", "🐈", kHeap, 2.8f, 2);
  auto& tapArea =
      hidden.Add<engine::PolygonCollider>(engine::PolygonColliderSettings{.enabled = false});
  auto& sand = world.Create({.name = "cat", .position = engine::Vec3(kHeap)});
  sand.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = SandHeap(), .sortingOrder = 5});
  auto& erasable =
      sand.Add<engine::ErasableSprite>(engine::ErasableSpriteSettings{.pixelsPerUnit = 50});
  auto& sandArea = sand.Add<engine::BoxCollider>();

  auto& finger = world.Create({.name = "finger", .position = {0, -5, -1}});
  finger.Add<engine::Eraser>(engine::EraserSettings{.radius = 0.5f});
  finger.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(0.5f, {.fill = engine::Color::Hex(0xFFFFFF, 0.25f),
                                              .outline = engine::Color::Hex(0x8A6A3A, 0.8f),
                                              .outlineWidth = 0.06f}),
      .sortingOrder = 10});

  auto& quest = world.Create("Quest12Controller").Add<Quest12Controller>();
  quest.cat = &erasable;
  quest.finger = &finger;
  quest.catCollider = &tapArea;
  quest.sandCollider = &sandArea;
  hidden.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Cat(); });
  sand.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Sand(); });
}

const engine::RegisterScene kScene("scenes/Quest 12", Build);

}  // namespace
}  // namespace game
