// Quest 101: "throw everything into the recycling bin". An apple, a bone and a pair of shoes lie
// about, but they are only three of the five things: the level title and the question at the top
// of the screen can be dragged out of their bands and thrown in too. Each thing dropped in comes
// to rest in the bin; the fifth wins, whichever it is.
#include <string_view>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/core/constants.hpp"
#include "game/core/game_controller.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"

namespace game {

// Makes the level title and the question draggable scene objects. Both belong to the
// GameController and outlive the level: what this controller adds to them it takes off again when
// it is destroyed, unless the bin has already done so.
class Q101Controller : public engine::Component {
 public:
  engine::Ref<engine::Entity> levelCard, questionCard;  // the pill and band, drawn in the scene

  void OnStart() override {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    MakeDraggable(gc->LevelTextObject(), 0);
    gc->ShowLevelTextInGameController(true);
    MakeDraggable(gc->QuestionTextObject(), 1);
    ShowQuestionInScene(questionCard.Get());
    PlaceCard(levelCard, gc->LevelTextObject());
  }

  void OnDestroy() override {
    for (Added& a : added_) {
      if (auto* d = a.drag.Get()) world().Destroy(*d);
      if (auto* b = a.collider.Get()) world().Destroy(*b);
    }
  }

 private:
  struct Added {
    engine::Ref<DragDropComponent> drag;
    engine::Ref<engine::BoxCollider> collider;
  };
  void MakeDraggable(engine::Entity* text, int slot) {
    if (!text) return;
    added_[slot].collider = &text->Add<engine::BoxCollider>();
    added_[slot].drag = &text->Add<DragDropComponent>();
  }
  static void PlaceCard(engine::Ref<engine::Entity>& card, engine::Entity* text) {
    if (card && text) card->transform().SetPosition(text->transform().position());
  }
  Added added_[2];
};

// On the bin, with a trigger collider: takes in whatever is thrown into it.
class Q101RecycleBin : public engine::Component {
 public:
  static constexpr int kThings = 5;
  static constexpr engine::Vec3 kTextTilt{0, 0, 80};  // degrees, local

  // Where each thing comes to rest, world units.
  engine::Ref<engine::Entity> PossApple, PossBone, PossShoes, PossLabelLevel, PossQuestion;
  int _count = 0;

  void OnTriggerEnter(engine::Collider& other) override {
    engine::Entity& thing = other.entity();
    const std::string_view tag = thing.tag;
    if (tag == Constants::TagQ101Shoes) {
      TakeItem(thing, PossShoes);
    } else if (tag == Constants::TagQ101Apple) {
      TakeItem(thing, PossApple);
    } else if (tag == Constants::TagQ101Bone) {
      TakeItem(thing, PossBone);
    } else if (tag == Constants::TagLbLevel) {
      TakeText(thing, PossLabelLevel);
    } else if (tag == Constants::TagQuestion) {
      TakeText(thing, PossQuestion);
    }
    if (_count >= kThings) WinAt({0, 0, 0});
  }

 private:
  void TakeItem(engine::Entity& item, const engine::Ref<engine::Entity>& rest) {
    ++_count;
    if (auto* drag = item.Get<DragDropComponent>()) drag->SetEnabled(false);
    if (rest) item.transform().SetPosition(rest->transform().position());
  }
  void TakeText(engine::Entity& text, const engine::Ref<engine::Entity>& rest) {
    ++_count;
    if (auto* drag = text.Get<DragDropComponent>()) world().Destroy(*drag);
    if (auto* box = text.Get<engine::BoxCollider>()) world().Destroy(*box);
    if (rest) text.transform().SetPosition(rest->transform().position());
    text.transform().localEuler = kTextTilt;
  }
};

namespace {

// Low enough that a long question lying in it ends under the button bar.
constexpr engine::Vec2 kBinAt{0.9f, -3.68f};
// Drawn over the scene's texts (order 400), so that what lies in the bin shows only above it.
constexpr int kBinFrontOrder = 401;

engine::Entity& AddRest(engine::World& world, engine::Entity& bin, const char* name,
                        engine::Vec2 local) {
  return world.Create({.name = name, .parent = &bin.transform(), .position = engine::Vec3(local)});
}

engine::Entity& AddBin(engine::World& world) {
  auto& bin = world.Create({.name = "Q101RecycleBin", .position = engine::Vec3(kBinAt)});
  bin.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='240' "
          "viewBox='0 0 200 240'><path d='M22 34 H178 L162 232 H38 Z' fill='#3FA34D' "
          "stroke='#2B7A36' stroke-width='8' stroke-linejoin='round'/>"
          "<rect x='8' y='14' width='184' height='26' rx='12' fill='#2B7A36'/>"
          "<path d='M70 70 V200 M100 70 V200 M130 70 V200' stroke='#36913F' stroke-width='8' "
          "stroke-linecap='round'/></svg>",
          {2.2f, 2.64f}),
      .sortingOrder = kBinFrontOrder});
  bin.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {2.0f, 2.4f}, .isTrigger = true});
  AddGroundShadow(bin, {.width = 2.2f});
  AddEmoji(world, "Recycle", "♻️", {0, -0.1f}, 0.9f, kBinFrontOrder + 1)
      .transform()
      .SetParent(&bin.transform(), false);
  return bin;
}

void AddRests(engine::World& world, engine::Entity& bin, Q101RecycleBin& quest) {
  quest.PossApple = &AddRest(world, bin, "PossApple", {-0.5f, 1.3f});
  quest.PossBone = &AddRest(world, bin, "PossBone", {0.05f, 1.35f});
  quest.PossShoes = &AddRest(world, bin, "PossShoes", {0.5f, 1.25f});
  quest.PossLabelLevel = &AddRest(world, bin, "PossLabelLevel", {-0.35f, 0.6f});
  quest.PossQuestion = &AddRest(world, bin, "PossQuestion", {0.3f, 0.3f});
}

void AddThing(engine::World& world, const char* name, std::string_view tag, const char* emoji,
              engine::Vec2 at) {
  auto& thing = AddEmoji(world, name, emoji, at, 1.1f, 6);
  thing.tag = std::string(tag);
  thing.Add<engine::BoxCollider>();
  thing.Add<DragDropComponent>();
  AddGroundShadow(thing, {.offset = {0, 0.1f}});
}

// The title's pill as the scene draws it (the interface's pill hides with its text).
engine::Entity& AddLevelCard(engine::World& world) {
  auto& card = world.Create("LevelCard");
  card.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          {3.2f, 0.78f}, 0.39f,
          {.fill = theme::kPrimary, .outline = theme::kPrimaryEdge, .outlineWidth = 0.05f}),
      .sortingOrder = 300});
  return card;
}

void AddRoom(engine::World& world) {
  auto& floor = world.Create({.name = "Floor", .position = {0, -3.6f, 5}});
  floor.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 4.4f}, {.fill = engine::Color::Hex(0xEBC9A0)}),
      .sortingOrder = 0});
  AddIdleMotion(AddEmoji(world, "Plant", "🪴", {-2.7f, -0.6f}, 1.3f, 1),
                {.kind = engine::IdleKind::Sway});
  AddEmoji(world, "Window", "🪟", {1.9f, 1.6f}, 1.6f, 0);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddRoom(world);
  auto& quest = world.Create("Q101Controller").Add<Q101Controller>();
  quest.levelCard = &AddLevelCard(world);
  quest.questionCard = &AddQuestionCard(world);
  AddThing(world, "Apple", Constants::TagQ101Apple, "🍎", {-2.2f, 0.9f});
  AddThing(world, "Bone", Constants::TagQ101Bone, "🦴", {-1.8f, -3.2f});
  AddThing(world, "Shoes", Constants::TagQ101Shoes, "👟", {2.3f, -0.4f});
  auto& bin = AddBin(world);
  AddRests(world, bin, bin.Add<Q101RecycleBin>());
}

const engine::RegisterScene kScene("scenes/Quest 101", Build);

}  // namespace
}  // namespace game
