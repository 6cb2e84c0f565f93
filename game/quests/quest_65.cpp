// Quest 65: a big board reads the alphabet aloud, one letter at a time. There is nothing to
// solve: the player only has to let it run to the end, and the last letter wins by itself.
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On an object with a text mesh, which shows the entries of Abc in turn.
class Q65Controller : public engine::Component {
 public:
  static constexpr double kLetterSeconds = 0.68;  // each entry stays this long

  std::vector<std::string> Abc = Alphabet();

  void OnStart() override { StartRoutine(Read()); }

 private:
  static std::vector<std::string> Alphabet() {
    std::vector<std::string> letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters.emplace_back(1, c);
    return letters;
  }

  engine::Routine Read() {
    auto* text = entity().Get<engine::TextMesh>();
    for (const std::string& letter : Abc) {
      if (text) text->SetText(letter);
      co_await engine::Wait(kLetterSeconds);
    }
    WinAt(entity());
  }
};

namespace {

void AddBoard(engine::World& world) {
  auto& board = world.Create({.name = "Board", .position = {0, -0.9f, 0}});
  board.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({4.6f, 4.6f}, 0.5f,
                                            {.fill = engine::Color::Hex(0x3E7D5A),
                                             .outline = engine::Color::Hex(0xA8744A),
                                             .outlineWidth = 0.25f}),
      .sortingOrder = 1});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF6E0), .bottom = engine::Color::Hex(0xF3DDB8)});
  AddBoard(world);
  auto& letter = world.Create({.name = "Q65Controller", .position = {0, -0.9f, 0}});
  letter.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = "A", .size = 220, .color = engine::Color::Hex(0xF8F4E8), .sortingOrder = 3});
  letter.Add<Q65Controller>();
  AddIdleMotion(AddEmoji(world, "Owl", "🦉", {-2.2f, -3.9f}, 1.3f, 4),
                {.kind = engine::IdleKind::Bob});
}

const engine::RegisterScene kScene("scenes/Quest 65", Build);

}  // namespace
}  // namespace game
