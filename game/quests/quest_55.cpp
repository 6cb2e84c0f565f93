// Quest 55: the family cannot find the television remote. It is hidden in the shade of the
// hanging lamp: a tap on the lamp drops it, it breaks on the floor, the remote tumbles out, and
// tapping the remote wins. Taps on the furniture only make it wobble.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Q55Controller : public engine::Component {
 public:
  static constexpr double kFallSeconds = 0.37;  // the lamp's drop to the floor

  engine::Ref<engine::Entity> Light;       // the hanging lamp
  engine::Ref<engine::Entity> BreakLight;  // the broken lamp; its position is where the lamp lands
  engine::Ref<engine::Entity> RemoteTv;

  void OnStart() override {
    if (engine::Entity* light = Light.Get()) light->SetActive(true);
    if (engine::Entity* broken = BreakLight.Get()) broken->SetActive(false);
    if (engine::Entity* remote = RemoteTv.Get()) remote->SetActive(false);
  }

  // Bound to the lamp's click event. The lamp falls once.
  void ClickLight() {
    engine::Entity* light = Light.Get();
    engine::Entity* broken = BreakLight.Get();
    if (falling_ || !light || !broken || !QuestOpen()) return;
    falling_ = true;
    engine::Tween::Move(*light, broken->transform().position(), kFallSeconds)
        .Owner(*this)
        .OnComplete([this] { Shatter(); });
  }

  // Bound to the remote's click event.
  void ClickRemoteTv() {
    if (engine::Entity* remote = RemoteTv.Get()) WinAt(*remote);
  }

 private:
  void Shatter() {
    if (engine::Entity* light = Light.Get()) light->SetActive(false);
    if (engine::Entity* broken = BreakLight.Get()) broken->SetActive(true);
    if (engine::Entity* remote = RemoteTv.Get()) {
      remote->SetActive(true);
      remote->transform().localScale = {0.3f, 0.3f, 1};
      engine::Tween::Scale(*remote, 1.0f, 0.25).Ease(engine::Ease::OutBack);
    }
  }

  bool falling_ = false;
};

namespace {

constexpr engine::Vec2 kLampAt{0.9f, 1.3f};
constexpr engine::Vec2 kFloorAt{0.9f, -3.7f};
constexpr engine::Vec2 kRemoteAt{-0.5f, -3.6f};
constexpr float kCeiling = 3.1f;

// Furniture answers a tap with a wobble and nothing else.
engine::Entity& AddFurniture(engine::World& world, const char* name, const char* emoji,
                             engine::Vec2 at, float height) {
  auto& thing = AddEmoji(world, name, emoji, at, height, 2);
  thing.Add<engine::BoxCollider>();
  thing.Add<ClickComponent>().ClickEvent().AddListener([&thing] { ShakeWrong(thing); });
  AddGroundShadow(thing);
  return thing;
}

void AddRoom(engine::World& world) {
  auto& floor = world.Create({.name = "Floor", .position = {0, -4.2f, 0}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({9.0f, 1.8f}, {.fill = engine::Color::Hex(0xC9A27A)}),
      .sortingOrder = 0});
  AddEmoji(world, "Window", "🪟", {-1.9f, 1.4f}, 1.5f, 1);
  AddEmoji(world, "Plant", "🪴", {2.5f, -2.7f}, 1.2f, 2);
  AddFurniture(world, "Tv", "📺", {-1.9f, -0.9f}, 1.6f);
  AddFurniture(world, "Sofa", "🛋️", {1.2f, -1.8f}, 1.9f);
}

engine::Entity& AddLamp(engine::World& world) {
  auto& cord = world.Create({.name = "Cord", .position = {kLampAt.x, 0, 0}});
  cord.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Line({0, kCeiling}, {0, kLampAt.y + 0.4f}, 0.06f,
                                     engine::Color::Hex(0x5B4636)),
      .sortingOrder = 1});
  auto& lamp = AddEmoji(world, "Light", "🏮", kLampAt, 1.3f, 4);
  lamp.Add<engine::BoxCollider>();
  AddIdleMotion(lamp, {.kind = engine::IdleKind::Sway});
  return lamp;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF1D6), .bottom = engine::Color::Hex(0xF3D9B5)});
  AddRoom(world);
  auto& lamp = AddLamp(world);
  auto& broken = AddEmoji(world, "BreakLight", "💥", kFloorAt, 1.1f, 3);
  auto& remote = world.Create({.name = "RemoteTv", .position = engine::Vec3(kRemoteAt)});
  remote.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Emoji("📱", 1.0f), .sortingOrder = 5});
  remote.transform().SetEulerAngles({0, 0, 70});
  remote.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.1f, 1.1f}});
  auto& quest = world.Create("Q55Controller").Add<Q55Controller>();
  quest.Light = &lamp;
  quest.BreakLight = &broken;
  quest.RemoteTv = &remote;
  lamp.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickLight(); });
  remote.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickRemoteTv(); });
}

const engine::RegisterScene kScene("scenes/Quest 55", Build);

}  // namespace
}  // namespace game
