/*
 * Builds a single screen out of engine parts and leaves it running through tweens, components and
 * callbacks. BuildSampleScene calls the Add functions between BeginBuild and EndBuild; AddUi has
 * to come before AddPuppetAndCard because it returns the status text that the scratch card writes
 * to. The text box, the button and the card share that one line, and whichever acted last is what
 * it shows. Components and callbacks hold the objects they work on as Ref and test them before
 * use.
 */
#include "app/sample_scene.hpp"

#include <cmath>
#include <string>

#include "engine/anim/erasable_sprite.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/anim/tween.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"

namespace app {
namespace {

using namespace engine;

constexpr Color kInk = Color::Hex(0x2b2d42);
constexpr Color kAccent = Color::Hex(0x3a86ff);

// The svg delimiter is needed because the text contains )" after url(#g, which would end a plain
// raw string early. The adjacent literals join into one document, drawn at 1.6 by 1.6 world units.
const char* kStarPanelSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">)svg"
    R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)svg"
    R"svg(<stop offset="0" stop-color="#ffd36e"/><stop offset="1" stop-color="#ff7f50"/>)svg"
    R"svg(</linearGradient></defs>)svg"
    R"svg(<rect x="5" y="5" width="150" height="150" rx="30" fill="url(#g)" stroke="#ffffff" )svg"
    R"svg(stroke-width="6"/>)svg"
    R"svg(<path d="M80 28 L95 62 L131 65 L103 88 L112 123 L80 104 L48 123 L57 88 L29 65 L65 62 Z" )svg"
    R"svg(fill="#ffffff"/></svg>)svg";

// Moves the scratch brush to the finger and reports how much of the card is left.
class ScratchCard : public Component {
 public:
  ScratchCard(Ref<ErasableSprite> card, Ref<Eraser> brush, Ref<ui::Text> status)
      : card_(card), brush_(brush), status_(status) {}

  // The brush follows the pointer while it is held and is disabled otherwise, so the card is
  // rubbed only under a touch.
  void OnUpdate() override {
    Eraser* brush = brush_.Get();
    ErasableSprite* card = card_.Get();
    if (!brush || !card) return;
    auto& input = world().Get<Input>();
    bool held = input.PointerHeld();
    // Moved before it is enabled, so a new touch doesn't start at the spot where the last one
    // ended.
    if (held) brush->transform().SetPosition(input.PointerWorldPosition());
    brush->SetEnabled(held);
    // With a quarter of the card left this gives 75. Rounding makes 99.5% count as 100, so the
    // last stray pixels needn't be hit.
    int percent = static_cast<int>(std::lround((1 - card->remainingFraction()) * 100));
    // Leaves the status line alone while the number stands still; otherwise the card would
    // overwrite the button's and text box's messages on each update. It also keeps the message
    // below from repeating at 100.
    if (percent == shown_) return;
    shown_ = percent;
    if (ui::Text* status = status_.Get())
      status->text = "Card scratched: " + std::to_string(percent) + "%";
    if (percent == 100) Log::Info("sample: the card is scratched clean");
  }

 private:
  Ref<ErasableSprite> card_;
  Ref<Eraser> brush_;
  Ref<ui::Text> status_;
  // Last percentage handled. Starting at 0 keeps the first status text until something has been
  // scratched.
  int shown_ = 0;
};

// The entity is returned so that callers can attach tweens or more components; a higher order is
// drawn over a lower one.
Entity& Sprite2D(World& world, const char* name, Sprite sprite, Vec2 at, int order = 0) {
  Entity& e = world.Create({.name = name, .position = at});
  e.Add<SpriteRenderer>(SpriteRendererSettings{.sprite = std::move(sprite), .sortingOrder = order});
  return e;
}

void AddCamera(World& world) {
  Entity& cam = world.Create({.name = "Main Camera", .position = {0, 0, -10}, .tag = "MainCamera"});
  cam.Add<Camera>(CameraSettings{.background = Color::Hex(0xf4efe6)});
}

void AddTitleAndTexts(World& world) {
  Entity& title = world.Create({.name = "Title", .position = {0, 5.7f}});
  // Text is drawn with a font chosen by language, because one font seldom covers Latin, Japanese
  // and Korean.
  title.Add<TextMesh>(TextMeshSettings{
      .text = "Engine sample", .font = Fonts::ForLanguage("en", true), .size = 56, .color = kInk});
  struct Line {
    const char* language;
    const char* text;
  } lines[] = {
      {"vi", "Xin chào! Bạn có đoán được không?"},
      {"en", "Hello! Can you guess it?"},
      {"ja", "こんにちは！わかるかな？"},
      {"ko", "안녕하세요! 맞힐 수 있나요?"},
  };
  // The four lines sit 0.7 apart, at y 2.3, 1.6, 0.9 and 0.2, between the pictures above and the
  // wavy line below.
  float y = 2.3f;
  for (const Line& l : lines) {
    Entity& e = world.Create({.name = std::string("Text_") + l.language, .position = {0, y}});
    e.Add<TextMesh>(TextMeshSettings{
        .text = l.text, .font = Fonts::ForLanguage(l.language), .size = 40, .color = kInk});
    y -= 0.7f;
  }
}

void AddTurningEmojiAndPanel(World& world) {
  Entity& cat = Sprite2D(world, "Emoji", Sprite::Emoji("🐱", 1.5f), {-1.7f, 3.9f});
  // One full turn in 4 seconds, repeated without end. Linear easing keeps the speed even where one
  // turn meets the next; an eased curve would pause there.
  Tween::Rotate(cat, {0, 0, -360}, 4).Ease(Ease::Linear).Loops(-1);
  Entity& panel = Sprite2D(world, "Panel", Sprite::Svg(kStarPanelSvg, {1.6f, 1.6f}), {1.7f, 3.9f});
  // Yoyo plays the growth backwards on each second pass, so a full pulse takes 1.6 seconds and has
  // no jump.
  Tween::Scale(panel, 1.15f, 0.8).Ease(Ease::InOutSine).Loops(-1, LoopType::Yoyo);
}

void AddLine(World& world) {
  std::vector<Vec3> points;
  // Counts to 48 inclusive, giving 49 points 0.125 apart from x = -3 to x = 3; i = 24 lands on x =
  // 0, y = -0.55. The wave swings 0.18 to either side of that height.
  for (int i = 0; i <= 48; ++i) {
    float x = -3.0f + 6.0f * static_cast<float>(i) / 48;
    points.push_back({x, -0.55f + 0.18f * std::sin(x * 3.0f)});
  }
  world.Create("Line").Add<LineRenderer>(
      LineRendererSettings{.points = points, .width = 0.08f, .color = Color::Hex(0x2a9d8f)});
}

// A waving puppet: a body and a head, and an arm that turns at the shoulder with a hand on it.
SkeletonData Puppet() {
  SkeletonData d;
  ShapeStyle skin{.fill = Color::Hex(0x8ecae6), .outline = kInk, .outlineWidth = 0.03f};
  // Bones name their parent and are placed relative to it. The shoulder has no sprite and is only
  // a pivot: the arm is 0.55 long and centred 0.27 away, so its inner end lies on the pivot, and
  // the hand at 0.62 swings along. The hand's -20 cancels the shoulder's 20, so it starts upright.
  // The orders put the arm behind the body and the hand in front.
  d.bones = {
      BoneData{.name = "body", .sprite = Sprite::RoundedRect({0.8f, 1.0f}, 0.25f, skin)},
      BoneData{.name = "head",
               .parent = "body",
               .sprite = Sprite::Emoji("🙂", 0.8f),
               .position = {0, 0.85f},
               .order = 1},
      BoneData{.name = "shoulder", .parent = "body", .position = {0.38f, 0.3f}, .rotation = 20},
      BoneData{.name = "arm",
               .parent = "shoulder",
               .sprite = Sprite::RoundedRect({0.55f, 0.16f}, 0.08f, skin),
               .position = {0.27f, 0},
               .order = -1},
      BoneData{.name = "hand",
               .parent = "shoulder",
               .sprite = Sprite::Emoji("👋", 0.45f),
               .position = {0.62f, 0},
               .rotation = -20,
               .order = 2},
  };
  // Each key is a time and a value. Both timelines last 1.4 seconds and end on the value they
  // began with, so the looped wave has no visible seam.
  BoneTimeline wave{.bone = "shoulder",
                    .rotate = {{0, 0}, {0.35f, 45}, {0.7f, 10}, {1.05f, 45}, {1.4f, 0}}};
  BoneTimeline bob{.bone = "head", .translate = {{0, {0, 0}}, {0.7f, {0, 0.06f}}, {1.4f, {0, 0}}}};
  d.animations.push_back(SkeletonAnimation{.name = "wave", .timelines = {wave, bob}});
  return d;
}

void AddPuppetAndCard(World& world, Ref<ui::Text> status) {
  Entity& puppet = world.Create({.name = "Puppet", .position = {-1.8f, -2.3f}});
  // Skeleton finds the animation by name, so "wave" must match the one defined in Puppet().
  puppet.Add<Skeleton>(SkeletonSettings{.data = Puppet()}).SetAnimation(0, "wave", true);

  // The prize lies at the same position as the card but one order lower, so rubbing the card away
  // uncovers it.
  Sprite2D(world, "Prize", Sprite::Emoji("🎁", 1.1f), {1.8f, -2.0f});
  ShapeStyle silver{.gradient = Gradient{Color::Hex(0x9aa0a6), Color::Hex(0xe8eaed)}};
  Entity& card =
      Sprite2D(world, "Card", Sprite::RoundedRect({1.6f, 1.5f}, 0.18f, silver), {1.8f, -2.0f}, 1);
  auto& erasable = card.Add<ErasableSprite>();
  Entity& label = world.Create({.name = "CardLabel", .position = {1.8f, -3.02f}});
  label.Add<TextMesh>(TextMeshSettings{.text = "Scratch me", .size = 28, .color = kInk});
  Entity& brush = world.Create("Brush");
  auto& eraser = brush.Add<Eraser>(EraserSettings{.radius = 0.22f});
  // Off until ScratchCard sees a held pointer; the brush has no position of its own before that.
  eraser.SetEnabled(false);
  // A separate entity runs the logic, so switching the eraser on and off doesn't touch the
  // component that controls it.
  world.Create("ScratchCard").Add<ScratchCard>(&erasable, &eraser, status);
}

// Adds a text as a child that stretches over its parent, so the parent's Rect sets the size; both
// callers add that Rect first.
ui::Text& AddLabel(Entity& parent, const char* name, std::string text, float size, Color color) {
  Entity& e = parent.world().Create(name, &parent.transform());
  e.Add<ui::Rect>(ui::Stretch());
  return e.Add<ui::Text>(ui::TextSettings{.text = std::move(text), .size = size, .color = color});
}

// The status line, a text box and a button that clicks with a sound.
Ref<ui::Text> AddUi(World& world) {
  // The controls are children of the canvas and stacked downwards from the middle: centres at
  // -340, -450 and -570 with heights 60, 90 and 100 leave gaps of 35 and 25 between them.
  Entity& canvasEntity = world.Create("Canvas");
  canvasEntity.Add<ui::Canvas>();
  Transform* root = &canvasEntity.transform();

  Entity& statusBox = world.Create("Status", root);
  statusBox.Add<ui::Rect>(ui::At({0.5f, 0.5f}, {0, -340}, {680, 60}));
  Ref<ui::Text> status = &AddLabel(statusBox, "Label", "Tap the button or type below", 34, kInk);

  Entity& field = world.Create("Input", root);
  field.Add<ui::Rect>(ui::At({0.5f, 0.5f}, {0, -450}, {520, 90}));
  field.Add<ui::Image>(ui::Image::Panel(Color::Hex(0xffffff), 20,
                                        {.outline = Color::Hex(0x8d99ae), .outlineWidth = 3}));
  auto& input = field.Add<ui::InputField>(ui::InputFieldSettings{.placeholder = "Type here..."});
  // Captures the Ref and not a plain reference, so a submit after the status text is gone only
  // writes the log line.
  input.onSubmit.push_back([status](const std::string& text) {
    if (ui::Text* s = status.Get()) s->text = "You typed: " + text;
    Log::Info("sample: text submitted '" + text + "'");
  });

  Entity& button = world.Create("Button", root);
  button.Add<ui::Rect>(ui::At({0.5f, 0.5f}, {0, -570}, {360, 100}));
  button.Add<ui::Image>(ui::Image::Panel(kAccent, 50));
  AddLabel(button, "Label", "Click me", 40, Color::Hex(0xffffff));
  auto& sound = button.Add<AudioSource>();
  auto& clicker = button.Add<ui::Button>();
  // The counter must outlive this function, and a shared pointer keeps copies of the callback on
  // the same count.
  auto clicks = std::make_shared<int>(0);
  Ref<AudioSource> soundRef = &sound;
  clicker.onClick.Add(
      [soundRef, status, clicks] {
        ++*clicks;
        ClipRef clip = Audio::Clips().Get("Button_Click");
        // Sound is optional here: a missing source, a missing clip or a refused play only changes
        // the log message, and the click still counts.
        bool played = soundRef && clip && soundRef->PlayOneShot(clip);
        std::string count = std::to_string(*clicks);
        if (ui::Text* s = status.Get())
          s->text = "Clicked " + count + (*clicks == 1 ? " time" : " times");
        Log::Info("sample: button clicked (" + count + ")" +
                  (played ? ", played 'Button_Click'" : ", the click sound could not play"));
      },
      &clicker);
  return status;
}

}  // namespace

// Building is bracketed so that the objects are created as one batch; the calls inside may be
// reordered only if AddUi stays ahead of AddPuppetAndCard.
void BuildSampleScene(World& world) {
  world.BeginBuild();
  AddCamera(world);
  AddTitleAndTexts(world);
  AddTurningEmojiAndPanel(world);
  AddLine(world);
  Ref<ui::Text> status = AddUi(world);
  AddPuppetAndCard(world, status);
  world.EndBuild();
  Log::Info("sample: scene built");
}

}  // namespace app
