// Quest 128: four balloons float above a cactus, and a key shows faintly through the red one. The
// player drags balloons onto the cactus, where they pop; the red one lets its key fall, and
// tapping the key wins. The other balloons only pop.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the cactus, whose trigger collider pops every balloon that touches it.
class Quest128Controller : public engine::Component {
 public:
  static constexpr std::array<const char*, 4> kBalloonNames{"do", "vang", "xanh_bien", "xanh_la"};
  static constexpr float kFallDistance = 3;     // world units a burst balloon drops
  static constexpr double kFallSeconds = 0.5;   // its drop
  static constexpr double kFadeSeconds = 0.45;  // its fade to nothing
  static constexpr double kKeyFallSeconds = 0.5;

  std::vector<engine::Ref<engine::SpriteRenderer>> balls;  // element 0 is red and holds the key
  std::vector<engine::Sprite> ballsExplosion;              // the burst picture of each balloon
  engine::Ref<engine::Entity> key;
  float keyGroundY = -4.1f;  // world y where a released key comes to rest

  void OnTriggerEnter(engine::Collider& other) override {
    const int index = BalloonIndex(other.entity().name);
    if (index < 0 || index >= static_cast<int>(balls.size()) || popped_[index]) return;
    if (engine::SpriteRenderer* ball = balls[index].Get()) Pop(index, *ball);
  }

  // Bound to the click event of the key.
  void Click_Key() {
    if (key) WinAt(*key);
  }

 private:
  static int BalloonIndex(const std::string& name) {
    for (int i = 0; i < static_cast<int>(kBalloonNames.size()); ++i)
      if (name == kBalloonNames[i]) return i;
    return -1;
  }

  void Pop(int index, engine::SpriteRenderer& ball) {
    popped_[index] = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Quest16_Pop);
    if (index < static_cast<int>(ballsExplosion.size())) ball.sprite = ballsExplosion[index];
    engine::Entity& balloon = ball.entity();
    if (auto* drag = balloon.Get<DragDropComponent>()) drag->SetEnabled(false);
    if (index == 0) ReleaseKey();
    engine::Tween::MoveY(balloon, balloon.transform().position().y - kFallDistance, kFallSeconds)
        .Owner(*this);
    engine::Ref<engine::Entity> gone = &balloon;
    engine::Tween::Fade(balloon, 0, kFadeSeconds).Owner(*this).OnComplete([gone] {
      if (QuestOpen() && gone) gone->SetActive(false);
    });
  }
  // The key stays in the scene when its balloon goes, and drops to the ground.
  void ReleaseKey() {
    engine::Entity* k = key.Get();
    if (!k) return;
    k->transform().SetParent(&transform());
    engine::Tween::MoveY(*k, keyGroundY, kKeyFallSeconds)
        .Ease(engine::Ease::OutBounce)
        .Owner(*this);
  }

  std::array<bool, 4> popped_{};
};

namespace {

struct Balloon {
  uint32_t fill, edge;  // 0xRRGGBB
  engine::Vec2 at;
};
// In the order of Quest128Controller::kBalloonNames: red, yellow, blue, green.
constexpr std::array<Balloon, 4> kBalloons{{
    {0xE63946, 0xA4161A, {1.3f, 1.5f}},
    {0xFFD166, 0xD9A400, {-1.3f, 1.7f}},
    {0x4EA8DE, 0x2D6FA3, {-1.3f, -0.7f}},
    {0x6BCB77, 0x3E8E4A, {1.3f, -0.5f}},
}};
constexpr engine::Vec2 kBalloonSize{1.2f, 2.0f};
constexpr engine::Vec2 kCactusAt{0, -3.5f};

std::string Css(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

// A balloon with its knot and string, slightly see-through so that what it holds shows.
engine::Sprite BalloonSprite(const Balloon& b) {
  return engine::Sprite::Svg(
      std::string("<svg xmlns='http://www.w3.org/2000/svg' width='120' height='200' "
                  "viewBox='0 0 120 200'>"
                  "<path d='M60 122 Q48 150 64 170 Q78 188 58 200' stroke='#8D99AE' "
                  "stroke-width='3' fill='none'/>"
                  "<path d='M52 128 L68 128 L60 116 Z' fill='") +
          Css(b.edge) + "'/><ellipse cx='60' cy='62' rx='54' ry='60' fill='" + Css(b.fill) +
          "' fill-opacity='0.82' stroke='" + Css(b.edge) +
          "' stroke-width='5'/><ellipse cx='38' cy='36' rx='10' ry='18' fill='#FFFFFF' "
          "fill-opacity='0.5'/></svg>",
      kBalloonSize);
}

engine::Sprite BurstSprite(const Balloon& b) {
  return engine::Sprite::Polygon(StarPoints(0.75f), {.fill = engine::Color::Hex(b.fill),
                                                     .outline = engine::Color::Hex(b.edge),
                                                     .outlineWidth = 0.06f});
}

engine::Entity& AddBalloon(engine::World& world, const char* name, const Balloon& b) {
  auto& balloon = world.Create({.name = name, .position = engine::Vec3(b.at)});
  balloon.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = BalloonSprite(b), .sortingOrder = 5});
  balloon.Add<engine::BoxCollider>();
  balloon.Add<DragDropComponent>();
  AddIdleMotion(balloon, {.kind = engine::IdleKind::Bob});
  return balloon;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF4D6), .bottom = engine::Color::Hex(0xF2DDA4)});
  for (engine::Vec2 at : {engine::Vec2{-2.6f, -4.0f}, {2.5f, -4.1f}})
    AddEmoji(world, "Stone", "🪨", at, 0.5f, 0);
  auto& cactus = AddEmoji(world, "Quest128Controller", "🌵", kCactusAt, 1.6f, 3);
  cactus.Add<engine::BoxCollider>(engine::BoxColliderSettings{.isTrigger = true});
  AddGroundShadow(cactus);
  AddIdleMotion(cactus, {.kind = engine::IdleKind::Sway});
  auto& quest = cactus.Add<Quest128Controller>();

  for (size_t i = 0; i < kBalloons.size(); ++i) {
    auto& balloon = AddBalloon(world, Quest128Controller::kBalloonNames[i], kBalloons[i]);
    quest.balls.push_back(balloon.Get<engine::SpriteRenderer>());
    quest.ballsExplosion.push_back(BurstSprite(kBalloons[i]));
  }
  auto& key = AddEmoji(world, "key", "🔑", kBalloons[0].at + engine::Vec2{0, 0.45f}, 0.7f, 4);
  key.transform().SetParent(&quest.balls[0]->entity().transform());
  key.Add<engine::BoxCollider>();
  key.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Key(); });
  quest.key = &key;
  quest.keyGroundY = kCactusAt.y - 0.6f;
}

const engine::RegisterScene kScene("scenes/Quest 128", Build);

}  // namespace
}  // namespace game
