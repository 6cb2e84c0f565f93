// Quest 83: a screen shows a single 8 above an on-screen keyboard, and the player is asked to tap
// the second 8. Holding Ctrl while pressing C copies; pressing V afterwards pastes a second 8
// beside the first, and tapping that copy wins. Every key goes down and up under the finger.
#include <array>
#include <string>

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

namespace game {

// Runs a small copy-and-paste state machine behind drawn keys. Build makes this component and its
// four key pictures first, then the screen, the hidden copy and the keyboard, where Bind turns the
// down and up of each key into a call chosen by its KeyKind. Each key handler swaps the key's
// picture before anything else. The Ctrl, C and V handlers also work on the state: Ctrl sets and
// clears _ctrl, C turns a held _ctrl into _copy, and V needs _copy to reveal Number8Copy. A click
// on that copy then reports the win.
class Q83Controller : public engine::Component {
 public:
  static constexpr double kPasteSeconds = 0.25;  // the pop of the pasted 8

  // Pressed and released pictures of the small keys (letters) and the big ones (Ctrl, Shift,
  // Space, Enter).
  engine::Sprite BgDownSmall, BgUpSmall, BgDownBig, BgUpBig;
  engine::Ref<engine::Entity> Number8Copy;  // the pasted 8, hidden until pasted

  void OnStart() override { ShowCopy(false); }

  void ClickDownSmall(engine::Entity& key) { Show(key, BgDownSmall); }
  void ClickUpSmall(engine::Entity& key) { Show(key, BgUpSmall); }
  void ClickDownBig(engine::Entity& key) { Show(key, BgDownBig); }
  void ClickUpBig(engine::Entity& key) { Show(key, BgUpBig); }

  void ClickDownCtrl(engine::Entity& key) {
    Show(key, BgDownBig);
    _ctrl = true;
  }
  void ClickUpCtrl(engine::Entity& key) {
    Show(key, BgUpBig);
    _ctrl = false;
  }
  // The copy stays made, whether or not Ctrl is still held.
  void ClickDownC(engine::Entity& key) {
    Show(key, BgDownSmall);
    // Only the moment C goes down counts: Ctrl then C sets _copy, while C first and Ctrl second
    // leaves it false until C is pressed again.
    if (_ctrl) _copy = true;
  }
  void ClickDownV(engine::Entity& key) {
    Show(key, BgDownSmall);
    // Ctrl is not tested here, so V alone pastes once a copy exists; before that it only changes
    // its picture.
    if (_copy) Paste();
  }

  // Tests neither flag; it relies on the copy staying inactive until Paste shows it.
  void ClickNumber8Copy(engine::Entity& obj) { WinAt(obj); }

 private:
  // A key without a SpriteRenderer is passed over, and its handler still goes on to update the
  // flags.
  static void Show(engine::Entity& key, const engine::Sprite& picture) {
    if (auto* r = key.Get<engine::SpriteRenderer>()) r->sprite = picture;
  }
  void ShowCopy(bool on) {
    if (engine::Entity* copy = Number8Copy.Get()) copy->SetActive(on);
  }
  void Paste() {
    engine::Entity* copy = Number8Copy.Get();
    // Once the copy is showing, further presses of V stop here, so the 8 is not shrunk back to 0.3
    // and popped again.
    if (!copy || copy->ActiveInTree()) return;
    copy->SetActive(true);
    copy->transform().localScale = {0.3f, 0.3f, 1};
    // Grows from the 0.3 set above, runs a little past full size and settles at 1.0, as an OutBack
    // ease does.
    engine::Tween::Scale(*copy, 1.0f, kPasteSeconds).Ease(engine::Ease::OutBack).Owner(*this);
  }

  bool _ctrl = false;  // Ctrl is held
  bool _copy = false;  // a copy has been made
};

namespace {

const engine::Color kInk = engine::Color::Hex(0x2B2D42);
constexpr float kKeyHeight = 0.9f;
constexpr float kSmallKey = 0.9f;  // width, world units
constexpr float kBigKey = 1.9f;
constexpr engine::Vec2 kEightAt{-0.9f, 1.25f};
constexpr engine::Vec2 kCopyAt{0.9f, 1.25f};

enum class KeyKind { Small, Big, Ctrl, C, V };

// width and kind must agree: AddKeyboard picks the first picture by width, while the handlers pick
// the later ones by kind. A wide key marked Small would take the small picture at its first press.
struct Key {
  const char* label;
  engine::Vec2 at;
  float width;
  KeyKind kind;
};

// Neighbours in a row sit 0.1 apart edge to edge: Q at -2.5 ends at -2.05 and W at -1.5 starts at
// -1.95; the wide Shift at -2.0 ends at -1.05 and Z starts at -0.95. The array size must follow
// the rows, since a spare element would be zeroed and carry a null label.
constexpr std::array<Key, 20> kKeys{{
    {"Q", {-2.5f, -1.2f}, kSmallKey, KeyKind::Small},
    {"W", {-1.5f, -1.2f}, kSmallKey, KeyKind::Small},
    {"E", {-0.5f, -1.2f}, kSmallKey, KeyKind::Small},
    {"R", {0.5f, -1.2f}, kSmallKey, KeyKind::Small},
    {"T", {1.5f, -1.2f}, kSmallKey, KeyKind::Small},
    {"Y", {2.5f, -1.2f}, kSmallKey, KeyKind::Small},
    {"A", {-2.5f, -2.2f}, kSmallKey, KeyKind::Small},
    {"S", {-1.5f, -2.2f}, kSmallKey, KeyKind::Small},
    {"D", {-0.5f, -2.2f}, kSmallKey, KeyKind::Small},
    {"F", {0.5f, -2.2f}, kSmallKey, KeyKind::Small},
    {"G", {1.5f, -2.2f}, kSmallKey, KeyKind::Small},
    {"H", {2.5f, -2.2f}, kSmallKey, KeyKind::Small},
    {"Shift", {-2.0f, -3.2f}, kBigKey, KeyKind::Big},
    {"Z", {-0.5f, -3.2f}, kSmallKey, KeyKind::Small},
    {"X", {0.5f, -3.2f}, kSmallKey, KeyKind::Small},
    {"C", {1.5f, -3.2f}, kSmallKey, KeyKind::C},
    {"V", {2.5f, -3.2f}, kSmallKey, KeyKind::V},
    {"Ctrl", {-2.0f, -4.2f}, kBigKey, KeyKind::Ctrl},
    {"Space", {0.0f, -4.2f}, kBigKey, KeyKind::Big},
    {"Enter", {2.0f, -4.2f}, kBigKey, KeyKind::Big},
}};

engine::Sprite KeyPicture(float width, bool down) {
  return engine::Sprite::RoundedRect({width, kKeyHeight}, 0.16f,
                                     {.fill = engine::Color::Hex(down ? 0xC9D3EA : 0xFFFDF7),
                                      .outline = engine::Color::Hex(down ? 0x8796BC : 0xB8C2DA),
                                      .outlineWidth = 0.05f});
}

// The listeners keep a reference to quest and a pointer to key, so both must outlive them.
void Bind(Q83Controller& quest, engine::Entity& key, KeyKind kind) {
  auto& touch = key.Add<TouchComponent>();
  engine::Entity* k = &key;
  auto down = [&quest, k, kind] {
    switch (kind) {
      case KeyKind::Small: return quest.ClickDownSmall(*k);
      case KeyKind::Big: return quest.ClickDownBig(*k);
      case KeyKind::Ctrl: return quest.ClickDownCtrl(*k);
      case KeyKind::C: return quest.ClickDownC(*k);
      case KeyKind::V: return quest.ClickDownV(*k);
    }
  };
  auto up = [&quest, k, kind] {
    switch (kind) {
      case KeyKind::Big: return quest.ClickUpBig(*k);
      case KeyKind::Ctrl: return quest.ClickUpCtrl(*k);
      // Small, C and V all land here: letting go of C or V restores the picture and leaves _copy
      // alone. A new wide kind needs its own case above, or it would be released with the small
      // picture.
      default: return quest.ClickUpSmall(*k);
    }
  };
  touch.onPointerDownEvent.AddListener(quest, down);
  touch.onPointerUpEvent.AddListener(quest, up);
}

void AddKeyboard(engine::World& world, Q83Controller& quest) {
  auto& base = world.Create({.name = "Keyboard", .position = {0, -2.7f, 0}});
  base.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({6.8f, 4.3f}, 0.3f, {.fill = engine::Color::Hex(0x9AA5C4)}),
      .sortingOrder = 1});
  for (const Key& k : kKeys) {
    // Comparing floats exactly works because the rows use the kSmallKey constant itself, not a
    // computed width.
    bool small = k.width == kSmallKey;
    auto& key = world.Create({.name = k.label, .position = engine::Vec3(k.at)});
    key.Add<engine::SpriteRenderer>(
        engine::SpriteRendererSettings{.sprite = small ? quest.BgUpSmall : quest.BgUpBig,
                                       .sortingOrder = 3,
                                       .size = {k.width, kKeyHeight}});
    key.Add<engine::BoxCollider>();
    auto& label = world.Create({.name = "Label", .parent = &key.transform()});
    label.Add<engine::TextMesh>(engine::TextMeshSettings{
        .text = k.label, .size = small ? 40.0f : 30.0f, .color = kInk, .sortingOrder = 4});
    Bind(quest, key, k.kind);
  }
}

// Adds the text but no collider or click; Build gives those to the copy alone.
engine::Entity& AddEight(engine::World& world, const char* name, engine::Vec2 at) {
  auto& eight = world.Create({.name = name, .position = engine::Vec3(at)});
  eight.Add<engine::TextMesh>(
      engine::TextMeshSettings{.text = "8", .size = 150, .color = kInk, .sortingOrder = 4});
  return eight;
}

void AddScreen(engine::World& world) {
  auto& frame = world.Create({.name = "Screen", .position = {0, 1.25f, 0}});
  frame.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect({6.0f, 2.7f}, 0.25f,
                                            {.fill = engine::Color::Hex(0xFFFFFF),
                                             .outline = engine::Color::Hex(0x3D4F7A),
                                             .outlineWidth = 0.14f}),
      .sortingOrder = 1});
  // The 8 stands selected, as text waiting to be copied.
  auto& selection = world.Create(
      {.name = "Selection", .position = engine::Vec3(kEightAt + engine::Vec2{0, 0.05f})});
  selection.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect({1.1f, 1.8f}, {.fill = engine::Color::Hex(0xBFD7FF)}),
      .sortingOrder = 2});
  AddEight(world, "Number8", kEightAt);
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  auto& quest = world.Create("Q83Controller").Add<Q83Controller>();
  // The pictures must be set before AddKeyboard runs, because it puts the released ones on the
  // keys as it creates them.
  quest.BgUpSmall = KeyPicture(kSmallKey, false);
  quest.BgDownSmall = KeyPicture(kSmallKey, true);
  quest.BgUpBig = KeyPicture(kBigKey, false);
  quest.BgDownBig = KeyPicture(kBigKey, true);
  AddScreen(world);
  auto& copy = AddEight(world, "Number8Copy", kCopyAt);
  copy.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.2f, 1.8f}});
  copy.Add<ClickComponent>().ClickEvent().AddListener(
      quest, [&quest, &copy] { quest.ClickNumber8Copy(copy); });
  // Must be set before OnStart, whose ShowCopy silently does nothing while the reference is empty.
  quest.Number8Copy = &copy;
  copy.SetActive(false);
  AddKeyboard(world, quest);
}

const engine::RegisterScene kScene("scenes/Quest 83", Build);

}  // namespace
}  // namespace game
