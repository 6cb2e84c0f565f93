// Quest 109: five number tiles and a sum to reach. The player taps three tiles, the same one as
// often as they like; each tile counts its taps and the strip above shows the sum being built.
// Three taps that make the target win; any other three are wrong, and the tiles clear a second
// later for another try.
#include <array>
#include <string>

#include "engine/anim/tween.hpp"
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

class Q109Controller : public engine::Component {
 public:
  static constexpr int kButtons = 5;
  static constexpr int kTaps = 3;               // taps that make one try
  static constexpr double kResetSeconds = 1.0;  // from a wrong try to the cleared tiles

  // The tiles; each one's first child is a text mesh that shows how often it was tapped.
  std::array<engine::Ref<engine::Entity>, kButtons> TransNumber;
  std::array<int, kButtons> Number{3, 5, 2, 8, 9};
  std::array<int, kButtons> ValueClick{};
  int Answer = 19;
  // The strip that writes out the try ("9 + 8 + ?"), for the player to follow.
  engine::Ref<engine::TextMesh> sumText;

  void OnCreate() override {
    Callable("Reset", [this] { Reset(); });
  }
  void OnStart() override { Reset(); }

  // Bound to the click event of tile `id` (0 to 4).
  void ClickNumber(int id) {
    if (id < 0 || id >= kButtons || _countClick >= kTaps || !QuestOpen()) return;
    ++ValueClick[id];
    SetCount(id);
    _answer += Number[id];
    _picked[_countClick++] = Number[id];
    ShowSum();
    Press(id);
    if (_countClick < kTaps) return;
    if (_answer == Answer) {
      WinAt(engine::Vec3{0, 0, 0});
      return;
    }
    WrongAt(engine::Vec3{0, 0, 0});
    CallAfter("Reset", kResetSeconds);
  }

  int taps() const { return _countClick; }

 private:
  int _answer = 0;
  int _countClick = 0;
  std::array<int, kTaps> _picked{};

  void Reset() {
    _answer = 0;
    _countClick = 0;
    ValueClick = {};
    for (int i = 0; i < kButtons; ++i) SetCount(i);
    ShowSum();
  }
  void SetCount(int id) {
    engine::Entity* tile = TransNumber[id].Get();
    engine::Transform* first = tile ? tile->transform().child(0) : nullptr;
    auto* text = first ? first->entity().Get<engine::TextMesh>() : nullptr;
    if (text) text->SetText(ValueClick[id] ? "×" + std::to_string(ValueClick[id]) : "");
  }
  void ShowSum() {
    engine::TextMesh* text = sumText.Get();
    if (!text) return;
    std::string line;
    for (int i = 0; i < kTaps; ++i)
      line += (i ? " + " : "") + (i < _countClick ? std::to_string(_picked[i]) : std::string("?"));
    text->SetText(line + " = " + std::to_string(Answer));
  }
  void Press(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Button_Click);
    engine::Entity* tile = TransNumber[id].Get();
    if (!tile) return;
    engine::Tween::KillAll(*tile);
    tile->transform().localScale = {0.88f, 0.88f, 1};
    engine::Tween::Scale(*tile, 1.0f, 0.2).Ease(engine::Ease::OutBack);
  }
};

namespace {

constexpr float kTileSize = 1.5f;  // world units, square
constexpr std::array<engine::Vec2, Q109Controller::kButtons> kTileAt{{
    {-2.4f, 1.5f},
    {0.0f, 1.5f},
    {2.4f, 1.5f},
    {-1.2f, -1.5f},
    {1.2f, -1.5f},
}};
// Under the tiles, so that the marker at the origin covers neither them nor the strip.
constexpr engine::Vec2 kSumAt{0, -3.6f};

engine::Entity& AddTile(engine::World& world, int index, int value) {
  auto& tile = world.Create({.name = "TransNumber[" + std::to_string(index) + "]",
                             .position = engine::Vec3(kTileAt[index])});
  tile.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          {kTileSize, kTileSize}, 0.3f,
          {.fill = theme::kPaper, .outline = theme::kPrimaryEdge, .outlineWidth = 0.1f}),
      .sortingOrder = 2});
  tile.Add<engine::BoxCollider>();
  auto& count =
      world.Create({.name = "Count", .parent = &tile.transform(), .position = {0.42f, 0.5f, 0}});
  count.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = "", .size = 36, .color = theme::kAccentEdge, .sortingOrder = 4});
  auto& digit = world.Create({.name = "Digit", .parent = &tile.transform()});
  digit.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = std::to_string(value), .size = 110, .color = theme::kInk, .sortingOrder = 3});
  return tile;
}

engine::Entity& AddSumStrip(engine::World& world) {
  auto& strip = world.Create({.name = "Sum", .position = engine::Vec3(kSumAt)});
  strip.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({4.6f, 1.1f}, 0.3f,
                                            {.fill = engine::Color::Hex(0xFFFFFF, 0.7f)}),
      .sortingOrder = 1});
  auto& text = world.Create({.name = "SumText", .parent = &strip.transform()});
  text.Add<engine::TextMesh>(
      engine::TextMeshSettings{.text = "", .size = 60, .color = theme::kInk, .sortingOrder = 2});
  return text;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xEAF6FF), .bottom = engine::Color::Hex(0xCFE6F7)});
  AddEmoji(world, "Pencil", "✏️", {2.95f, -3.6f}, 0.7f, 0);
  auto& quest = world.Create("Q109Controller").Add<Q109Controller>();
  quest.sumText = AddSumStrip(world).Get<engine::TextMesh>();
  for (int i = 0; i < Q109Controller::kButtons; ++i) {
    auto& tile = AddTile(world, i, quest.Number[i]);
    quest.TransNumber[i] = &tile;
    tile.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                        [&quest, i] { quest.ClickNumber(i); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 109", Build);

}  // namespace
}  // namespace game
