// Quest 36: the sum "5 + 7 = 2" is laid out in matches. The player moves one match to make it
// true: the upright match of the plus goes to the top right of the 5, which makes "9 - 7 = 2".
// Every match can be dragged; a drop anywhere else is wrong and the match goes back. Faint
// slots show where the matches of each digit could lie.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On each draggable match, beside its DragDropComponent and a trigger collider.
class Quest36Matches : public engine::Component {
 public:
  static constexpr double kSlideSeconds = 0.5;

  std::vector<engine::Ref<engine::Entity>> correctTransform;  // where this match may go
  engine::Vec3 originPosition;
  bool isTriggerCorrectTransform = false;
  int index = -1;

  void OnStart() override { originPosition = transform().position(); }

  void OnTriggerEnter(engine::Collider& other) override {
    const int place = PlaceOf(other.entity());
    if (place < 0) return;
    isTriggerCorrectTransform = true;
    index = place;
  }

  void OnTriggerExit(engine::Collider& other) override {
    if (PlaceOf(other.entity()) < 0) return;
    isTriggerCorrectTransform = false;
    index = -1;
  }

  // Bound to the match's EndDragEvent: every release, moved or not.
  void EndDrag() {
    if (isTriggerCorrectTransform && correctTransform[index]) {
      engine::Tween::Move(entity(), correctTransform[index]->transform().position(), kSlideSeconds);
      WinAt({0, 0, 0});
      return;
    }
    WrongAt({0, 0, 0});
    engine::Tween::Move(entity(), originPosition, kSlideSeconds);
  }

 private:
  int PlaceOf(const engine::Entity& e) const {
    for (int i = 0; i < static_cast<int>(correctTransform.size()); ++i)
      if (correctTransform[i].Get() == &e) return i;
    return -1;
  }
};

namespace {

constexpr float kMatch = 1.0f;  // length of a match, world units
constexpr float kSumY = -0.6f;

// Seven segments: a top, b top right, c bottom right, d bottom, e bottom left, f top left,
// g middle; centres relative to the digit's centre and whether the segment stands upright.
struct Segment {
  char id;
  engine::Vec2 at;
  bool upright;
};
constexpr std::array<Segment, 7> kSegments{{
    {'a', {0, kMatch}, false},
    {'b', {kMatch / 2, kMatch / 2}, true},
    {'c', {kMatch / 2, -kMatch / 2}, true},
    {'d', {0, -kMatch}, false},
    {'e', {-kMatch / 2, -kMatch / 2}, true},
    {'f', {-kMatch / 2, kMatch / 2}, true},
    {'g', {0, 0}, false},
}};

struct Digit {
  const char* name;
  float x;
  const char* lit;  // the segments holding a match
};
constexpr std::array<Digit, 3> kDigits{{
    {"Five", -2.6f, "afgcd"},
    {"Seven", 0.0f, "abc"},
    {"Two", 2.6f, "abged"},
}};
constexpr float kPlusX = -1.3f, kEqualsX = 1.3f;

engine::Sprite MatchSprite() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='30' viewBox='0 0 200 30'>"
      "<rect x='6' y='9' width='186' height='12' rx='5' fill='#E9C46A' stroke='#B08440' "
      "stroke-width='2'/>"
      "<ellipse cx='182' cy='15' rx='15' ry='13' fill='#D62828'/>"
      "<ellipse cx='178' cy='11' rx='5' ry='3' fill='#F28482'/></svg>",
      {kMatch, 0.15f});
}

// A faint slot where a match of a digit could lie; a trigger so that a match can find it.
engine::Entity& AddSlot(engine::World& world, const std::string& name, engine::Vec2 at,
                        bool upright) {
  auto& slot = world.Create(
      {.name = name, .position = {at.x, at.y, 1}, .euler = {0, 0, upright ? 90.0f : 0.0f}});
  slot.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({kMatch * 0.9f, 0.12f}, 0.06f,
                                            {.fill = engine::Color::Hex(0x6D597A, 0.16f)}),
      .sortingOrder = 1});
  slot.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {kMatch * 0.5f, 0.2f}, .isTrigger = true});
  return slot;
}

Quest36Matches& AddMatch(engine::World& world, const std::string& name, engine::Vec2 at,
                         bool upright) {
  auto& match = world.Create(
      {.name = name, .position = engine::Vec3(at), .euler = {0, 0, upright ? 90.0f : 0.0f}});
  match.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = MatchSprite(), .sortingOrder = 4});
  match.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {kMatch * 0.9f, 0.4f}, .isTrigger = true});
  match.Add<DragDropComponent>(
      DragDropSettings{.minMaxX = {-3.2f, 3.2f}, .minMaxY = {-4.4f, 2.6f}});
  auto& quest = match.Add<Quest36Matches>();
  match.Get<DragDropComponent>()->EndDragEvent().AddListener(quest, [&quest] { quest.EndDrag(); });
  return quest;
}

void AddBoard(engine::World& world) {
  auto& board = world.Create({.name = "Board", .position = {0, kSumY, 3}});
  board.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({7.0f, 3.4f}, 0.3f,
                                            {.fill = engine::Color::Hex(0x3A5A40),
                                             .outline = engine::Color::Hex(0x7F5539),
                                             .outlineWidth = 0.14f}),
      .sortingOrder = 0});
  AddEmoji(world, "Matchbox", "📦", {-2.5f, -3.6f}, 1.0f, 1);
  AddEmoji(world, "Flame", "🔥", {-2.0f, -3.3f}, 0.5f, 2);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddBoard(world);
  engine::Entity* fiveTopRight = nullptr;
  for (const Digit& d : kDigits) {
    for (const Segment& s : kSegments) {
      const engine::Vec2 at{d.x + s.at.x, kSumY + s.at.y};
      const std::string id = std::string(d.name) + "_" + s.id;
      if (std::string(d.lit).find(s.id) != std::string::npos) {
        AddMatch(world, "Match_" + id, at, s.upright);
        continue;
      }
      engine::Entity& slot = AddSlot(world, "Slot_" + id, at, s.upright);
      if (id == "Five_b") fiveTopRight = &slot;
    }
  }
  AddMatch(world, "Match_Minus", {kPlusX, kSumY}, false);
  auto& plusUpright = AddMatch(world, "Match_Plus", {kPlusX, kSumY}, true);
  plusUpright.correctTransform.push_back(fiveTopRight);
  for (float dy : {0.22f, -0.22f}) {  // the equals sign is drawn, not moved
    auto& bar = world.Create({.name = "Equals", .position = {kEqualsX, kSumY + dy, 0}});
    bar.Add<engine::SpriteRenderer>(
        engine::SpriteRendererSettings{.sprite = MatchSprite(), .sortingOrder = 3});
    bar.transform().localScale = {0.8f, 1, 1};
  }
}

const engine::RegisterScene kScene("scenes/Quest 36", Build);

}  // namespace
}  // namespace game
