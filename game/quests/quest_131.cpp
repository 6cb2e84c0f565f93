// Quest 131: nine saplings wait in a planter box and the player is asked for the fewest trees
// that make three straight rows of three. Saplings dragged onto the field show, with straight
// lines, the rows they form with the trees already planted. The answer is typed: 6 (the trees
// at the corners of a triangle each stand in two rows).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/components/quest_answers.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Quest131Tree;

// Hands the row lines out to the saplings as they leave the box and keeps them pointing at the
// sapling being planted. It draws only; the typed answer decides the level.
class Quest131Controller : public engine::Component {
 public:
  static constexpr float kLineWidth = 0.12f;  // world units, also the width of a line's trigger

  std::vector<engine::Ref<engine::Entity>> lines;  // "Line (1)" ... "Line (5)", each a trigger
  Quest131Tree* treeDraging = nullptr;             // the sapling that left the box last
  std::vector<Quest131Tree*> treesOutBox;          // in the order they left it
  int lineIndexUse = 0;                            // lines handed out so far

  void OnStart() override { world().Get<engine::Input>().SetMultiTouch(false); }
  void OnDestroy() override { world().Get<engine::Input>().SetMultiTouch(true); }
  void OnUpdate() override;

  void TreeGoOutBoxStart(Quest131Tree& tree);
  void TreeGoInBoxStart(Quest131Tree& tree);
  // Points line `index` from where it stands to `to` (world), its trigger along it.
  void StretchLine(int index, engine::Vec3 to);

 private:
  int LineCount() const { return static_cast<int>(lines.size()); }
  void HandOutLines();
};

// On each sapling, with a drag component and a collider.
class Quest131Tree : public engine::Component {
 public:
  Quest131Controller* quest131Controller = nullptr;  // lives as long as the scene

  DragDropComponent* DragComponent() const { return dragDropComponent_; }
  // The lines (0 based) whose triggers the sapling touches now, in the order it met them.
  const std::vector<int>& LineIndex() const { return lineIndex_; }
  void TouchLine(int index) {
    if (std::find(lineIndex_.begin(), lineIndex_.end(), index) == lineIndex_.end())
      lineIndex_.push_back(index);
  }
  bool isInBoxStart() const { return isInBoxStart_; }

  void OnStart() override {
    dragDropComponent_ = entity().Get<DragDropComponent>();
    if (dragDropComponent_)
      dragDropComponent_->EndDragEvent().AddListener(*this, [this] { ResetPosition(); });
    originPositionInBoxStart_ = transform().position();
    isInBoxStart_ = true;
  }

  void OnTriggerEnter(engine::Collider& other) override {
    const std::string& name = other.entity().name;
    if (name == "Box Start") {
      isInBoxStart_ = true;
      if (quest131Controller) quest131Controller->TreeGoInBoxStart(*this);
    } else if (int line = LineNumber(name); line >= 0) {
      TouchLine(line);
    }
  }

  void OnTriggerExit(engine::Collider& other) override {
    const std::string& name = other.entity().name;
    if (name == "Box Start") {
      isInBoxStart_ = false;
      if (quest131Controller) quest131Controller->TreeGoOutBoxStart(*this);
    } else if (int line = LineNumber(name); line >= 0) {
      std::erase(lineIndex_, line);
    }
  }

  // Every release: a sapling let go inside the box goes back to its own place there.
  void ResetPosition() {
    if (isInBoxStart_) transform().SetPosition(originPositionInBoxStart_);
  }

 private:
  // "Line (1)" to "Line (5)" are lines 0 to 4; anything else is -1.
  static int LineNumber(const std::string& name) {
    for (int i = 0; i < 5; ++i)
      if (name == "Line (" + std::to_string(i + 1) + ")") return i;
    return -1;
  }

  DragDropComponent* dragDropComponent_ = nullptr;
  std::vector<int> lineIndex_;
  engine::Vec3 originPositionInBoxStart_{};
  bool isInBoxStart_ = true;
};

void Quest131Controller::TreeGoOutBoxStart(Quest131Tree& tree) {
  treeDraging = &tree;
  treesOutBox.push_back(&tree);
}

void Quest131Controller::TreeGoInBoxStart(Quest131Tree& tree) {
  treeDraging = nullptr;
  std::erase(treesOutBox, &tree);
}

void Quest131Controller::OnUpdate() {
  if (!QuestOpen()) return;
  if (treesOutBox.size() < 2 || lineIndexUse >= LineCount() || !treeDraging) return;
  const engine::Vec3 to = treeDraging->transform().position();
  if (!treeDraging->LineIndex().empty()) {
    for (int index : treeDraging->LineIndex()) StretchLine(index, to);
  } else {
    HandOutLines();
  }
  for (int i = lineIndexUse; i < LineCount(); ++i)
    if (lines[i]) lines[i]->SetActive(false);
}

// One new line from each planted sapling to the current one, while lines last. The current
// sapling counts as touching them at once, so that no frame without a physics step hands out
// a second set before its triggers have reported.
void Quest131Controller::HandOutLines() {
  const engine::Vec3 to = treeDraging->transform().position();
  for (Quest131Tree* tree : treesOutBox) {
    if (tree == treeDraging) continue;
    if (engine::Entity* line = lines[lineIndexUse].Get()) {
      line->SetActive(true);
      line->transform().SetPosition(tree->transform().position());
      StretchLine(lineIndexUse, to);
      treeDraging->TouchLine(lineIndexUse);
    }
    if (++lineIndexUse >= LineCount()) return;
  }
}

void Quest131Controller::StretchLine(int index, engine::Vec3 to) {
  engine::Entity* line = index >= 0 && index < LineCount() ? lines[index].Get() : nullptr;
  if (!line) return;
  const engine::Vec3 from = line->transform().position();
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float d = std::hypot(dx, dy);
  if (auto* renderer = line->Get<engine::LineRenderer>()) renderer->points = {{0, 0, 0}, {0, d, 0}};
  if (auto* box = line->Get<engine::BoxCollider>()) {
    box->SetSize({kLineWidth, std::max(d, kLineWidth)});
    box->SetOffset({0, d / 2});
  }
  if (d > 0) line->transform().SetEulerAngles({0, 0, std::atan2(-dx, dy) * 180.0f / 3.14159265f});
}

namespace {

constexpr const char* kAnswer = "6";
constexpr int kTreeCount = 9;
constexpr int kLineCount = 5;
constexpr engine::Vec2 kBoxAt{0, -2.5f};
constexpr engine::Vec2 kBoxSize{6.4f, 2.1f};

void AddField(engine::World& world) {
  auto& field = world.Create({.name = "Field", .position = {0, 0.7f, 0}});
  field.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({6.6f, 4.0f}, 0.4f,
                                            {.fill = engine::Color::Hex(0xB9E49C, 0.6f)}),
      .sortingOrder = 0});
  AddIdleMotion(AddEmoji(world, "Butterfly", "🦋", {2.7f, 2.5f}, 0.6f, 1),
                {.kind = engine::IdleKind::Bob});
}

void AddBox(engine::World& world) {
  auto& box = world.Create({.name = "Box Start", .position = engine::Vec3(kBoxAt)});
  box.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(kBoxSize, 0.3f,
                                            {.fill = engine::Color::Hex(0xC98B5A),
                                             .outline = engine::Color::Hex(0x9C6B4A),
                                             .outlineWidth = 0.1f}),
      .sortingOrder = 1});
  box.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kBoxSize, .isTrigger = true});
}

void AddLines(engine::World& world, Quest131Controller& quest) {
  for (int i = 0; i < kLineCount; ++i) {
    auto& line = world.Create("Line (" + std::to_string(i + 1) + ")");
    line.Add<engine::LineRenderer>(
        engine::LineRendererSettings{.points = {{0, 0, 0}, {0, 0.01f, 0}},
                                     .width = Quest131Controller::kLineWidth,
                                     .color = engine::Color::Hex(0x2EC4B6, 0.85f),
                                     .worldSpace = false,
                                     .sortingOrder = 2});
    line.Add<engine::BoxCollider>(engine::BoxColliderSettings{
        .size = {Quest131Controller::kLineWidth, Quest131Controller::kLineWidth},
        .isTrigger = true});
    line.SetActive(false);
    quest.lines.push_back(&line);
  }
}

void AddTrees(engine::World& world, Quest131Controller& quest) {
  for (int i = 0; i < kTreeCount; ++i) {
    const bool top = i < 5;
    const float x = top ? -2.4f + 1.2f * i : -1.8f + 1.2f * (i - 5);
    auto& tree = AddEmoji(world, "trees[" + std::to_string(i) + "]", "🌳",
                          {x, kBoxAt.y + (top ? 0.45f : -0.5f)}, 0.95f, 5);
    tree.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.0f, 1.0f}});
    tree.Add<DragDropComponent>();
    tree.Add<Quest131Tree>().quest131Controller = &quest;
    AddIdleMotion(tree, {.kind = engine::IdleKind::Sway});
  }
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xD8F3C0), .bottom = engine::Color::Hex(0x9BD77E)});
  AddField(world);
  AddBox(world);
  auto& controller = world.Create("Quest131Controller");
  auto& quest = controller.Add<Quest131Controller>();
  AddLines(world, quest);
  AddTrees(world, quest);
  // The answer check sits on the field's middle, so the marker shows there.
  world.Create({.name = "QuestInputAnswer", .position = {0, 0.7f, 0}})
      .Add<QuestInputAnswer>(kAnswer);
}

const engine::RegisterScene kScene("scenes/Quest 131", Build);

}  // namespace
}  // namespace game
