// Quest 98: one chicken in the yard, and the question asks for another just like it. Holding a
// finger on the chicken for a second offers "Copy", as a phone does for text; once copied,
// holding anywhere for a second offers "Paste" under the finger, and pasting puts a second
// chicken there and wins. There are no wrong moves.
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/components/click_component.hpp"
#include "game/localization/on_language_changed.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"

namespace game {

// On the chicken, whose collider brings it the press and release of a finger.
class Quest98Controller : public engine::Component {
 public:
  static constexpr double kHoldSeconds = 1.0;  // game time a press must last
  // The paste command stands where the finger held, kept inside the part of the play area that
  // a finger can tap (under the bands it could never be tapped, and no second hold moves it).
  static constexpr engine::Vec2 kPasteMin{-3.0f, -4.4f}, kPasteMax{3.0f, 2.7f};

  engine::Ref<engine::Entity> chicken2;     // hidden at the start
  engine::Ref<engine::Entity> copy, paste;  // the commands, hidden at the start
  bool isTouchChicken = false;
  double touchChickenTime = 0;  // game seconds
  bool isTouchScreen = false;
  double touchScreenTime = 0;  // game seconds
  bool isCopy = false;

  void OnPointerDown(const engine::PointerEvent&) override {
    isTouchChicken = true;
    touchChickenTime = world().clock.time;
  }
  void OnPointerUp(const engine::PointerEvent&) override { isTouchChicken = false; }

  void OnUpdate() override {
    if (!QuestOpen()) return;
    if (isTouchChicken && HeldSince(touchChickenTime) && Hidden(copy)) Offer(*copy);
    if (isCopy) WatchScreenHold();
  }

  void Click_Copy() {
    isCopy = true;
    if (copy) copy->SetActive(false);
    Click();
  }

  void Click_Paste() {
    isCopy = false;
    if (!paste) return;
    paste->SetActive(false);
    if (!chicken2 || chicken2->activeSelf()) return;
    Click();
    chicken2->transform().SetPosition(paste->transform().position());
    chicken2->SetActive(true);
    chicken2->transform().localScale = {0.2f, 0.2f, 1};
    engine::Tween::Scale(*chicken2, 1.0f, 0.3).Ease(engine::Ease::OutBack);
    WinAt(*chicken2);
  }

 private:
  bool HeldSince(double since) const { return world().clock.time - since >= kHoldSeconds - 1e-9; }
  static bool Hidden(const engine::Ref<engine::Entity>& command) {
    return command && !command->activeSelf();
  }
  static void Offer(engine::Entity& command) {
    command.SetActive(true);
    command.transform().localScale = {0.6f, 0.6f, 1};
    engine::Tween::Scale(command, 1.0f, 0.18).Ease(engine::Ease::OutBack);
  }
  static void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundType::Button_Click);
  }
  // A hold counts only when it began after the copy.
  void WatchScreenHold() {
    auto& input = world().Get<engine::Input>();
    if (input.PointerDown()) {
      isTouchScreen = true;
      touchScreenTime = world().clock.time;
    } else if (input.PointerUp()) {
      isTouchScreen = false;
    } else if (isTouchScreen && HeldSince(touchScreenTime) && Hidden(paste)) {
      const engine::Vec2 p = input.PointerWorldPosition();
      const engine::Vec2 at{engine::Clamp(p.x, kPasteMin.x, kPasteMax.x),
                            engine::Clamp(p.y, kPasteMin.y, kPasteMax.y)};
      paste->transform().SetPosition({at.x, at.y, paste->transform().position().z});
      Offer(*paste);
    }
  }
};

namespace {

constexpr engine::Vec2 kChickenAt{-1.1f, -1.3f};
constexpr float kChickenHeight = 1.8f;
constexpr engine::Vec2 kCommandSize{2.2f, 0.9f};  // world units
constexpr int kCommandOrder = 30;                 // over everything in the yard

// A dark pill with its word, like the command a phone shows over a held text.
engine::Entity& AddCommand(engine::World& world, const char* name, StringKey word,
                           engine::Vec2 at) {
  auto& command = world.Create({.name = name, .position = engine::Vec3(at), .active = false});
  command.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(kCommandSize, kCommandSize.y / 2,
                                            {.fill = theme::kInk.WithAlpha(0.94f)}),
      .sortingOrder = kCommandOrder});
  auto& label = world.Create({.name = "Label", .parent = &command.transform()});
  label.Add<engine::TextMesh>(engine::TextMeshSettings{
      .size = 38, .color = theme::kPaper, .sortingOrder = kCommandOrder + 1});
  label.Add<OnLanguageChanged>(OnLanguageChangedSettings{.key = word});
  command.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kCommandSize});
  return command;
}

void AddFence(engine::World& world) {
  const engine::ShapeStyle wood{.fill = engine::Color::Hex(0xE9C99A)};
  for (float y : {0.55f, 1.15f})
    world.Create({.name = "Rail", .position = {0, y, 0}})
        .Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
            .sprite = engine::Sprite::Rect({7.4f, 0.18f}, wood), .sortingOrder = 0});
  for (float x = -3.3f; x < 3.5f; x += 1.1f)
    world.Create({.name = "Post", .position = {x, 0.8f, 0}})
        .Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
            .sprite = engine::Sprite::RoundedRect({0.22f, 1.3f}, 0.08f, wood), .sortingOrder = 0});
  for (auto [x, y] : {std::pair{-2.7f, -3.6f}, {2.6f, -0.4f}, {0.4f, -4.1f}, {-2.9f, -0.2f}})
    AddIdleMotion(AddEmoji(world, "Grass", "🌱", {x, y}, 0.6f, 1), {.kind = engine::IdleKind::Sway});
}

engine::Entity& AddChicken(engine::World& world, const char* name, engine::Vec2 at) {
  auto& chicken = AddEmoji(world, name, "🐓", at, kChickenHeight, 3);
  AddGroundShadow(chicken, {.offset = {0, 0.1f}});
  AddIdleMotion(chicken, {.kind = engine::IdleKind::Breathe});
  return chicken;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddFence(world);
  AddEmoji(world, "Nest", "🪺", {1.5f, -2.3f}, 1.0f, 2);
  auto& chicken = AddChicken(world, "Quest98Controller", kChickenAt);
  chicken.Add<engine::BoxCollider>();
  auto& quest = chicken.Add<Quest98Controller>();
  auto& chicken2 = AddChicken(world, "chicken2", kChickenAt);
  chicken2.SetActive(false);
  quest.chicken2 = &chicken2;

  auto& copy = AddCommand(world, "copy", StringKey::Command_Copy,
                          kChickenAt + engine::Vec2{0, kChickenHeight / 2 + 0.7f});
  auto& paste = AddCommand(world, "paste", StringKey::Command_Paste, {});
  quest.copy = &copy;
  quest.paste = &paste;
  copy.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Copy(); });
  paste.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Paste(); });
}

const engine::RegisterScene kScene("scenes/Quest 98", Build);

}  // namespace
}  // namespace game
