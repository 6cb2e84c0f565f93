// Quest 41: the six faces of a die lie in a loose pile; the player types how many dots a die has
// in all (1 + 2 + 3 + 4 + 5 + 6). The pile is ordered in depth by height: higher pictures lie
// further back.
#include <array>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Q41Controller : public engine::Component {
 public:
  static constexpr float kDepthPerUnit = 0.001f;  // world z per unit of world y

  std::string _answer = "21";
  std::vector<engine::Ref<engine::Entity>> LstObj;  // the pictures

  void OnStart() override {
    for (const auto& picture : LstObj) {
      if (engine::Entity* e = picture.Get()) {
        const engine::Vec3 p = e->transform().position();
        e->transform().SetPosition({p.x, p.y, kDepthPerUnit * p.y});
      }
    }
    OpenAnswerBox(*this, [this](const std::string& text) { CheckAnswer(text); });
  }

  // The typed-answer callback: the text exactly as typed. The marker shows at the game
  // controller's own object, right or wrong.
  void CheckAnswer(const std::string& answer) {
    AnswerAt(AnswerForm(answer) == _answer, ControllerPosition());
  }
};

namespace {

// Pip centres on a 3 x 3 grid (0..2 each way, row 0 at the top) for each face value.
std::vector<std::pair<int, int>> Pips(int value) {
  switch (value) {
    case 1: return {{1, 1}};
    case 2: return {{0, 0}, {2, 2}};
    case 3: return {{0, 0}, {1, 1}, {2, 2}};
    case 4: return {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
    case 5: return {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}};
    default: return {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}};
  }
}

// One picture per face, so that overlapping faces never mix their pips.
engine::Sprite DieFace(int value) {
  std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='150' height='150' viewBox='0 0 150 150'>"
      "<rect x='5' y='9' width='140' height='136' rx='24' fill='#C9CED6'/>"
      "<rect x='5' y='5' width='140' height='136' rx='24' fill='#FFFFFF' stroke='#3D405B' "
      "stroke-width='5'/>";
  const char* pip = value == 1 ? "#D62828" : "#1D1F2E";
  for (auto [col, row] : Pips(value))
    svg += "<circle cx='" + std::to_string(35 + 40 * col) + "' cy='" +
           std::to_string(33 + 40 * row) + "' r='13' fill='" + pip + "'/>";
  svg += "</svg>";
  return engine::Sprite::Svg(svg);
}

struct Face {
  engine::Vec2 at;
  float angle;
};
constexpr std::array<Face, 6> kFaces{{
    {{-1.75f, 0.75f}, -12},
    {{0.1f, 1.0f}, 8},
    {{1.8f, 0.6f}, 18},
    {{-1.6f, -1.15f}, 10},
    {{0.35f, -0.95f}, -16},
    {{1.95f, -1.35f}, -6},
}};

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE3F2E1), .bottom = engine::Color::Hex(0x8FBF8C)});
  auto& felt = world.Create({.name = "Table", .position = {0, -0.2f, 2}});
  felt.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({6.6f, 4.6f}, 0.4f,
                                            {.fill = engine::Color::Hex(0x2D6A4F),
                                             .outline = engine::Color::Hex(0x7F5539),
                                             .outlineWidth = 0.18f}),
      .sortingOrder = 1});
  AddGroundShadow(AddEmoji(world, "Die", "🎲", {0, 2.55f}, 0.9f, 2));
  auto& quest = world.Create("Q41Controller").Add<Q41Controller>();
  for (int i = 0; i < static_cast<int>(kFaces.size()); ++i) {
    auto& face = world.Create({.name = "LstObj[" + std::to_string(i) + "]",
                               .position = engine::Vec3(kFaces[i].at),
                               .euler = {0, 0, kFaces[i].angle}});
    face.Add<engine::SpriteRenderer>(
        engine::SpriteRendererSettings{.sprite = DieFace(i + 1), .sortingOrder = 3});
    quest.LstObj.push_back(&face);
  }
}

const engine::RegisterScene kScene("scenes/Quest 41", Build);

}  // namespace
}  // namespace game
