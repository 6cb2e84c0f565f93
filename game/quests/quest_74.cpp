// Quest 74: a text box holds a single 7, and the player is asked to tap 77. A tap on the 7 alone
// is wrong. Holding it for two seconds dims the scene and offers a copy command, as a phone does
// with text; copying pastes a second 7 beside the first, and a tap on the 77 then wins.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"

namespace game {

// On the first 7, which takes its own press and release and carries a ClickComponent.
class Quest74Controller : public engine::Component {
 public:
  static constexpr double kHoldSeconds = 2.0;  // press that offers the copy command

  engine::Ref<engine::Entity> number7;     // the pasted 7, hidden at the start
  engine::Ref<engine::Entity> copy;        // the copy command
  engine::Ref<engine::Entity> blackedOut;  // dims the scene while the command is offered
  engine::Ref<engine::Entity> caret;       // the text box's cursor, moved behind the paste
  engine::Vec3 caretAfterPaste{};
  bool isTouch = false;
  double touchTime = 0;  // game seconds

  void OnPointerDown(const engine::PointerEvent&) override {
    isTouch = true;
    touchTime = world().clock.time;
  }
  void OnPointerUp(const engine::PointerEvent&) override { isTouch = false; }

  void OnUpdate() override {
    if (!QuestOpen() || !isTouch) return;
    if (world().clock.time - touchTime < kHoldSeconds - 1e-9 || Shown(blackedOut)) return;
    SetShown(blackedOut, true);
    SetShown(copy, true);
  }

  void Click_Copy() {
    if (!QuestOpen()) return;
    SetShown(number7, true);
    SetShown(blackedOut, false);
    SetShown(copy, false);
    if (engine::Entity* c = caret.Get()) c->transform().SetPosition(caretAfterPaste);
  }

  void Click_Seven() {
    engine::Entity* second = number7.Get();
    if (second && second->ActiveInTree()) {
      const engine::Vec3 mid = (transform().position() + second->transform().position()) * 0.5f;
      WinAt(mid);
      BounceRight(entity());
      BounceRight(*second);
    } else {
      WrongAt(entity());
    }
  }

 private:
  static bool Shown(const engine::Ref<engine::Entity>& e) { return e && e->ActiveInTree(); }
  static void SetShown(const engine::Ref<engine::Entity>& e, bool on) {
    if (engine::Entity* x = e.Get()) x->SetActive(on);
  }
};

namespace {

constexpr engine::Vec2 kFieldAt{0, -0.6f};
constexpr engine::Vec2 kFieldSize{5.0f, 3.0f};
constexpr engine::Vec2 kFirstSeven{-0.75f, -0.6f};
constexpr engine::Vec2 kSecondSeven{0.75f, -0.6f};
constexpr engine::Vec3 kCaretStart{0.05f, -0.6f, 0};
constexpr engine::Vec3 kCaretAfterPaste{1.65f, -0.6f, 0};
constexpr engine::Vec2 kCopyAt{-0.75f, 1.55f};
constexpr float kDigitPoints = 280;

void AddField(engine::World& world) {
  auto& field = world.Create({.name = "TextBox", .position = engine::Vec3(kFieldAt)});
  field.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          kFieldSize, 0.35f,
          {.fill = theme::kPaper, .outline = theme::kPrimary, .outlineWidth = 0.1f}),
      .sortingOrder = 1});
  AddEmoji(world, "Pencil", "✏️", {2.3f, 1.6f}, 0.9f, 1);
  AddEmoji(world, "Notebook", "📒", {-2.5f, -3.7f}, 1.0f, 1);
}

engine::Entity& AddSeven(engine::World& world, const char* name, engine::Vec2 at) {
  auto& seven = world.Create({.name = name, .position = engine::Vec3(at)});
  seven.Add<engine::TextMesh>(engine::TextMeshSettings{
      .text = "7", .size = kDigitPoints, .color = theme::kInk, .sortingOrder = 3});
  seven.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.4f, 2.4f}});
  return seven;
}

engine::Entity& AddCaret(engine::World& world) {
  auto& caret = world.Create({.name = "Caret", .position = kCaretStart});
  caret.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({0.08f, 1.9f}, {.fill = theme::kPrimary}), .sortingOrder = 3});
  engine::Tween::Fade(caret, 0, 0.5).Ease(engine::Ease::Linear).Loops(-1, engine::LoopType::Yoyo);
  return caret;
}

engine::Entity& AddBlackedOut(engine::World& world) {
  auto& dim = world.Create({.name = "blackedOut", .position = {0, 0, -1}});
  dim.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({7.4f, 13.0f}, {.fill = engine::Color::Hex(0x000000, 0.35f)}),
      .sortingOrder = 30});
  dim.SetActive(false);
  return dim;
}

// A dark bubble pointing down at the 7, with a clipboard: the copy command.
engine::Entity& AddCopy(engine::World& world) {
  auto& copy = world.Create({.name = "copy", .position = engine::Vec3(kCopyAt)});
  copy.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({2.0f, 1.15f}, 0.3f, {.fill = theme::kInk}),
      .sortingOrder = 40});
  copy.Add<engine::BoxCollider>();
  auto& tail = world.Create({.name = "Tail", .parent = &copy.transform()});
  tail.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Polygon({{-0.25f, -0.55f}, {0.25f, -0.55f}, {0, -0.85f}},
                                        {.fill = theme::kInk}),
      .sortingOrder = 40});
  AddEmoji(world, "Clipboard", "📋", {}, 0.75f, 41).transform().SetParent(&copy.transform(), false);
  copy.SetActive(false);
  return copy;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xEEF1FF), .bottom = engine::Color::Hex(0xD9DEF7)});
  AddField(world);
  auto& first = AddSeven(world, "Quest74Controller", kFirstSeven);
  auto& quest = first.Add<Quest74Controller>();
  auto& second = AddSeven(world, "number7", kSecondSeven);
  second.SetActive(false);
  quest.number7 = &second;
  quest.caret = &AddCaret(world);
  quest.caretAfterPaste = kCaretAfterPaste;
  quest.blackedOut = &AddBlackedOut(world);
  auto& copy = AddCopy(world);
  quest.copy = &copy;

  copy.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Copy(); });
  // Either digit of the 77 takes the tap; the second is there only once pasted.
  for (engine::Entity* seven : {&first, &second})
    seven->Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Seven(); });
}

const engine::RegisterScene kScene("scenes/Quest 74", Build);

}  // namespace
}  // namespace game
