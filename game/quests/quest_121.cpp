// Quest 121: four thermometer readings on cards, some of them below zero; the player taps them
// from the smallest to the biggest. Each tapped card is ringed and cannot be tapped again in the
// same series; the fourth tap answers: in order (equal values count as in order) wins, any
// descent shows the wrong marker at the origin and clears the rings at once.
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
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

class Q121Controller : public engine::Component {
 public:
  static constexpr int kTapsPerSeries = 4;

  // The marks that show tapped numbers; each is the first child of its number.
  std::vector<engine::Ref<engine::Entity>> LstSquare;

  void OnStart() override { ResetGame(); }

  // Bound to the click of each number; the number object is named by its value.
  void ClickNumberSmall(engine::Entity& obj) {
    engine::Entity* mark = FirstChild(obj);
    if (!mark || mark->activeSelf()) return;
    int value = 0;
    const std::string& name = obj.name;
    if (std::from_chars(name.data(), name.data() + name.size(), value).ec != std::errc{}) {
      engine::Log::Warning("Q121Controller: number object '" + name + "' has no value");
      return;
    }
    mark->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Button_Click);
    if (!_lstNumber.empty() && value < _lstNumber.back()) _isLose = true;
    _lstNumber.push_back(value);
    if (--_count > 0) return;
    if (_isLose) {
      WrongAt(engine::Vec3{0, 0, 0});
      ResetGame();
    } else {
      WinAt(engine::Vec3{0, 0, 0});
    }
  }

 private:
  static engine::Entity* FirstChild(engine::Entity& obj) {
    const auto& children = obj.transform().children();
    return children.empty() ? nullptr : &children.front()->entity();
  }
  void ResetGame() {
    _isLose = false;
    _lstNumber.clear();
    _count = kTapsPerSeries;
    for (auto& mark : LstSquare)
      if (mark) mark->SetActive(false);
  }

  std::vector<int> _lstNumber;  // values tapped in this series, in tapping order
  bool _isLose = false;
  int _count = kTapsPerSeries;  // taps still needed in this series
};

namespace {

struct Reading {
  const char* value;  // the object's name and the value shown (with a true minus sign)
  const char* shown;
  engine::Vec2 at;
};
// From the smallest: -10, -5, 0, 3. The biggest digits belong to the coldest reading.
constexpr std::array<Reading, 4> kReadings{{
    {"3", "3°", {1.5f, -2.5f}},
    {"-10", "−10°", {-1.5f, 1.0f}},
    {"0", "0°", {1.5f, 1.0f}},
    {"-5", "−5°", {-1.5f, -2.5f}},
}};
constexpr engine::Vec2 kCardSize{2.6f, 1.5f};

engine::Entity& AddCard(engine::World& world, const Reading& r, int index) {
  auto& card = world.Create({.name = r.value, .position = engine::Vec3(r.at)});
  card.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          kCardSize, 0.25f,
          {.fill = theme::kPaper, .outline = engine::Color::Hex(0x9CC3DD), .outlineWidth = 0.07f}),
      .sortingOrder = 2});
  card.Add<engine::BoxCollider>();
  // The mark comes first among the children: a teal ring around the card.
  world
      .Create({.name = "LstSquare[" + std::to_string(index) + "]",
               .parent = &card.transform(),
               .active = false})
      .Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
          .sprite = engine::Sprite::RoundedRect(kCardSize + engine::Vec2{0.3f, 0.3f}, 0.35f,
                                                {.fill = engine::Color::Hex(0x2EC4B6, 0.18f),
                                                 .outline = theme::kPrimary,
                                                 .outlineWidth = 0.12f}),
          .sortingOrder = 1});
  world.Create({.name = "Reading", .parent = &card.transform(), .position = {0.3f, 0, 0}})
      .Add<engine::TextMesh>(engine::TextMeshSettings{
          .text = r.shown, .size = 72, .color = theme::kInk, .sortingOrder = 3});
  AddEmoji(world, "Thermometer", "🌡️", r.at + engine::Vec2{-0.95f, 0}, 0.85f, 3);
  return card;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xF4FAFF)});
  AddEmoji(world, "Snowman", "☃️", {0.0f, -4.3f}, 1.0f, 0);
  AddEmoji(world, "Snowflake", "❄️", {-2.9f, -0.8f}, 0.5f, 0);
  AddEmoji(world, "Snowflake", "❄️", {2.9f, -0.6f}, 0.4f, 0);
  AddEmoji(world, "Sun", "☀️", {0.0f, -0.75f}, 0.7f, 0);
  auto& quest = world.Create("Q121Controller").Add<Q121Controller>();
  for (int i = 0; i < static_cast<int>(kReadings.size()); ++i) {
    auto& card = AddCard(world, kReadings[i], i);
    quest.LstSquare.push_back(&card.transform().children().front()->entity());
    card.Add<ClickComponent>().ClickEvent().AddListener(
        quest, [&quest, &card] { quest.ClickNumberSmall(card); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 121", Build);

}  // namespace
}  // namespace game
