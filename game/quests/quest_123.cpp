// Quest 123: four cards show random two-digit numbers while a countdown runs from 5 to 0; then
// the numbers hide. The player taps the hidden cards from the smallest number to the biggest;
// each tap marks the card with its place (a second tap takes it back). A full selection in order
// shows the numbers again and wins; out of order it shows the wrong marker and clears the marks.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/components/click_component.hpp"
#include "game/core/game_random.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"

namespace game {

class Quest123Controller : public engine::Component {
 public:
  static constexpr int kLowest = 1, kHighest = 99;  // the range the numbers are drawn from
  static constexpr float kVictoryDelay = 1.5f;      // seconds, so the numbers can be read

  engine::Ref<engine::TextMesh> countdownTime;
  int waitTime = 5;  // the first countdown value; one second per step down to 0
  std::vector<engine::Ref<engine::TextMesh>> numbers;
  // The place mark beside each number; each sits on a badge that shows with it.
  std::vector<engine::Ref<engine::TextMesh>> orderNumbers;

  std::vector<int> numberRandom;      // the drawn value of each number
  std::vector<int> orderSelected;     // indices in tapping order
  std::vector<int> orderNotSelected;  // indices not tapped
  int gameState = 0;                  // 0 during the countdown, 1 while the player may tap

  void OnStart() override { StartRoutine(Countdown()); }

  // Bound to the click of each number, with its index.
  void Click_Number(int index) {
    if (gameState != 1 || index < 0 || index >= static_cast<int>(numberRandom.size())) return;
    auto at = std::find(orderSelected.begin(), orderSelected.end(), index);
    if (at != orderSelected.end()) {
      orderSelected.erase(at);
      orderNotSelected.push_back(index);
    } else {
      orderSelected.push_back(index);
      std::erase(orderNotSelected, index);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Button_Click);
    ShowMarks();
    if (orderNotSelected.empty()) Answer();
  }

 private:
  engine::Routine Countdown() {
    gameState = 0;
    DrawNumbers();
    for (int i = 0; i <= waitTime; ++i) {
      SetText(countdownTime, std::to_string(waitTime - i) + "'");
      co_await engine::Wait(1.0);
    }
    SetText(countdownTime, "");
    gameState = 1;
    for (auto& number : numbers) SetText(number, "--");
  }

  // Distinct values, one per number, shown with two digits.
  void DrawNumbers() {
    std::uniform_int_distribution<int> draw(kLowest, kHighest);
    for (int j = 0; j < static_cast<int>(numbers.size()); ++j) {
      int value = draw(GameRandom::Engine());
      while (std::find(numberRandom.begin(), numberRandom.end(), value) != numberRandom.end())
        value = draw(GameRandom::Engine());
      numberRandom.push_back(value);
      SetText(numbers[j], TwoDigits(value));
      SetMark(j, "");
      orderNotSelected.push_back(j);
    }
  }

  void Answer() {
    const bool ascending =
        std::is_sorted(orderSelected.begin(), orderSelected.end(),
                       [this](int a, int b) { return numberRandom[a] < numberRandom[b]; });
    if (!ascending) {
      WrongAt(engine::Vec3{0, 0, 0});
      orderSelected.clear();
      orderNotSelected.clear();
      for (int j = 0; j < static_cast<int>(numberRandom.size()); ++j) orderNotSelected.push_back(j);
      ShowMarks();
      return;
    }
    for (int j = 0; j < static_cast<int>(numberRandom.size()); ++j)
      SetText(numbers[j], TwoDigits(numberRandom[j]));
    WinAt(engine::Vec3{0, 0, 0}, kVictoryDelay);
  }

  void ShowMarks() {
    for (int j : orderNotSelected) SetMark(j, "");
    for (int k = 0; k < static_cast<int>(orderSelected.size()); ++k)
      SetMark(orderSelected[k], "#" + std::to_string(k + 1));
  }
  void SetMark(int index, const std::string& mark) {
    if (index >= static_cast<int>(orderNumbers.size())) return;
    engine::TextMesh* text = orderNumbers[index].Get();
    if (!text) return;
    text->SetText(mark);
    if (engine::Transform* badge = text->transform().parent())
      badge->entity().SetActive(!mark.empty());
  }
  static void SetText(engine::Ref<engine::TextMesh>& ref, const std::string& text) {
    if (engine::TextMesh* mesh = ref.Get()) mesh->SetText(text);
  }
  static std::string TwoDigits(int value) {
    char out[8];
    std::snprintf(out, sizeof out, "%02d", value);
    return out;
  }
};

namespace {

constexpr engine::Vec2 kCardSize{2.4f, 1.4f};
constexpr engine::Vec2 kCardsAt[] = {
    {-1.45f, 1.2f}, {1.45f, 1.2f}, {-1.45f, -2.2f}, {1.45f, -2.2f}};

engine::Entity& AddCard(engine::World& world, Quest123Controller& quest, int j) {
  auto& card = world.Create(
      {.name = "numbers[" + std::to_string(j) + "]", .position = engine::Vec3(kCardsAt[j])});
  card.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          kCardSize, 0.25f,
          {.fill = theme::kPaper, .outline = theme::kPrimaryEdge, .outlineWidth = 0.08f}),
      .sortingOrder = 2});
  card.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kCardSize});
  quest.numbers.push_back(&card.Add<engine::TextMesh>(
      engine::TextMeshSettings{.size = 84, .color = theme::kInk, .sortingOrder = 3}));
  auto& badge = world.Create({.name = "Badge",
                              .parent = &card.transform(),
                              .position = {kCardSize.x / 2 - 0.1f, kCardSize.y / 2 - 0.05f, 0},
                              .active = false});
  badge.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          {0.85f, 0.55f}, 0.27f,
          {.fill = theme::kAccent, .outline = theme::kAccentEdge, .outlineWidth = 0.05f}),
      .sortingOrder = 8});
  auto& mark = world.Create(
      {.name = "orderNumbers[" + std::to_string(j) + "]", .parent = &badge.transform()});
  quest.orderNumbers.push_back(&mark.Add<engine::TextMesh>(
      engine::TextMeshSettings{.size = 36, .color = theme::kOnButton, .sortingOrder = 9}));
  card.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                      [&quest, j] { quest.Click_Number(j); });
  return card;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xCFE8F7)});
  auto& quest = world.Create("Quest123Controller").Add<Quest123Controller>();
  quest.countdownTime = &world.Create({.name = "countdownTime", .position = {0, 2.55f, 0}})
                             .Add<engine::TextMesh>(engine::TextMeshSettings{
                                 .size = 72, .color = theme::kInk, .sortingOrder = 3});
  for (int j = 0; j < 4; ++j) AddCard(world, quest, j);
  auto& owl = AddEmoji(world, "Owl", "🦉", {0, -4.2f}, 1.1f, 1);
  AddGroundShadow(owl);
  AddIdleMotion(owl, {.kind = engine::IdleKind::Blink});
}

const engine::RegisterScene kScene("scenes/Quest 123", Build);

}  // namespace
}  // namespace game
