// Quest 33: a 9 x 9 number grid with a fixed starting pattern. The player taps an empty cell,
// then a number button (or the erase button). A number that already stands in the cell's row or
// column is refused: red frames show where it clashes. Filling the last empty cell wins.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the grid. Rows and columns count from 0, row 0 at the top.
class Q33Sudoku : public engine::Component {
 public:
  using Grid = std::array<std::array<int, 9>, 9>;  // 0: an empty cell
  static constexpr Grid _sudokudefault{{
      {9, 8, 4, 3, 5, 1, 6, 7, 2},
      {0, 5, 0, 4, 0, 9, 0, 3, 0},
      {0, 1, 3, 2, 8, 0, 0, 0, 0},
      {0, 6, 0, 7, 0, 4, 9, 0, 8},
      {4, 2, 9, 8, 0, 0, 7, 6, 3},
      {0, 7, 8, 0, 0, 2, 0, 0, 0},
      {8, 3, 0, 0, 4, 0, 1, 5, 7},
      {0, 4, 0, 0, 2, 0, 0, 9, 0},
      {1, 0, 0, 0, 7, 0, 0, 0, 4},
  }};
  static constexpr engine::Color kGivenColor{0, 0, 0, 1};
  static constexpr engine::Color kEnteredColor{0, 0, 1, 1};

  // The 81 cells in row order (index = row * 9 + column), each with a text and a box collider.
  std::vector<engine::Ref<engine::Entity>> TextSudoku;
  engine::Ref<engine::Entity> Select;       // the selection frame
  engine::Ref<engine::Entity> NotSet;       // a clash in the selected cell's column
  engine::Ref<engine::Entity> NotSet2;      // a clash in the selected cell's row
  engine::Ref<engine::Entity> TransSelect;  // the selected cell, or none

  const Grid& answer() const { return _answerSudoku; }
  // The name each cell carries: its row, a comma and its column ("0,0" at the top left).
  static std::string CellName(int r, int c) { return std::to_string(r) + "," + std::to_string(c); }

  void OnStart() override {
    _answerSudoku = _sudokudefault;
    Show(Select, false);
    Show(NotSet, false);
    Show(NotSet2, false);
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) SetUpCell(r, c);
  }

  // Bound to a tap on each empty cell: selects the cell under the finger, if there is one.
  void ClickGridSudoku() {
    if (!QuestOpen()) return;
    const engine::Vec2 at = world().Get<engine::Input>().PointerWorldPosition();
    engine::Collider* hit = engine::Physics::OverlapPoint(world(), at);
    if (!hit || CellIndex(hit->entity()) < 0) return;
    if (engine::Entity* frame = Select.Get()) {
      frame->transform().SetPosition(hit->transform().position());
      frame->SetActive(true);
    }
    Show(NotSet, false);
    Show(NotSet2, false);
    TransSelect = &hit->entity();
  }

  // Bound to the number buttons 1 to 9.
  void ClickSetNumber(int n) {
    engine::Entity* cell = TransSelect.Get();
    if (!cell || !QuestOpen()) return;
    Show(NotSet, false);
    Show(NotSet2, false);
    const int index = CellIndex(*cell);
    const int r = index / 9, c = index % 9;
    for (int i = 0; i < 9; ++i) {
      if (_answerSudoku[i][c] == n) MarkClash(NotSet, i, c);
      if (_answerSudoku[r][i] == n) MarkClash(NotSet2, r, i);
    }
    if (Shown(NotSet) || Shown(NotSet2)) return;
    SetCellText(*cell, std::to_string(n));
    _answerSudoku[r][c] = n;
    if (Full()) WinAt(transform().position());
  }

  // Bound to the erase button: empties the selected cell; the clash frames stay as they are.
  void Delete() {
    engine::Entity* cell = TransSelect.Get();
    if (!cell || !QuestOpen()) return;
    SetCellText(*cell, "");
    const int index = CellIndex(*cell);
    _answerSudoku[index / 9][index % 9] = 0;
  }

 private:
  void SetUpCell(int r, int c) {
    engine::Entity* cell = TextSudoku.size() == 81 ? TextSudoku[r * 9 + c].Get() : nullptr;
    if (!cell) return;
    cell->name = CellName(r, c);
    const int given = _sudokudefault[r][c];
    if (auto* text = cell->Get<engine::TextMesh>()) {
      text->SetText(given ? std::to_string(given) : "");
      text->SetTint(kGivenColor);
    }
    if (auto* collider = cell->Get<engine::BoxCollider>()) collider->SetEnabled(given == 0);
  }
  // The cell's place in TextSudoku, or -1 for anything that is not a cell.
  int CellIndex(const engine::Entity& e) const {
    for (int i = 0; i < static_cast<int>(TextSudoku.size()); ++i)
      if (TextSudoku[i].Get() == &e) return i;
    return -1;
  }
  void MarkClash(engine::Ref<engine::Entity>& mark, int r, int c) {
    engine::Entity* m = mark.Get();
    engine::Entity* cell = TextSudoku[r * 9 + c].Get();
    if (!m || !cell) return;
    m->transform().SetPosition(cell->transform().position());
    m->SetActive(true);
  }
  static void SetCellText(engine::Entity& cell, const std::string& text) {
    if (auto* mesh = cell.Get<engine::TextMesh>()) {
      mesh->SetText(text);
      mesh->SetTint(kEnteredColor);
    }
  }
  bool Full() const {
    for (const auto& row : _answerSudoku)
      for (int v : row)
        if (v == 0) return false;
    return true;
  }
  static void Show(engine::Ref<engine::Entity>& e, bool on) {
    if (engine::Entity* x = e.Get()) x->SetActive(on);
  }
  static bool Shown(const engine::Ref<engine::Entity>& e) {
    engine::Entity* x = e.Get();
    return x && x->activeSelf();
  }

  Grid _answerSudoku{};
};

namespace {

constexpr float kCell = 0.62f;  // world units
constexpr engine::Vec2 kGridCentre{0.0f, -0.07f};
constexpr float kButtonRowY[2] = {-3.3f, -4.05f};
constexpr float kButtonSpacing = 1.2f;
constexpr engine::Vec2 kButtonSize{1.05f, 0.64f};
constexpr double kDipSeconds = 0.06;
const engine::Color kInk = engine::Color::Hex(0x2B2D42);

engine::Vec2 CellCentre(int r, int c) {
  return kGridCentre + engine::Vec2{(c - 4) * kCell, (4 - r) * kCell};
}

// The board: white paper, given cells lightly shaded, thin lines between cells and thick ones
// around each 3 x 3 block.
engine::Sprite Board() {
  const int px = 62, side = 9 * px;
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(side + 8) +
                    "' height='" + std::to_string(side + 8) + "'><g transform='translate(4 4)'>" +
                    "<rect width='" + std::to_string(side) + "' height='" + std::to_string(side) +
                    "' fill='#FFFDF7'/>";
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      if (Q33Sudoku::_sudokudefault[r][c])
        svg += "<rect x='" + std::to_string(c * px) + "' y='" + std::to_string(r * px) +
               "' width='" + std::to_string(px) + "' height='" + std::to_string(px) +
               "' fill='#EFE8DA'/>";
  for (int k = 0; k <= 9; ++k) {
    const std::string at = std::to_string(k * px), end = std::to_string(side);
    const char* width = k % 3 == 0 ? "6" : "1.5";
    const char* colour = k % 3 == 0 ? "#2B2D42" : "#9AA0B4";
    svg += "<line x1='" + at + "' y1='0' x2='" + at + "' y2='" + end + "' stroke='" + colour +
           "' stroke-width='" + width + "'/>";
    svg += "<line x1='0' y1='" + at + "' x2='" + end + "' y2='" + at + "' stroke='" + colour +
           "' stroke-width='" + width + "'/>";
  }
  svg += "</g></svg>";
  return engine::Sprite::Svg(svg, {9 * kCell + 0.08f, 9 * kCell + 0.08f});
}

engine::Entity& AddFrame(engine::World& world, const char* name, engine::ShapeStyle style,
                         int order) {
  auto& frame = world.Create(engine::EntitySettings{.name = name, .active = false});
  frame.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({kCell, kCell}, 0.08f, style), .sortingOrder = order});
  return frame;
}

engine::Entity& AddCell(engine::World& world, int r, int c) {
  auto& cell =
      world.Create({.name = Q33Sudoku::CellName(r, c), .position = engine::Vec3(CellCentre(r, c))});
  cell.Add<engine::TextMesh>(engine::TextMeshSettings{.size = 40, .sortingOrder = 4});
  cell.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {kCell, kCell}});
  return cell;
}

// A paper key with a teal edge; `label` is its text, or empty for the erase key's drawing.
engine::Entity& AddKey(engine::World& world, const std::string& name, engine::Vec2 at,
                       const std::string& label) {
  auto& key = world.Create({.name = name, .position = engine::Vec3(at)});
  const bool erase = label.empty();
  key.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect(kButtonSize, 0.16f,
                                      {.fill = engine::Color::Hex(erase ? 0xFFE7C2 : 0xFFFDF7),
                                       .outline = engine::Color::Hex(erase ? 0xFF9F1C : 0x2EC4B6),
                                       .outlineWidth = 0.07f}),
      .sortingOrder = 3});
  key.Add<engine::BoxCollider>();
  auto& face = world.Create({.name = "Label", .parent = &key.transform()});
  if (erase) {
    // A backspace key: a tag pointing left with a cross in it.
    face.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Svg(
            "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='40'>"
            "<path d='M20 4 H60 V36 H20 L4 20 Z' fill='none' stroke='#2B2D42' stroke-width='4' "
            "stroke-linejoin='round'/><path d='M30 12 L46 28 M46 12 L30 28' stroke='#2B2D42' "
            "stroke-width='4' stroke-linecap='round'/></svg>",
            {0.64f, 0.4f}),
        .sortingOrder = 4});
  } else {
    face.Add<engine::TextMesh>(
        engine::TextMeshSettings{.text = label, .size = 44, .color = kInk, .sortingOrder = 4});
  }
  return key;
}

// A key press answers at once with a click and a little dip, whatever the grid makes of it.
void Press(engine::Entity& key) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Button_Click);
  engine::Tween::KillAll(key);
  key.transform().localScale = {1, 1, 1};
  engine::Tween::Scale(key, 0.9f, kDipSeconds).Loops(2, engine::LoopType::Yoyo);
}

void AddKeys(engine::World& world, Q33Sudoku& quest) {
  for (int n = 1; n <= 10; ++n) {
    const int row = (n - 1) / 5, col = (n - 1) % 5;
    const engine::Vec2 at{(col - 2) * kButtonSpacing, kButtonRowY[row]};
    const bool erase = n == 10;
    auto& key = AddKey(world, erase ? "Delete" : "Number" + std::to_string(n), at,
                       erase ? "" : std::to_string(n));
    key.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest, &key, n, erase] {
      Press(key);
      if (erase)
        quest.Delete();
      else
        quest.ClickSetNumber(n);
    });
  }
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& grid = world.Create({.name = "Q33Sudoku", .position = engine::Vec3(kGridCentre)});
  grid.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = Board(), .sortingOrder = 1});
  auto& quest = grid.Add<Q33Sudoku>();
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      auto& cell = AddCell(world, r, c);
      quest.TextSudoku.push_back(&cell);
      cell.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                          [&quest] { quest.ClickGridSudoku(); });
    }
  const engine::Color red = engine::Color::Hex(0xFF5A5F);
  quest.Select = &AddFrame(world, "Select",
                           {.fill = engine::Color::Hex(0x2EC4B6, 0.18f),
                            .outline = engine::Color::Hex(0x2EC4B6),
                            .outlineWidth = 0.07f},
                           3);
  quest.NotSet = &AddFrame(world, "NotSet",
                           {.fill = red.WithAlpha(0.3f), .outline = red, .outlineWidth = 0.07f}, 2);
  quest.NotSet2 = &AddFrame(
      world, "NotSet2", {.fill = red.WithAlpha(0.3f), .outline = red, .outlineWidth = 0.07f}, 2);
  AddKeys(world, quest);
}

const engine::RegisterScene kScene("scenes/Quest 33", Build);

}  // namespace
}  // namespace game
