// Quest 37: a hen and nine letter tiles. Without lifting the finger, the player slides from tile
// to tile to spell the bird's English name, "chicken", in the row of boxes above; each tile joins
// a stroke once. Seven letters are judged: the right word wins at once, a wrong one shows the
// wrong marker and the stroke goes on. Lifting the finger wipes the stroke and the boxes.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/components/quest_answers.hpp"
#include "game/components/stroke_lines.hpp"
#include "game/core/game_controller.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Q39Word;

// One per scene, on the object at the middle of the answer boxes (where the marker shows).
class Q37Controller : public engine::Component {
 public:
  static inline engine::Ref<Q37Controller> Ins;
  static constexpr int kLettersJudged = 7;

  engine::Ref<engine::LineRenderer> drawLineTemp;
  // The answer boxes in order; the first child of each shows one letter.
  std::vector<engine::Ref<engine::Entity>> LstGrid;
  std::string _answer;
  const std::string _answerDefault = "chicken";

  bool IsUseDrawing() const { return isUseDrawing_; }
  const std::string& answer() const { return _answer; }

  void OnCreate() override { Ins = this; }
  void OnStart() override { ClearBoxes(); }
  void OnUpdate() override;
  void PointerDown(Q39Word& tile);
  void PointerEnter(Q39Word& tile);

 private:
  void CheckWord();
  void WipeStroke();
  void ShowInBox(int box, const std::string& word);
  void ClearBoxes();
  std::vector<engine::Vec3> StrokePoints() const;

  bool isUseDrawing_ = false;
  std::vector<engine::Ref<Q39Word>> dotsConnect_;  // newest first
  int _countCharacter = 0;  // letters added after the first one in this stroke
  StrokeLines lines_{*this, drawLineTemp};
};

// On each letter tile, with a collider.
class Q39Word : public engine::Component {
 public:
  explicit Q39Word(std::string word = {}) : Word(std::move(word)) {}
  std::string Word;
  bool IsConnect = false;

  void OnPointerDown(const engine::PointerEvent& e) override {
    Q37Controller* quest = Q37Controller::Ins.Get();
    if (!quest || e.fingerId != 0 || !QuestOpen()) return;
    IsConnect = true;
    quest->PointerDown(*this);
  }
  void OnPointerEnter(const engine::PointerEvent& e) override {
    Q37Controller* quest = Q37Controller::Ins.Get();
    if (quest && e.fingerId == 0 && QuestOpen() && quest->IsUseDrawing())
      quest->PointerEnter(*this);
  }
};

void Q37Controller::OnUpdate() {
  if (!QuestOpen()) return;
  auto& input = world().Get<engine::Input>();
  if (input.PointerUp()) WipeStroke();
  if (input.PointerDown()) isUseDrawing_ = true;
  if (input.PointerHeld() && isUseDrawing_ && !dotsConnect_.empty())
    lines_.Follow(input.PointerWorldPosition());
}

void Q37Controller::PointerDown(Q39Word& tile) {
  isUseDrawing_ = true;
  dotsConnect_.insert(dotsConnect_.begin(), &tile);
  lines_.Begin(tile.transform().position());
  _answer += tile.Word;
  _countCharacter = 0;
  ShowInBox(0, tile.Word);
}

void Q37Controller::PointerEnter(Q39Word& tile) {
  if (dotsConnect_.empty()) {
    PointerDown(tile);  // a stroke may begin by sliding onto a tile
    return;
  }
  if (tile.IsConnect) return;
  tile.IsConnect = true;
  dotsConnect_.insert(dotsConnect_.begin(), &tile);
  lines_.Reach(StrokePoints());
  _answer += tile.Word;
  ++_countCharacter;
  if (_countCharacter < static_cast<int>(LstGrid.size())) ShowInBox(_countCharacter, tile.Word);
  CheckWord();
}

void Q37Controller::CheckWord() {
  if (_countCharacter < kLettersJudged - 1) return;
  if (QuestInputAnswer::LowerCase(_answer, "en") == _answerDefault) {
    isUseDrawing_ = false;
    lines_.CloseOpenSegment();
    WinAt(entity());
    return;
  }
  _countCharacter = 0;
  WrongAt(entity());
}

void Q37Controller::WipeStroke() {
  isUseDrawing_ = false;
  for (auto& ref : dotsConnect_)
    if (Q39Word* tile = ref.Get()) tile->IsConnect = false;
  dotsConnect_.clear();
  lines_.Wipe();
  ClearBoxes();
  _answer.clear();
  _countCharacter = 0;
}

void Q37Controller::ShowInBox(int box, const std::string& word) {
  if (box < 0 || box >= static_cast<int>(LstGrid.size()) || !LstGrid[box]) return;
  if (engine::Transform* letter = LstGrid[box]->transform().child(0))
    if (auto* text = letter->entity().Get<engine::TextMesh>()) text->SetText(word);
}

void Q37Controller::ClearBoxes() {
  for (int i = 0; i < static_cast<int>(LstGrid.size()); ++i) ShowInBox(i, "");
}

std::vector<engine::Vec3> Q37Controller::StrokePoints() const {
  std::vector<engine::Vec3> points;
  for (const auto& ref : dotsConnect_)
    if (Q39Word* tile = ref.Get()) points.push_back(tile->transform().position());
  return points;
}

namespace {

const engine::Color kInk = engine::Color::Hex(0x2B2D42);
constexpr float kBoxesY = 0.9f;
constexpr float kTilePitch = 1.55f;
constexpr float kTilesTop = -0.8f;
// Row by row from the top; "chicken" runs c h i, down to c, back through k e, down to n.
constexpr std::array<const char*, 9> kTiles{"c", "h", "i", "e", "k", "c", "n", "o", "t"};

engine::Entity& AddText(engine::World& world, const std::string& name, engine::Transform* parent,
                        float size) {
  auto& e = world.Create(name, parent);
  e.Add<engine::TextMesh>(engine::TextMeshSettings{.size = size, .color = kInk, .sortingOrder = 6});
  return e;
}

void AddBoxes(engine::World& world, Q37Controller& quest) {
  for (int i = 0; i < Q37Controller::kLettersJudged; ++i) {
    const float x = (i - 3) * 0.86f;
    auto& box =
        world.Create({.name = "LstGrid[" + std::to_string(i) + "]", .position = {x, kBoxesY, 0}});
    box.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::RoundedRect({0.76f, 0.9f}, 0.14f,
                                              {.fill = engine::Color::Hex(0xFFFDF7),
                                               .outline = engine::Color::Hex(0xF4C95D),
                                               .outlineWidth = 0.06f}),
        .sortingOrder = 3});
    AddText(world, "Letter", &box.transform(), 44);
    quest.LstGrid.push_back(&box);
  }
}

void AddTiles(engine::World& world) {
  std::array<int, 26> seen{};
  for (int i = 0; i < static_cast<int>(kTiles.size()); ++i) {
    const std::string letter = kTiles[i];
    const int copy = ++seen[letter[0] - 'a'];
    const float x = (i % 3 - 1) * kTilePitch, y = kTilesTop - (i / 3) * kTilePitch;
    auto& tile =
        world.Create({.name = "Word_" + letter + std::to_string(copy), .position = {x, y, 0}});
    tile.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Circle(0.62f, {.fill = engine::Color::Hex(0xFFD166),
                                                 .outline = engine::Color::Hex(0xC9932B),
                                                 .outlineWidth = 0.08f}),
        .sortingOrder = 4});
    tile.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = 0.6f});
    tile.Add<Q39Word>(letter);
    AddText(world, "Label", &tile.transform(), 64).Get<engine::TextMesh>()->SetText(letter);
  }
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& hen = AddEmoji(world, "Hen", "🐔", {0, 2.2f}, 1.3f, 2);
  AddIdleMotion(hen, {.kind = engine::IdleKind::Bob});
  AddEmoji(world, "Egg", "🥚", {1.2f, 1.9f}, 0.5f, 2);
  auto& quest =
      world.Create({.name = "Q37Controller", .position = {0, kBoxesY, 0}}).Add<Q37Controller>();
  AddBoxes(world, quest);
  AddTiles(world);
  auto& temp = world.Create({.name = "drawLineTemp", .parent = &quest.transform()});
  temp.Add<engine::LineRenderer>(engine::LineRendererSettings{
      .width = 0.22f, .color = engine::Color::Hex(0xFF9F1C, 0.85f), .sortingOrder = 5});
  temp.SetActive(false);
  quest.drawLineTemp = temp.Get<engine::LineRenderer>();
}

const engine::RegisterScene kScene("scenes/Quest 37", Build);

}  // namespace
}  // namespace game
