// Quest 52: a friend is so tall that his head is far above the screen. Pinching his body with
// two fingers shortens it (it never grows back); once the head comes into view, a tap
// on it wins.
#include <algorithm>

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

namespace game {

// On the body, whose sprite grows up from the object's origin (its pivot is at the bottom).
class Quest52Controller : public engine::Component {
 public:
  float zoomSpeed = 5;  // world units of height lost per world unit the fingers close
  float minHeight = 1;  // world units
  engine::Ref<engine::Entity> head;
  bool isTouch = false;  // a press on the body is held

  static constexpr float kMaxHeight = 1000000;
  static constexpr float kHeadSink = 0.016f;  // how far the head overlaps the body's top

  void OnStart() override {
    spriteRenderer = entity().Get<engine::SpriteRenderer>();
    if (spriteRenderer) spriteRendererSize = spriteRenderer->size();
    if (engine::Entity* h = head.Get()) {
      engine::Vec3 at = h->transform().position();
      headPosition = {at.x, at.y};
    }
  }

  void OnUpdate() override {
    auto& input = world().Get<engine::Input>();
    if (input.touchCount() != 2 || !spriteRenderer) return;
    if (!QuestOpen() && !isTouch) return;
    float pinch = Pinch(input.touches()[0], input.touches()[1]);
    if (pinch <= 0 || spriteRendererSize.y <= minHeight) return;
    spriteRendererSize.y =
        std::clamp(spriteRendererSize.y - pinch * zoomSpeed, minHeight, kMaxHeight);
    spriteRenderer->SetSize(spriteRendererSize);
    headPosition.y = transform().position().y + spriteRendererSize.y - kHeadSink;
    if (engine::Entity* h = head.Get())
      h->transform().SetPosition({headPosition.x, headPosition.y, 0});
  }

  void OnPointerDown(const engine::PointerEvent&) override { isTouch = true; }
  void OnPointerUp(const engine::PointerEvent&) override { isTouch = false; }

  // Bound to the head's click event; wins just above the head.
  void Click_Head() {
    if (engine::Entity* h = head.Get())
      WinAt(h->transform().position() + engine::Vec3{0, 0.79f, 0});
  }

 private:
  // How much closer the two fingers came this frame, in world units (negative when spreading).
  float Pinch(const engine::Touch& zero, const engine::Touch& one) {
    engine::Camera* cam = engine::Camera::Main(world());
    if (!cam) return 0;
    auto w = [cam](engine::Vec2 screen) { return cam->ScreenToWorld(screen); };
    float prev =
        (w(zero.position - zero.deltaPosition) - w(one.position - one.deltaPosition)).Length();
    float now = (w(zero.position) - w(one.position)).Length();
    return prev - now;
  }

  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Vec2 spriteRendererSize{};
  engine::Vec2 headPosition{};
};

namespace {

constexpr engine::Vec2 kBodyBase{0.3f, -2.4f};
constexpr float kBodyWidth = 1.1f;
constexpr float kBodyStart = 12.0f;  // world units: the head starts far above the screen
constexpr float kBodyShortest = 2.2f;

engine::Entity& AddBody(engine::World& world) {
  auto& body = world.Create({.name = "Quest52Controller", .position = engine::Vec3(kBodyBase)});
  float half = kBodyWidth / 2;
  body.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::Polygon({{-half, 0}, {half, 0}, {half, kBodyStart}, {-half, kBodyStart}},
                                  {.fill = engine::Color::Hex(0x4FA3E0),
                                   .outline = engine::Color::Hex(0x2F76AD),
                                   .outlineWidth = 0.05f}),
      .sortingOrder = 2});
  body.Add<engine::BoxCollider>();
  return body;
}

void AddLegs(engine::World& world) {
  for (float dx : {-0.25f, 0.25f}) {
    auto& leg = world.Create(
        {.name = "Leg", .position = engine::Vec3(kBodyBase + engine::Vec2{dx, -0.7f})});
    leg.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::RoundedRect({0.36f, 1.5f}, 0.12f,
                                              {.fill = engine::Color::Hex(0x3D4F7A)}),
        .sortingOrder = 1});
  }
  auto& feet =
      world.Create({.name = "Feet", .position = engine::Vec3(kBodyBase + engine::Vec2{0, -1.45f})});
  feet.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({1.1f, 0.3f}, 0.12f, {.fill = engine::Color::Hex(0x5B3A29)}),
      .sortingOrder = 2});
  AddGroundShadow(feet, {.width = 1.6f});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xDDF1FF), .bottom = engine::Color::Hex(0xF3E2B3)});
  AddEmoji(world, "Tree", "🌴", {-2.2f, -1.6f}, 2.6f, 1);
  AddEmoji(world, "Bush", "🌿", {2.4f, -3.9f}, 0.9f, 1);
  AddLegs(world);
  auto& body = AddBody(world);
  auto& head = AddEmoji(world, "Head", "😄", {kBodyBase.x, kBodyBase.y + kBodyStart}, 1.3f, 4);
  head.Add<engine::BoxCollider>();
  AddIdleMotion(head, {.kind = engine::IdleKind::Blink});
  auto& quest = body.Add<Quest52Controller>();
  quest.head = &head;
  quest.minHeight = kBodyShortest;
  head.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Head(); });
}

const engine::RegisterScene kScene("scenes/Quest 52", Build);

}  // namespace
}  // namespace game
