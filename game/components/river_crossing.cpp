/*
 * Moves a boat and its passengers between two river banks with tweens, and builds the scene they
 * move in. Board and GetOff both go through Hop, which locks tap targets and counts the hops still
 * in the air. Row sends the boat to mid-river and on from there only if ReachedMidRiver returns
 * false. A seat is taken while it has a child, so parenting doubles as the record of who is
 * aboard.
 */
#include "game/components/river_crossing.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {
namespace {

void SetTappable(engine::Entity* e, bool on) {
  if (!e) return;
  if (auto* box = e->Get<engine::BoxCollider>()) box->SetEnabled(on);
}

// "Jump" always moves toward the right bank, "JumpOut" toward the left.
void PlayJump(engine::Entity& animal, bool towardRight) {
  RiverCrossing::Face(animal, towardRight);
  // The animator sits on child 0, so the jump clip can lift and tilt the drawing while Hop's tween
  // moves the root.
  engine::Transform* body = animal.transform().child(0);
  engine::Animator* animator = body ? body->entity().Get<engine::Animator>() : nullptr;
  if (animator) animator->Play(towardRight ? "Jump" : "JumpOut");
}

}  // namespace

void RiverCrossing::OnCreate() {
  // Row and StopMoves use this action by name, so a subclass that overrides OnCreate must call
  // this one too, or Row's lock would have no unlock to run.
  Callable("UnlockTaps", [this] { SetAllTappable(true); });
}

void RiverCrossing::Face(engine::Entity& animal, bool right) {
  engine::Transform* body = animal.transform().child(0);
  auto* drawing = body ? body->entity().Get<engine::SpriteRenderer>() : nullptr;
  if (drawing) drawing->flipX = right;  // the animals' emoji look to the left
}

float RiverCrossing::StopX(const engine::Ref<engine::Entity>& stop) {
  const engine::Entity* e = stop.Get();
  return e ? e->transform().position().x : 0.0f;
}

// Takes no account of hopsInFlight_, and a hop that lands later still unlocks its passenger. Row
// should therefore start with no hop in the air, which the boat's own tap lock ensures for taps.
void RiverCrossing::SetAllTappable(bool on) {
  SetTappable(Boat.Get(), on);
  for (engine::Entity* e : Passengers()) SetTappable(e, on);
}

// Colliders, parents and positions stay as they are and the pending unlock is gone, so a restart
// has to put everyone back and call SetAllTappable(true) itself.
void RiverCrossing::StopMoves() {
  Cancel("UnlockTaps");
  if (engine::Entity* boat = Boat.Get()) engine::Tween::KillAll(*boat);
  for (engine::Entity* e : Passengers()) engine::Tween::KillAll(*e);
  hopsInFlight_ = 0;
}

void RiverCrossing::Hop(engine::Entity& animal, engine::Vec3 to, bool towardRight, bool ashore) {
  PlayJump(animal, towardRight);
  SetTappable(&animal, false);
  SetTappable(Boat.Get(), false);
  ++hopsInFlight_;
  // Held as a Ref because the animal may be gone when the tween completes; the count still goes
  // down then, so the boat does not stay locked.
  engine::Ref<engine::Entity> who = &animal;
  engine::Tween::Move(animal, to, kJumpSeconds).Owner(*this).OnComplete([this, who, ashore] {
    engine::Entity* landed = who.Get();
    // With mid-river at x 0, an animal landing at -2.5 turns right and one at 2.5 turns left. In a
    // seat it keeps the direction of its jump.
    if (landed && ashore) Face(*landed, landed->transform().position().x < StopX(BoatMid));
    SetTappable(landed, true);
    hopsInFlight_ = std::max(0, hopsInFlight_ - 1);
    // With two hops in the air the first landing takes the count from 2 to 1 and leaves the boat
    // locked; the second reaches 0 and unlocks it.
    if (hopsInFlight_ == 0) SetTappable(Boat.Get(), true);
  });
}

void RiverCrossing::Board(engine::Entity& animal, bool towardRight) {
  engine::Entity* boat = Boat.Get();
  if (!boat || boat->transform().childCount() < 2) return;
  engine::Transform* seat = boat->transform().child(0);
  // Seat 1 is taken without a test, so the caller must keep a third passenger off the boat.
  if (seat->childCount() > 0) seat = boat->transform().child(1);
  Hop(animal, seat->position(), towardRight, false);
  // Parented at take-off, not on landing, so the seat counts as taken at once: during a hop to
  // seat 0 a second Board already picks seat 1.
  animal.transform().SetParent(seat, true);
}

void RiverCrossing::GetOff(engine::Entity& animal, engine::Vec3 spot, bool towardRight) {
  // Leaving the seat first frees it at once and keeps the boat's later moves from dragging the
  // animal along.
  animal.transform().SetParent(nullptr, true);
  Hop(animal, spot, towardRight, true);
}

void RiverCrossing::Row(bool headingLeft) {
  engine::Entity* boat = Boat.Get();
  if (!boat) return;
  SetAllTappable(false);
  // The unlock runs on a clock, not on arrival: two legs take 0.68 + 0.68 = 1.36 s, so 1.37 s
  // falls just after the boat stops. A change to kLegSeconds needs kLockSeconds to follow.
  CallAfter("UnlockTaps", kLockSeconds);
  const float destination = StopX(headingLeft ? BoatLeft : BoatRight);
  engine::Tween::MoveX(*boat, StopX(BoatMid), kLegSeconds)
      .Owner(*this)
      .OnComplete([this, destination] {
        engine::Entity* b = Boat.Get();
        if (!b || ReachedMidRiver()) return;
        engine::Tween::MoveX(*b, destination, kLegSeconds).Owner(*this);
      });
}

// --- The scene.

namespace {

constexpr float kSceneHalfHeight = 6.6f;  // scenery runs past the screen's edges
constexpr float kSceneHalfWidth = 3.8f;
constexpr float kBoatWidth = 1.3f;    // the hull, world units
constexpr float kBoatLength = 3.5f;   // along the river
constexpr float kOarSpan = 2.1f;      // from oar tip to oar tip: the boat's tap target is this wide
constexpr float kJumpHeight = 0.55f;  // how high a hop lifts the drawing, world units
constexpr int kBoatOrder = 2;
constexpr int kPassengerShadowOrder = 3;  // above the boat, so a passenger's tap wins over it
constexpr int kPassengerOrder = 4;

void AddRect(engine::World& world, const char* name, engine::Vec2 at, engine::Vec2 size,
             engine::ShapeStyle style, int order) {
  auto& e = world.Create({.name = name, .position = engine::Vec3(at)});
  e.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Rect(size, style), .sortingOrder = order});
}

// A top view of a rowing boat, bow up, its two oars resting across the middle.
engine::Sprite BoatSprite(float seatGap) {
  const int w = static_cast<int>(kOarSpan * 100), h = static_cast<int>(kBoatLength * 100);
  const int cx = w / 2, hull = static_cast<int>(kBoatWidth * 50);
  // Drawn at 100 units per world unit: a seatGap of 1.36 puts the benches 68 either side of the
  // middle, at y 107 and 243. SVG's y runs down, so seat0 is the upper one, like Seat0 in AddBoat.
  const int seat0 = h / 2 - static_cast<int>(seatGap * 50),
            seat1 = h / 2 + static_cast<int>(seatGap * 50);
  auto n = [](int v) { return std::to_string(v); };
  std::string hullPath = "M" + n(cx) + " 4 C" + n(cx + hull + 10) + " 60 " + n(cx + hull) + " " +
                         n(h - 70) + " " + n(cx + hull - 14) + " " + n(h - 8) + " L" +
                         n(cx - hull + 14) + " " + n(h - 8) + " C" + n(cx - hull) + " " +
                         n(h - 70) + " " + n(cx - hull - 10) + " 60 " + n(cx) + " 4 Z";
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + n(w) + "' height='" + n(h) +
                    "' viewBox='0 0 " + n(w) + " " + n(h) + "'>";
  svg += "<g stroke='#6B4226' stroke-width='7' stroke-linecap='round'>";
  svg += "<line x1='6' y1='" + n(h / 2 - 40) + "' x2='" + n(w - 6) + "' y2='" + n(h / 2 + 40) +
         "'/><line x1='6' y1='" + n(h / 2 + 40) + "' x2='" + n(w - 6) + "' y2='" + n(h / 2 - 40) +
         "'/></g>";
  svg += "<ellipse cx='10' cy='" + n(h / 2 - 38) + "' rx='9' ry='20' fill='#8A5A34'/>";
  svg +=
      "<ellipse cx='" + n(w - 10) + "' cy='" + n(h / 2 - 38) + "' rx='9' ry='20' fill='#8A5A34'/>";
  svg += "<path d='" + hullPath + "' fill='#B9824F' stroke='#7A4E2A' stroke-width='9'/>";
  // The same outline shrunk about the picture's centre. Transforms apply from right to left:
  // centre to the origin, scale, and back. The darker first hull shows around it as a rim.
  svg += "<path d='" + hullPath + "' fill='#D9A66A' transform='translate(" + n(cx) + " " +
         n(h / 2) + ") scale(0.8 0.9) translate(" + n(-cx) + " " + n(-h / 2) + ")'/>";
  for (int y : {seat0, seat1})
    svg += "<rect x='" + n(cx - hull + 8) + "' y='" + n(y - 12) + "' width='" + n(2 * hull - 16) +
           "' height='24' rx='6' fill='#8A5A34'/>";
  svg += "</svg>";
  return engine::Sprite::Svg(svg, {kOarSpan, kBoatLength});
}

engine::Clip JumpClip(bool towardRight) {
  const float lean = towardRight ? -10.0f : 10.0f;  // degrees, into the direction of the hop
  const auto t = static_cast<float>(RiverCrossing::kJumpSeconds);
  // As long as Hop's tween, so the drawing is back at zero height when the root arrives. With 0.6
  // s it peaks after 0.3 s; a hop to the right leans -10 degrees at 0.18 s and swings to about 3.3
  // at 0.48 s.
  engine::Clip clip({.length = t});
  clip.Position({{0, {}}, {t / 2, {0, kJumpHeight, 0}}, {t, {}}});
  clip.Rotation({{0, {}}, {t * 0.3f, {0, 0, lean}}, {t * 0.8f, {0, 0, -lean / 3}}, {t, {}}});
  clip.Scale({{0, {1.1f, 0.88f, 1}},
              {t * 0.2f, {0.94f, 1.08f, 1}},
              {t * 0.85f, {1, 1, 1}},
              {t * 0.92f, {1.08f, 0.92f, 1}},
              {t, {1, 1, 1}}});
  return clip;
}

}  // namespace

void AddRiver(engine::World& world, const RiverLayout& layout) {
  // With bankEdge 1.55 a bank is 3.8 - 1.55 = 2.25 wide and centred at |x| 2.675. bankEdge has to
  // stay below 3.8 to leave any bank.
  const float bankWidth = kSceneHalfWidth - layout.bankEdge;
  const engine::Vec2 bankSize{bankWidth, 2 * kSceneHalfHeight};
  const engine::ShapeStyle grass{.fill = engine::Color::Hex(0xA8DC8A)};
  AddRect(world, "BankLeft", {-layout.bankEdge - bankWidth / 2, 0}, bankSize, grass, 0);
  AddRect(world, "BankRight", {layout.bankEdge + bankWidth / 2, 0}, bankSize, grass, 0);
  const engine::ShapeStyle sand{.fill = engine::Color::Hex(0xE9D9A6)};
  for (float side : {-1.0f, 1.0f})
    AddRect(world, "Shore", {side * (layout.bankEdge + 0.09f), 0}, {0.18f, 2 * kSceneHalfHeight},
            sand, 1);
  AddRect(world, "Water", {0, 0}, {2 * layout.bankEdge, 2 * kSceneHalfHeight},
          {.gradient = engine::Gradient{.from = engine::Color::Hex(0x5FB7E5),
                                        .to = engine::Color::Hex(0x9ED8F5)}},
          0);
  // Ripples drifting down the river, and a few reeds at the water's edge.
  const engine::Vec2 ripples[] = {
      {-0.9f, 2.3f}, {0.6f, 1.6f}, {-0.4f, -3.0f}, {0.8f, -3.9f}, {0.1f, 2.9f}};
  for (engine::Vec2 at : ripples) {
    auto& ripple = world.Create({.name = "Ripple", .position = engine::Vec3(at)});
    ripple.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite =
            engine::Sprite::Ellipse({0.7f, 0.12f}, {.fill = engine::Color::Hex(0xFFFFFF, 0.45f)}),
        .sortingOrder = 1});
    AddIdleMotion(ripple, {.kind = engine::IdleKind::Bob, .amount = 0.06f});
  }
  const engine::Vec2 reeds[] = {{-1.75f, 2.75f}, {1.78f, -4.78f}, {-1.8f, -4.8f}, {1.75f, 2.8f}};
  for (engine::Vec2 at : reeds)
    AddIdleMotion(AddEmoji(world, "Reed", "🌿", at, 0.6f, 1), {.kind = engine::IdleKind::Sway});
}

engine::Entity& AddBoat(engine::World& world, const RiverLayout& layout) {
  auto& boat = world.Create({.name = "Boat", .position = {-layout.boatStop, layout.boatY, 0}});
  boat.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = BoatSprite(layout.seatGap), .sortingOrder = kBoatOrder});
  boat.Add<engine::BoxCollider>();
  // Board takes children 0 and 1 as the seats, so nothing may be parented to the boat before these
  // two.
  world.Create(
      {.name = "Seat0", .parent = &boat.transform(), .position = {0, layout.seatGap / 2, 0}});
  world.Create(
      {.name = "Seat1", .parent = &boat.transform(), .position = {0, -layout.seatGap / 2, 0}});
  AddIdleMotion(boat, {.kind = engine::IdleKind::Bob, .amount = 0.04f, .period = 2.8f});
  return boat;
}

engine::Entity& AddPassenger(engine::World& world, const std::string& name,
                             const std::string& emoji, engine::Vec2 at, float height) {
  auto& animal = world.Create({.name = name, .position = engine::Vec3(at)});
  // Small animals keep a tap target one unit wide: height 0.9 gives 0.83, raised to 1, while
  // height 1.5 gives 1.38.
  const float tap = std::max(1.0f, height * 0.92f);
  animal.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {tap, tap}});
  AddGroundShadow(animal, {.width = height * 0.75f,
                           .offset = {0, -height * 0.44f},
                           .sortingOrder = kPassengerShadowOrder});
  auto& body = AddEmoji(world, "Body", emoji, {}, height, kPassengerOrder);
  body.transform().SetParent(&animal.transform(), false);
  body.Add<engine::Animator>()
      .AddState("Idle", engine::Clip{})
      .AddState("Jump", JumpClip(true))
      .AddState("JumpOut", JumpClip(false));
  AddIdleMotion(body, {.kind = engine::IdleKind::Breathe});
  // Has to follow SetParent above, since Face finds the drawing through the animal's children. A
  // start left of x 0 looks right, toward the river.
  RiverCrossing::Face(animal, at.x < 0);
  return animal;
}

engine::Entity& AddRiverScene(engine::World& world, RiverCrossing& quest,
                              const RiverLayout& layout) {
  AddRiver(world, layout);
  auto& boat = AddBoat(world, layout);
  quest.Boat = &boat;
  quest.BoatLeft = &AddSpot(world, "BoatLeft", {-layout.boatStop, layout.boatY});
  quest.BoatMid = &AddSpot(world, "BoatMid", {0, layout.boatY});
  quest.BoatRight = &AddSpot(world, "BoatRight", {layout.boatStop, layout.boatY});
  return boat;
}

engine::Entity& AddMeal(engine::World& world, const std::string& name, const std::string& eater,
                        const std::string& leftover, float height) {
  // The parts are placed and sized from height around this root, so moving and activating the root
  // is enough. For height 2 the leftover sits at (0.7, -0.6).
  auto& meal = world.Create(name);
  auto& body = AddEmoji(world, "Eater", eater, {}, height, kPassengerOrder + 2);
  body.transform().SetParent(&meal.transform(), false);
  AddIdleMotion(body, {.kind = engine::IdleKind::Breathe, .amount = 0.06f, .period = 0.8f});
  AddEmoji(world, "Leftover", leftover, {height * 0.35f, -height * 0.3f}, height * 0.46f,
           kPassengerOrder + 3)
      .transform()
      .SetParent(&meal.transform(), false);
  AddEmoji(world, "Yum", "😋", {-height * 0.32f, height * 0.48f}, height * 0.42f,
           kPassengerOrder + 3)
      .transform()
      .SetParent(&meal.transform(), false);
  meal.SetActive(false);
  return meal;
}

engine::Entity& AddSpot(engine::World& world, const std::string& name, engine::Vec2 at) {
  return world.Create({.name = name, .position = engine::Vec3(at)});
}

}  // namespace game
