// Quest 42: a shy monkey hides its face. Each tap shows its next pose; after the last one it
// brings out a banana, and tapping the banana wins.
#include <array>
#include <vector>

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

class Quest42Monkey : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> monkey;
  std::vector<engine::Sprite> sprites;  // the poses in order; entry 0 is shown at the start
  engine::Ref<engine::Entity> banana;   // hidden until the last pose
  int indexSprite = 0;

  void OnStart() override {
    if (engine::Entity* b = banana.Get()) b->SetActive(false);
  }

  // Bound to the monkey's click event.
  void Click_Monkey() {
    const int last = static_cast<int>(sprites.size()) - 1;
    if (indexSprite >= last) return;
    ++indexSprite;
    if (engine::SpriteRenderer* r = monkey.Get()) {
      r->sprite = sprites[indexSprite];
      engine::Entity& e = r->entity();
      engine::Tween::Scale(e, {1.12f, 0.9f, 1}, 0.08).Loops(2, engine::LoopType::Yoyo).Owner(*this);
    }
    if (indexSprite == last)
      if (engine::Entity* b = banana.Get()) b->SetActive(true);
  }

  // Bound to the banana's click event.
  void Click_Banana() {
    if (engine::Entity* b = banana.Get()) WinAt(*b);
  }
};

namespace {

constexpr std::array<const char*, 4> kPoses{"🙈", "🙉", "🙊", "🐵"};

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD8F3DC), .bottom = engine::Color::Hex(0x95D5B2)});
  AddIdleMotion(AddEmoji(world, "Leaves", "🌴", {-2.6f, 2.2f}, 1.6f, 0),
                {.kind = engine::IdleKind::Sway, .amount = 3});
  AddIdleMotion(AddEmoji(world, "Leaves", "🌿", {2.7f, 2.4f}, 1.2f, 0),
                {.kind = engine::IdleKind::Sway});
  auto& branch = world.Create({.name = "Branch", .position = {0, -2.3f, 1}});
  branch.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({6.0f, 0.45f}, 0.2f, {.fill = engine::Color::Hex(0x7F5539)}),
      .sortingOrder = 1});

  auto& ape = AddEmoji(world, "monkey", kPoses[0], {0, -0.5f}, 3.0f, 3);
  ape.Add<engine::BoxCollider>();
  AddGroundShadow(ape, {.sortingOrder = 2});
  AddIdleMotion(ape, {.kind = engine::IdleKind::Breathe});
  auto& fruit = AddEmoji(world, "banana", "🍌", {2.0f, -1.3f}, 1.2f, 4);
  fruit.transform().localEuler.z = -20;
  fruit.Add<engine::BoxCollider>();

  auto& quest = world.Create("Quest42Monkey").Add<Quest42Monkey>();
  quest.monkey = ape.Get<engine::SpriteRenderer>();
  for (const char* pose : kPoses) quest.sprites.push_back(engine::Sprite::Emoji(pose, 3.0f));
  quest.banana = &fruit;
  ape.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Monkey(); });
  fruit.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Banana(); });
}

const engine::RegisterScene kScene("scenes/Quest 42", Build);

}  // namespace
}  // namespace game
