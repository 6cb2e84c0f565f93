// Quest 140: three snails on a race track, a clock, the sun and a cloud. The question asks which
// snail is in front at the end of the day. Start runs the day: the clock's hands turn by
// themselves (a whole day takes a minute), or faster when a finger turns the long hand clockwise,
// and the sun, the cloud and the snails move with the time. The brown snail starts last and ends
// first; once the day is over, the cup dropped over it wins. Any other drop sends the cup back.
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
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Quest140Controller : public engine::Component {
 public:
  int numberRoundNeedRotation = 2;       // full turns of the long hand in the whole day
  float totalTimeRotationInSecond = 60;  // seconds of the whole day at the clock's own speed
  engine::Ref<engine::Entity> sun, cloud, startButton;
  engine::Vec3 sunEnd{}, cloudEnd{};
  std::vector<engine::Ref<engine::Entity>> snails;
  std::vector<engine::Vec3> snailsEndPosition;  // one per snail
  int GameState = 0;                            // 0 before the start, 1 running, 2 day over
  float currentTime = 0;                        // seconds of the day passed
  float secondPerAngles = 0;                    // seconds per degree of the long hand

  int NumberRoundNeedRotation() const { return numberRoundNeedRotation; }
  float TotalTimeRotation() const { return totalTimeRotationInSecond; }

  void OnStart() override {
    GameState = 0;
    currentTime = 0;
    sunStart = sun ? sun->transform().position() : engine::Vec3{};
    cloudStart = cloud ? cloud->transform().position() : engine::Vec3{};
    for (auto& snail : snails)
      snailsStartPosition.push_back(snail ? snail->transform().position() : engine::Vec3{});
    secondPerAngles = totalTimeRotationInSecond / (numberRoundNeedRotation * 360.0f);
  }

  // Bound to a tap on the start button.
  void StartRun() {
    if (!QuestOpen() || GameState != 0) return;
    GameState = 1;
    if (startButton) startButton->SetActive(false);
  }

  // Puts everything where it is after the time the long hand's angle (degrees, 0 down to
  // -360 x N) stands for; the day is over at its end.
  void SetTime(float angle) {
    currentTime = -secondPerAngles * angle;
    const float t = std::clamp(currentTime / totalTimeRotationInSecond, 0.0f, 1.0f);
    if (sun) sun->transform().SetPosition(engine::Lerp(sunStart, sunEnd, t));
    if (cloud) cloud->transform().SetPosition(engine::Lerp(cloudStart, cloudEnd, t));
    for (size_t i = 0; i < snails.size() && i < snailsEndPosition.size(); ++i)
      if (snails[i])
        snails[i]->transform().SetPosition(
            engine::Lerp(snailsStartPosition[i], snailsEndPosition[i], t));
    if (currentTime >= totalTimeRotationInSecond) GameState = 2;
  }

 private:
  engine::Vec3 sunStart{}, cloudStart{};
  std::vector<engine::Vec3> snailsStartPosition;
};

// On the clock face, whose collider takes the finger that turns the long hand.
class Quest140Clock : public engine::Component {
 public:
  engine::Ref<Quest140Controller> quest140Controller;
  engine::Ref<engine::Entity> longNeedle, shortNeedle;
  float rotateSpeed = 0;                          // degrees per second
  engine::Vec3 lastAnglesLongNeedleAutoRotate{};  // settled angles; z from 0 down to -360 x N
  engine::Vec3 anglesShortNeedle{};
  bool isDrag = false;
  engine::Vec3 mousePosition{}, lastTouchPosition{};  // pointer, world units
  engine::Vec3 dragAngles{};                          // turn added by the current drag

  void OnStart() override {
    if (Quest140Controller* q = quest140Controller.Get())
      rotateSpeed = q->NumberRoundNeedRotation() * 360.0f / q->TotalTimeRotation();
  }

  void OnPointerDown(const engine::PointerEvent&) override {
    isDrag = true;
    lastTouchPosition = Pointer();
    dragAngles.z = 0;
  }
  void OnPointerUp(const engine::PointerEvent&) override {
    isDrag = false;
    lastAnglesLongNeedleAutoRotate.z =
        std::clamp(lastAnglesLongNeedleAutoRotate.z + dragAngles.z, -EndAngle(), 0.0f);
    dragAngles.z = 0;
  }

  void OnUpdate() override {
    Quest140Controller* q = quest140Controller.Get();
    if (!q || q->GameState != 1 || !QuestOpen()) return;
    if (isDrag)
      TurnWithFinger(*q);
    else
      TurnByItself(*q);
  }

  // +1 for a counter-clockwise move from `from` to `to` around `centre`, -1 for a clockwise one,
  // 0 for a horizontal one.
  static float Direction(engine::Vec2 from, engine::Vec2 to, engine::Vec2 centre) {
    if (std::abs(from.y - to.y) <= 1e-9f) return 0;
    const float crossX = from.x + (centre.y - from.y) * (to.x - from.x) / (to.y - from.y);
    const float first = crossX < centre.x ? 1.0f : -1.0f;
    const float second = to.y - from.y > 0 ? -1.0f : 1.0f;
    return first * second;
  }

 private:
  float EndAngle() const {
    const Quest140Controller* q = quest140Controller.Get();
    return q ? 360.0f * q->NumberRoundNeedRotation() : 0.0f;
  }
  engine::Vec3 Pointer() const {
    return engine::Vec3(world().Get<engine::Input>().PointerWorldPosition());
  }

  void TurnByItself(Quest140Controller& q) {
    engine::Vec3& a = lastAnglesLongNeedleAutoRotate;
    a.z =
        std::clamp(a.z - rotateSpeed * static_cast<float>(world().clock.delta), -EndAngle(), 0.0f);
    ShowHands(a);
    q.SetTime(a.z);
  }

  void TurnWithFinger(Quest140Controller& q) {
    if (!longNeedle) return;
    const engine::Vec3 m = Pointer();
    const engine::Vec2 o = longNeedle->transform().position().xy();
    const engine::Vec2 a = lastTouchPosition.xy() - o, b = m.xy() - o;
    const float lengths = a.Length() * b.Length();
    float step = 0;
    if (lengths >= 1e-15f)
      step = std::acos(std::clamp(engine::Dot(a, b) / lengths, -1.0f, 1.0f)) * 57.29578f;
    const float settled = lastAnglesLongNeedleAutoRotate.z;
    dragAngles.z = std::clamp(dragAngles.z + step * Direction(lastTouchPosition.xy(), m.xy(), o),
                              -EndAngle() - settled, 0.0f);
    ShowHands(lastAnglesLongNeedleAutoRotate + dragAngles);
    q.SetTime(settled + dragAngles.z);
    lastTouchPosition = m;
  }

  void ShowHands(engine::Vec3 angles) {
    if (longNeedle) longNeedle->transform().SetEulerAngles(angles);
    anglesShortNeedle = {0, 0, angles.z / 12};
    if (shortNeedle) shortNeedle->transform().SetEulerAngles(anglesShortNeedle);
  }
};

// On the draggable cup, whose trigger collider reaches only the brown snail's.
class Quest140Cup : public engine::Component {
 public:
  engine::Ref<Quest140Controller> quest140Controller;
  bool isTriggerSnailBrown = false;
  engine::Vec3 startPosition{};

  void OnStart() override {
    startPosition = transform().position();
    if (auto* drag = entity().Get<DragDropComponent>())
      drag->EndDragEvent().AddListener(*this, [this] { OnEndDrag(); });
  }
  void OnTriggerEnter(engine::Collider&) override { isTriggerSnailBrown = true; }
  void OnTriggerExit(engine::Collider&) override { isTriggerSnailBrown = false; }

  using engine::Component::OnEndDrag;
  void OnEndDrag() {
    if (!QuestOpen()) return;
    const Quest140Controller* q = quest140Controller.Get();
    if (isTriggerSnailBrown && q && q->GameState == 2) {
      WinAt(entity());
      return;
    }
    transform().SetPosition(startPosition);
  }
};

namespace {

constexpr engine::Vec2 kClockAt{-1.3f, 1.35f};
constexpr float kClockRadius = 1.25f;
constexpr engine::Vec2 kStartAt{1.7f, 0.25f};
constexpr engine::Vec2 kCupAt{1.5f, -0.95f};
constexpr engine::Vec2 kCupSize{1.2f, 1.1f};
constexpr float kLowestCup = -4.3f;

struct Snail {
  float lane;      // world y
  float from, to;  // world x at the start and at the end of the day
  uint32_t tint;   // multiplies the emoji; white keeps it brown
};
// Element 0 is the brown snail: last at the start, first at the end.
constexpr std::array<Snail, 3> kSnails{{
    {-2.75f, -2.65f, 2.25f, 0xFFFFFF},
    {-1.8f, -2.1f, 0.3f, 0x9FD8FF},
    {-3.7f, -1.9f, 1.0f, 0xC9F29B},
}};
constexpr float kFinishX = 2.9f;

engine::Entity& AddSprite(engine::World& world, const char* name, engine::Transform* parent,
                          engine::Vec2 at, engine::Sprite sprite, int order) {
  auto& e = world.Create({.name = name, .parent = parent, .position = engine::Vec3(at)});
  e.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = std::move(sprite), .sortingOrder = order});
  return e;
}

// A hand turning about the clock's centre, pointing at twelve when its z angle is 0.
engine::Entity& AddNeedle(engine::World& world, const char* name, engine::Entity& clock,
                          float length, float width, int order) {
  auto& needle = world.Create({.name = name, .parent = &clock.transform()});
  AddSprite(world, "Hand", &needle.transform(), {0, length / 2 - 0.1f},
            engine::Sprite::RoundedRect({width, length}, width / 2,
                                        {.fill = engine::Color::Hex(0x2B2D42)}),
            order);
  return needle;
}

engine::Sprite ClockFace() {
  std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='250' height='250' viewBox='0 0 250 250'>"
      "<circle cx='125' cy='125' r='118' fill='#FFFDF7' stroke='#E07A2F' stroke-width='12'/>";
  for (int i = 0; i < 12; ++i) {
    const double a = i * 3.14159265 / 6;
    const double r1 = i % 3 == 0 ? 86 : 94, r2 = 104;
    svg += "<line x1='" + std::to_string(125 + r1 * std::sin(a)) + "' y1='" +
           std::to_string(125 - r1 * std::cos(a)) + "' x2='" +
           std::to_string(125 + r2 * std::sin(a)) + "' y2='" +
           std::to_string(125 - r2 * std::cos(a)) + "' stroke='#2B2D42' stroke-width='" +
           (i % 3 == 0 ? "8" : "4") + "' stroke-linecap='round'/>";
  }
  return engine::Sprite::Svg(svg + "<circle cx='125' cy='125' r='9' fill='#2B2D42'/></svg>",
                             {2 * kClockRadius, 2 * kClockRadius});
}

engine::Entity& AddClock(engine::World& world, Quest140Controller& quest) {
  auto& clock = AddSprite(world, "Quest140Clock", nullptr, kClockAt, ClockFace(), 2);
  clock.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = kClockRadius});
  auto& c = clock.Add<Quest140Clock>();
  c.quest140Controller = &quest;
  c.shortNeedle = &AddNeedle(world, "shortNeedle", clock, 0.75f, 0.16f, 3);
  c.longNeedle = &AddNeedle(world, "longNeedle", clock, 1.1f, 0.11f, 4);
  return clock;
}

void AddSky(engine::World& world, Quest140Controller& quest) {
  auto& sun = AddEmoji(world, "sun", "☀️", {0.9f, 0.9f}, 1.0f, 0);
  quest.sun = &sun;
  quest.sunEnd = {2.7f, 2.5f, 0};
  auto& cloud = AddEmoji(world, "cloud", "☁️", {2.7f, 1.5f}, 1.0f, 1);
  AddIdleMotion(cloud, {.kind = engine::IdleKind::Bob});
  quest.cloud = &cloud;
  quest.cloudEnd = {1.0f, 2.0f, 0};
}

void AddTrack(engine::World& world, Quest140Controller& quest) {
  for (const Snail& s : kSnails)
    AddSprite(world, "Lane", nullptr, {0, s.lane - 0.35f},
              engine::Sprite::RoundedRect({6.6f, 0.12f}, 0.06f,
                                          {.fill = engine::Color::Hex(0xFFFFFF, 0.7f)}),
              0);
  AddSprite(world, "Finish", nullptr, {kFinishX, -2.75f},
            engine::Sprite::Rect({0.12f, 3.0f}, {.fill = engine::Color::Hex(0xFF5A5F, 0.6f)}), 0);
  AddEmoji(world, "Flag", "🏁", {kFinishX + 0.2f, -0.9f}, 0.7f, 1);
  for (size_t i = 0; i < kSnails.size(); ++i) {
    const Snail& s = kSnails[i];
    auto& snail = AddEmoji(world, ("snails[" + std::to_string(i) + "]").c_str(), "🐌",
                           {s.from, s.lane}, 0.9f, 3);
    auto& sprite = *snail.Get<engine::SpriteRenderer>();
    sprite.flipX = true;  // the picture faces left; the race runs to the right
    sprite.color = engine::Color::Hex(s.tint);
    AddGroundShadow(snail, {.offset = {0, 0.1f}});
    AddIdleMotion(snail, {.kind = engine::IdleKind::Breathe});
    if (i == 0)
      snail.Add<engine::BoxCollider>(
          engine::BoxColliderSettings{.size = {0.8f, 0.6f}, .isTrigger = true});
    quest.snails.push_back(&snail);
    quest.snailsEndPosition.push_back({s.to, s.lane, 0});
  }
}

// An upturned cup: wide rim at the bottom, handle on the side.
engine::Sprite CupPicture() {
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='110' viewBox='0 0 120 110'>"
      "<path d='M92 34 q24 4 20 30 q-4 18 -22 16' fill='none' stroke='#3E8FC2' "
      "stroke-width='9'/>"
      "<path d='M30 6 h50 q8 0 9 8 l11 84 q1 8 -8 8 h-74 q-9 0 -8 -8 l11 -84 q1 -8 9 -8 z' "
      "fill='#7CC6F2' stroke='#3E8FC2' stroke-width='6'/>"
      "<rect x='6' y='92' width='98' height='12' rx='6' fill='#3E8FC2'/></svg>",
      kCupSize);
}

void AddCup(engine::World& world, Quest140Controller& quest) {
  auto& cup = AddSprite(world, "Quest140Cup", nullptr, kCupAt, CupPicture(), 10);
  cup.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.0f, 0.9f}, .isTrigger = true});
  cup.Add<DragDropComponent>(
      DragDropSettings{.minMaxX = {-3.0f, 3.0f}, .minMaxY = {kLowestCup, kCupAt.y}});
  cup.Add<Quest140Cup>().quest140Controller = &quest;
}

void AddStartButton(engine::World& world, Quest140Controller& quest) {
  auto& button = AddSprite(world, "startButton", nullptr, kStartAt,
                           engine::Sprite::RoundedRect({1.6f, 0.9f}, 0.45f,
                                                       {.fill = engine::Color::Hex(0x2EC4B6),
                                                        .outline = engine::Color::Hex(0x1F8A80),
                                                        .outlineWidth = 0.07f}),
                           5);
  AddSprite(world, "Play", &button.transform(), {0.05f, 0},
            engine::Sprite::Polygon({{-0.2f, -0.26f}, {-0.2f, 0.26f}, {0.26f, 0}},
                                    {.fill = engine::Color::Hex(0xFFFDF7)}),
            6);
  button.Add<engine::BoxCollider>();
  quest.startButton = &button;
  button.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.StartRun(); });
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  auto& quest = world.Create("Quest140Controller").Add<Quest140Controller>();
  AddSky(world, quest);
  AddClock(world, quest);
  AddStartButton(world, quest);
  AddTrack(world, quest);
  AddCup(world, quest);
}

const engine::RegisterScene kScene("scenes/Quest 140", Build);

}  // namespace
}  // namespace game
