// Quest 96: the question asks which of two letters means "wrong" and says to put it in the box;
// the letters X and O stand on the question's own middle line. The answer box invites typing,
// but every typed answer is wrong: the X itself must be dragged out of the question into the
// cardboard box in the scene, with the O left out of it.
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

// The question is shown as the scene's own text on a card (the interface's band would cover the
// letters standing on it); the next level brings the band back.
class Quest96Controller : public engine::Component {
 public:
  static constexpr float kInBox = 0.25f;    // X to box below this wins, world units
  static constexpr float kOutOfBox = 1.0f;  // O to box at least this, world units
  static constexpr int kBoxFrontOrder = 3;  // a letter in the box is drawn just under it

  engine::Ref<engine::Entity> box;   // the spot in the box's opening where a letter goes in
  engine::Ref<engine::Entity> X, O;  // the draggable letters
  engine::Ref<engine::Entity> card;  // the question band as the scene draws it
  engine::Ref<engine::Entity> slot;  // lit while the X would land in the box

  void OnStart() override {
    ShowQuestionInScene(card.Get());
    OpenAnswerBox(*this, [this](const std::string& text) { CheckWin(text); });
    UiManager* ui = UiManager::Instance();
    if (!ui) return;
    const float lineY = ui->QuestionTextPosition().y;
    for (engine::Entity* letter : {X.Get(), O.Get()}) {
      if (!letter) continue;
      engine::Vec3 p = letter->transform().position();
      letter->transform().SetPosition({p.x, lineY, p.z});
    }
  }

  // Typing is never the way: the letter itself has to go in.
  void CheckWin(const std::string&) { WrongAt(engine::Vec3{0, 0, 0}); }

  // Bound to the end of a drag of either letter.
  using engine::Component::OnEndDrag;
  void OnEndDrag() {
    if (!QuestOpen() || !X || !O || !box) return;
    if (ToBox(*X) < kInBox && ToBox(*O) >= kOutOfBox) {
      WinAt(X->transform().position());
      SinkIntoBox(*X);
    }
  }

  void OnUpdate() override {
    if (engine::Entity* s = slot.Get()) s->SetActive(X && box && ToBox(*X) < kInBox);
  }

 private:
  float ToBox(engine::Entity& letter) const {
    return engine::Distance(letter.transform().position().xy(), box->transform().position().xy());
  }
  static void SinkIntoBox(engine::Entity& letter) {
    if (auto* drag = letter.Get<DragDropComponent>()) drag->SetEnabled(false);
    if (auto* text = letter.Get<engine::TextMesh>()) text->sortingOrder = kBoxFrontOrder - 1;
    engine::Tween::MoveY(letter, letter.transform().position().y - 0.8f, 0.45)
        .Ease(engine::Ease::InQuad);
  }
};

namespace {

constexpr engine::Vec2 kBoxAt{0, -0.9f};
constexpr engine::Vec2 kOpening{0, 1.15f};      // from the box's centre
constexpr float kLetterSize = 56;               // points
constexpr engine::Vec2 kLetterTap{0.9f, 0.9f};  // world units
// The letters stay above the answer box at the bottom, which would cover them.
constexpr float kLowestLetterY = -3.0f;

// A letter drawn like the question's text, standing on its middle line (the quest sets its
// height when the level starts).
engine::Entity& AddLetter(engine::World& world, const char* name, float x) {
  auto& letter = world.Create({.name = name, .position = {x, 4.2f, 0}});
  letter.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = name, .size = kLetterSize, .color = theme::kInk, .sortingOrder = 410});
  letter.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kLetterTap});
  letter.Add<DragDropComponent>(DragDropSettings{.minMaxY = {kLowestLetterY, kUnlimited}});
  return letter;
}

// An open cardboard box; returns the spot in its opening where a letter goes in. The front is
// drawn over the opening, so that a letter sinking into the box disappears behind it.
engine::Entity& AddBox(engine::World& world, Quest96Controller& quest) {
  const engine::Color edge = engine::Color::Hex(0x9C6B3C);
  auto& carton =
      AddSprite(world, "Carton", kBoxAt,
                engine::Sprite::RoundedRect(
                    {2.6f, 1.9f}, 0.12f,
                    {.fill = engine::Color::Hex(0xD9A066), .outline = edge, .outlineWidth = 0.07f}),
                Quest96Controller::kBoxFrontOrder);
  AddGroundShadow(carton);
  engine::Transform* t = &carton.transform();
  const engine::ShapeStyle flap{
      .fill = engine::Color::Hex(0xC98E55), .outline = edge, .outlineWidth = 0.05f};
  AddSprite(
      world, "Flap", {},
      engine::Sprite::Polygon({{-1.0f, 1.35f}, {1.0f, 1.35f}, {0.85f, 1.9f}, {-0.85f, 1.9f}}, flap),
      0, t);
  AddSprite(world, "Opening", {},
            engine::Sprite::Polygon({{-1.3f, 0.95f}, {1.3f, 0.95f}, {1.0f, 1.35f}, {-1.0f, 1.35f}},
                                    {.fill = engine::Color::Hex(0x7A4E27)}),
            1, t);
  for (float side : {-1.0f, 1.0f})
    AddSprite(world, "Flap", {},
              engine::Sprite::Polygon({{side * 1.3f, 0.95f},
                                       {side * 1.0f, 1.35f},
                                       {side * 1.75f, 1.7f},
                                       {side * 2.05f, 1.25f}},
                                      flap),
              1, t);
  auto& spot = world.Create({.name = "box", .position = engine::Vec3(kBoxAt + kOpening)});
  auto& slot =
      AddSprite(world, "Slot", {},
                engine::Sprite::Ellipse({2.0f, 0.5f}, {.fill = theme::kPrimary.WithAlpha(0.45f),
                                                       .outline = theme::kPrimary,
                                                       .outlineWidth = 0.06f}),
                1, &spot.transform());
  slot.SetActive(false);
  quest.slot = &slot;
  return spot;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& quest = world.Create("Quest96Controller").Add<Quest96Controller>();
  quest.card = &AddQuestionCard(world);
  quest.box = &AddBox(world, quest);
  quest.X = &AddLetter(world, "X", -0.9f);
  quest.O = &AddLetter(world, "O", 0.9f);
  for (engine::Entity* letter : {quest.X.Get(), quest.O.Get()})
    letter->Get<DragDropComponent>()->EndDragEvent().AddListener(quest,
                                                                 [&quest] { quest.OnEndDrag(); });
}

const engine::RegisterScene kScene("scenes/Quest 96", Build);

}  // namespace
}  // namespace game
