// Quest 118: three fruits on a counter, drawn at misleading sizes (a huge strawberry, a small
// pineapple); the question asks to tap them from the lightest to the heaviest. Each tap shows
// its step on the fruit. Strawberry, apple, pineapple wins on the third tap; any other series
// waits for a fourth tap, shows the wrong marker and clears the steps half a second later.
#include <array>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"

namespace game {

class Quest118Controller : public engine::Component {
 public:
  static constexpr double kResetSeconds = 0.5;  // game time the steps stay after a wrong series
  static constexpr int kMaxTaps = 4;

  // The step shown on each fruit, for ids 1, 2 and 3; each sits on a badge that shows with it.
  std::vector<engine::Ref<engine::TextMesh>> clickTexts;
  bool isCanPlay = true;
  int clickCount = 0;
  std::string clickSequence;  // the ids tapped so far, as digits

  void OnCreate() override {
    Callable("ResetGame", [this] { ResetGame(); });
  }

  // Bound to the click of each fruit, with its id 1 to 3.
  void Click_Fruit(int id) {
    if (!isCanPlay || id < 1 || id > static_cast<int>(clickTexts.size())) return;
    ++clickCount;
    clickSequence += std::to_string(id);
    ShowStep(id - 1, std::to_string(clickCount));
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Button_Click);
    if (clickSequence == "123") {
      WinAt(transform().position());
    } else if (clickCount == kMaxTaps) {
      WrongAt(transform().position());
      isCanPlay = false;
      CallAfter("ResetGame", kResetSeconds);
    }
  }

 private:
  void ResetGame() {
    clickCount = 0;
    isCanPlay = true;
    clickSequence.clear();
    for (int i = 0; i < static_cast<int>(clickTexts.size()); ++i) ShowStep(i, "");
  }
  void ShowStep(int index, const std::string& step) {
    engine::TextMesh* text = clickTexts[index].Get();
    if (!text) return;
    text->SetText(step);
    if (engine::Transform* badge = text->transform().parent())
      badge->entity().SetActive(!step.empty());
  }
};

namespace {

struct Fruit {
  const char* name;
  const char* emoji;
  int id;        // place in the order from the lightest
  float height;  // drawn, world units: bigger is not heavier here
  float x;
};
constexpr std::array<Fruit, 3> kFruits{{
    {"Apple", "🍎", 2, 1.25f, -2.3f},
    {"Pineapple", "🍍", 3, 1.05f, 0.0f},
    {"Strawberry", "🍓", 1, 1.9f, 2.3f},
}};
constexpr float kPlateY = -1.9f;

engine::Entity& AddPlate(engine::World& world, float x) {
  auto& plate = world.Create({.name = "Plate", .position = {x, kPlateY, 0}});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({1.9f, 0.6f}, {.fill = engine::Color::Hex(0xFFFFFF, 0.85f),
                                                       .outline = engine::Color::Hex(0xE3C9A8),
                                                       .outlineWidth = 0.05f}),
      .sortingOrder = 1});
  return plate;
}

// A round badge above the fruit, hidden until the fruit is tapped; returns its text.
engine::TextMesh& AddBadge(engine::World& world, engine::Entity& fruit, int index) {
  // One height for every fruit, so the steps read as a row.
  auto& badge = world.Create({.name = "Badge",
                              .position = {fruit.transform().position().x, kPlateY + 2.5f, 0},
                              .active = false});
  badge.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(
          0.36f, {.fill = theme::kAccent, .outline = theme::kAccentEdge, .outlineWidth = 0.05f}),
      .sortingOrder = 8});
  auto& text = world.Create(
      {.name = "clickTexts[" + std::to_string(index) + "]", .parent = &badge.transform()});
  return text.Add<engine::TextMesh>(
      engine::TextMeshSettings{.size = 42, .color = theme::kOnButton, .sortingOrder = 9});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& quest = world.Create({.name = "Quest118Controller", .position = {0, 2.1f, 0}})
                    .Add<Quest118Controller>();
  quest.clickTexts.resize(kFruits.size());
  for (const Fruit& f : kFruits) {
    AddPlate(world, f.x);
    auto& fruit = AddEmoji(world, f.name, f.emoji, {f.x, kPlateY + f.height / 2}, f.height, 2);
    fruit.Add<engine::BoxCollider>();
    AddGroundShadow(fruit, {.offset = {0, 0.1f}});
    quest.clickTexts[f.id - 1] = &AddBadge(world, fruit, f.id - 1);
    const int id = f.id;
    fruit.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                         [&quest, id] { quest.Click_Fruit(id); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 118", Build);

}  // namespace
}  // namespace game
