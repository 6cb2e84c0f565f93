// Quest 127: a blue and a red button, each with a counter; the player must reach exactly 4 blue
// and 6 red. While the red count stands at 4, every tap turns the red button pink for 3 seconds,
// and a pink button is not red: tapping it fails, as does overshooting either count. A failure
// shows the wrong marker and starts the counts over a second later.
#include <string>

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

class Quest127Controller : public engine::Component {
 public:
  static constexpr int kBlueGoal = 4, kRedGoal = 6;
  static constexpr int kRedTurnsPink = 4;    // red count at which taps turn the red button pink
  static constexpr double kPinkSeconds = 3;  // from the tap that turned it pink
  static constexpr double kResetSeconds = 1;

  engine::Ref<engine::SpriteRenderer> spriteRendererRed;
  engine::Sprite redSprite, pinkSprite;
  engine::Ref<engine::TextMesh> countText1, countText2;  // the blue and the red count
  int countBlue = 0, countRed = 0;
  bool isPink = false;
  int gameState = 0;  // 1 while taps count, 0 during a reset

  void OnCreate() override {
    Callable("BackToRed", [this] { ShowRed(); });
    Callable("Reset", [this] { Reset(); });
  }
  void OnStart() override { Reset(); }

  // Bound to the click events of the blue (id 0) and the red (id 1) button.
  void Click(int id) {
    if (gameState != 1 || !QuestOpen()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Button_Click);
    if (id == 1) {
      if (isPink) return Fail();
      Show(countText2, ++countRed);
    } else if (id == 0) {
      Show(countText1, ++countBlue);
    }
    if (countRed == kRedTurnsPink) ShowPink();
    if (countBlue == kBlueGoal && countRed == kRedGoal) return WinAt({0, 0, 0});
    if (countBlue > kBlueGoal || countRed > kRedGoal) Fail();
  }

 private:
  void Reset() {
    CancelAll();
    countBlue = countRed = 0;
    Show(countText1, 0);
    Show(countText2, 0);
    gameState = 1;
    ShowRed();
  }
  void Fail() {
    gameState = 0;
    WrongAt({0, 0, 0});
    CallAfter("Reset", kResetSeconds);
  }
  void ShowPink() {
    isPink = true;
    if (spriteRendererRed) spriteRendererRed->sprite = pinkSprite;
    CallAfter("BackToRed", kPinkSeconds);
  }
  void ShowRed() {
    isPink = false;
    if (spriteRendererRed) spriteRendererRed->sprite = redSprite;
  }
  static void Show(engine::Ref<engine::TextMesh>& text, int count) {
    if (text) text->SetText(std::to_string(count));
  }
};

namespace {

constexpr float kButtonRadius = 0.95f;
constexpr float kButtonsY = -1.6f;
constexpr float kCountY = 0.9f;
constexpr float kButtonX = 1.5f;

engine::Sprite Button(uint32_t fill, uint32_t edge) {
  return engine::Sprite::Circle(kButtonRadius, {.fill = engine::Color::Hex(fill),
                                                .outline = engine::Color::Hex(edge),
                                                .outlineWidth = 0.12f});
}

engine::Entity& AddButton(engine::World& world, const std::string& name, float x,
                          engine::Sprite sprite) {
  auto& button = world.Create({.name = name, .position = {x, kButtonsY, 0}});
  button.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = std::move(sprite), .sortingOrder = 3});
  button.Add<engine::CircleCollider>();
  AddGroundShadow(button, {.width = 1.6f});
  return button;
}

// A paper plate with a large count on it, above its button.
engine::TextMesh& AddCounter(engine::World& world, const std::string& name, float x,
                             uint32_t edge) {
  auto& plate = world.Create({.name = name + "Plate", .position = {x, kCountY, 0}});
  plate.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          {1.7f, 1.5f}, 0.3f,
          {.fill = theme::kPaper, .outline = engine::Color::Hex(edge), .outlineWidth = 0.1f}),
      .sortingOrder = 1});
  auto& count = world.Create({.name = name, .position = {x, kCountY, 0}});
  return count.Add<engine::TextMesh>(
      engine::TextMeshSettings{.text = "0", .size = 96, .color = theme::kInk, .sortingOrder = 2});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& quest = world.Create("Quest127Controller").Add<Quest127Controller>();
  quest.redSprite = Button(0xE63946, 0xA4161A);
  quest.pinkSprite = Button(0xFFAFCC, 0xE56B9A);
  quest.countText1 = &AddCounter(world, "countText1", -kButtonX, 0x3A86FF);
  quest.countText2 = &AddCounter(world, "countText2", kButtonX, 0xE63946);

  auto& blue = AddButton(world, "Blue", -kButtonX, Button(0x3A86FF, 0x1D4E9E));
  auto& red = AddButton(world, "Red", kButtonX, quest.redSprite);
  quest.spriteRendererRed = red.Get<engine::SpriteRenderer>();
  blue.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click(0); });
  red.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click(1); });
}

const engine::RegisterScene kScene("scenes/Quest 127", Build);

}  // namespace
}  // namespace game
