// Quest 147: a rabbit must run home along a track with three pits of spikes. Squirrels stream in
// at the top left; a vacuum pipe sucks them away until its lever is tapped. Three buttons turn a
// bridge that sends the squirrels along one of three paths; a squirrel that runs into a coloured
// lever raises the lid over the pit of the same colour. Tapped, the rabbit runs: into a pit it
// falls and the puzzle starts over; over three closed pits it reaches its house and wins.
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/pool.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/core/constants.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// Builds the scene and runs it through trigger contacts and entity tags. The controller owns the
// squirrel pool and moves the bridge and the lids; squirrels find it through the static Ins, to
// report a lever they touched or to be put back in the pool. The rabbit has no link to the
// controller: it feels for ground with a ray, so a raised lid changes its run just by being there.
// Both runners set their velocity anew at each physics step until _isRun turns false. Build fills
// the controller's references, which OnStart needs to make the pool and start the stream.
class Q147Controller : public engine::Component {
 public:
  // Pooled squirrels hold no reference of their own to the controller, so they look it up here.
  // OnCreate sets it again each time the scene is built, and the squirrels check it for null.
  static inline engine::Ref<Q147Controller> Ins;
  // At 2 units per second this puts squirrels about 1.36 units apart on level ground.
  static constexpr double kSpawnPeriod = 0.68;  // seconds between two squirrels
  static constexpr double kTurnSeconds = 0.3;
  static constexpr double kRaiseSeconds = 0.5;

  // The trigger under the pipe's mouth. While it is enabled, a squirrel that enters it is
  // absorbed.
  engine::Ref<engine::Collider> OngHut;
  // GroundDefault is an empty marker: just its height is used, as the level to which a lid's
  // centre rises. Ground1 to Ground3 are the lids, from left to right.
  engine::Ref<engine::Entity> GroundDefault, Ground1, Ground2, Ground3;
  engine::Ref<engine::Entity> Squirrel, PossSpawnSquirrel, Bridge;
  engine::Ref<engine::SpriteRenderer> Button_A, Button_B, Button_C;
  engine::Sprite GreenButton, RedButton;

  void OnCreate() override { Ins = this; }

  void OnStart() override {
    // Lays the bridge level and turns one button green; AddButtons creates all three red.
    ButtonA();
    // Without a prototype pool_ stays null, and spawning and despawning then quietly do nothing.
    if (Squirrel)
      pool_ = std::make_unique<engine::Pool>(world(),
                                             engine::PoolSettings{.prototype = Squirrel.Get()});
    // The repeating call finds its function by this name, so the name is registered before the
    // timer is started.
    Callable("AutoSpawnSquirrel", [this] { AutoSpawnSquirrel(); });
    CallEvery("AutoSpawnSquirrel", 0, kSpawnPeriod);
  }

  void AutoSpawnSquirrel() {
    // The spawn point is read at every call, so moving that entity moves the start of the stream.
    if (pool_ && PossSpawnSquirrel) pool_->Spawn(PossSpawnSquirrel->transform().position());
  }
  void Despawn(engine::Entity& squirrel) {
    if (pool_) pool_->Despawn(squirrel);
  }

  // The angles are absolute, so pressing a button twice leaves the bridge where it is. They fit
  // the paths: from the pivot at (-1.2, 0.8), a 2-unit plank at 33.5 degrees ends near (0.47,
  // 1.90), where the high path starts, and at -37 degrees near (0.40, -0.40), where the low one
  // does. A change to the pivot, the plank's length or a path needs new angles.
  void ButtonA() { TurnBridge(0, Button_A); }
  void ButtonB() { TurnBridge(33.5f, Button_B); }
  void ButtonC() { TurnBridge(-37, Button_C); }

  // Bound to a tap on the first lever: the pipe stops sucking.
  void Btn_Can_Gat1(engine::Entity& lever) {
    if (!QuestOpen()) return;
    engine::Tween::LocalRotate(lever, {0, 0, 90}, kTurnSeconds).Owner(*this);
    // Squirrels already being absorbed still finish their lift; the ones that come after run on to
    // the bridge.
    if (OngHut) OngHut->SetEnabled(false);
    if (auto* c = lever.Get<engine::Collider>()) c->SetEnabled(false);
  }
  // Called by the squirrels that run into the coloured levers.
  void Btn_Can_Gat2(engine::Entity& lever) { Break(lever, Ground1); }
  // The numbers are shifted by one, since Btn_Can_Gat1 belongs to the pipe: Breaker1 calls
  // Btn_Can_Gat2 for Ground1, Breaker2 this one for Ground2, and Breaker3 Btn_Can_Gat4 for
  // Ground3.
  void Btn_Can_Gat3(engine::Entity& lever) { Break(lever, Ground2); }
  void Btn_Can_Gat4(engine::Entity& lever) { Break(lever, Ground3); }

 private:
  void TurnBridge(float z, const engine::Ref<engine::SpriteRenderer>& chosen) {
    if (!QuestOpen()) return;
    if (Bridge) engine::Tween::LocalRotate(*Bridge, {0, 0, z}, kTurnSeconds).Owner(*this);
    // The chosen button is recognised by its pointer, so exactly one turns green and the others go
    // red. Buttons that are not set are skipped.
    for (auto* button : {Button_A.Get(), Button_B.Get(), Button_C.Get()})
      if (button) button->sprite = button == chosen.Get() ? GreenButton : RedButton;
  }

  // Lays the lever over to the right, the way the squirrels run, and raises the lid. If the lid or
  // the height marker is not set, the lever still turns but nothing rises.
  void Break(engine::Entity& lever, const engine::Ref<engine::Entity>& ground) {
    engine::Tween::LocalRotate(lever, {0, 0, -90}, kTurnSeconds).Owner(*this);
    // The stream keeps running over this spot. With the collider off, later squirrels pass the
    // lever without starting the turn and the rise again.
    if (auto* c = lever.Get<engine::Collider>()) c->SetEnabled(false);
    // The target is a centre height: the lid goes from -3.5 to -2.1 and, being 0.2 thick, ends
    // with its top at -2.0, level with the track.
    if (ground && GroundDefault)
      engine::Tween::MoveY(*ground, GroundDefault->transform().position().y, kRaiseSeconds)
          .Owner(*this);
  }

  // Null until OnStart has run with a prototype set, so each use checks it first.
  std::unique_ptr<engine::Pool> pool_;
};

// On each squirrel: it runs along whatever ground lies under it, 2 units per second.
class Q147Squirrel : public engine::Copyable<Q147Squirrel> {
 public:
  static constexpr float kSpeed = 2;             // world units per second
  static constexpr float kRayLength = 1;         // world units
  static constexpr float kTurnFraction = 0.13f;  // of the way to the ground's slope, per step
  // 0 matches no layer, and a squirrel with that mask would find no ground and stand still.
  // AddSquirrelTemplate sets the real mask on the prototype.
  unsigned GroundMask = 0;
  bool _isRun = true;

  // Brings a reused squirrel back to its running state. Its last trip may have ended in Absorb,
  // with _isRun false and the shrinking clip playing, so tweens, speed, animation and flag are all
  // reset here.
  void OnEnable() override {
    engine::Tween::KillAll(entity());
    _rigidbody2D = entity().Get<engine::Body>();
    if (_rigidbody2D) _rigidbody2D->SetVelocity({0, 0});
    if (auto* a = entity().Get<engine::Animator>()) a->Play("SquirrelRun");
    _isRun = true;
  }

  void OnFixedStep() override {
    if (!_isRun || !_rigidbody2D) return;
    const engine::Vec2 at = transform().position().xy();
    // The mask keeps the ray to ground pieces, so it passes through levers, the suction area and
    // the squirrel's own collider.
    const engine::RayHit hit =
        world().Get<engine::Physics>().RayCast(at, {0, -1}, kRayLength, GroundMask);
    // With no ground in reach the zero normal also makes the velocity zero. The body is kinematic,
    // so the squirrel does not fall; it hangs where it is until ground comes under it, for example
    // while the bridge turns.
    const engine::Vec2 normal = hit ? hit.normal : engine::Vec2{0, 0};
    if (hit) TurnUpTowards(normal);
    // This is the ground's normal turned a quarter clockwise, so the run follows the slope to the
    // right at a steady speed. Level ground, normal (0, 1), gives (2, 0); the bridge at 33.5
    // degrees, normal about (-0.55, 0.83), gives about (1.67, 1.10).
    _rigidbody2D->SetVelocity({normal.y * kSpeed, -normal.x * kSpeed});
  }

  // What was touched is told by its tag. Without a controller the coloured levers are ignored,
  // while absorbing and stopping at an exit still work.
  void OnTriggerEnter(engine::Collider& other) override {
    Q147Controller* controller = Q147Controller::Ins.Get();
    const std::string& tag = other.entity().tag;
    if (tag == Constants::TagQ147Absorb) {
      Absorb();
    } else if (controller && tag == Constants::TagQ147Breaker1) {
      controller->Btn_Can_Gat2(other.entity());
    } else if (controller && tag == Constants::TagQ147Breaker2) {
      controller->Btn_Can_Gat3(other.entity());
    } else if (controller && tag == Constants::TagQ147Breaker3) {
      controller->Btn_Can_Gat4(other.entity());
    }
    // The rabbit's house carries this same tag. For a squirrel it marks the end of a path and
    // sends it back to the pool.
    if (tag == Constants::TagQ147TheEnd) {
      _isRun = false;
      if (controller) controller->Despawn(entity());
    }
  }

 private:
  // The flag matters as much as the speed: with _isRun still true, the next physics step would set
  // a running velocity again and work against the lift in Absorb.
  void Stop() {
    _isRun = false;
    if (_rigidbody2D) _rigidbody2D->SetVelocity({0, 0});
  }

  // Lifts the squirrel 1.5 units in half a second while the clip shrinks its picture, and hands it
  // back to the pool when the lift ends. From its running height of about 1.1 it rises to about
  // 2.6, above the pipe's mouth at 1.9.
  void Absorb() {
    Stop();
    if (auto* a = entity().Get<engine::Animator>()) a->Play("SquirrelAbsorb");
    engine::Tween::MoveY(entity(), transform().position().y + 1.5f, 0.5)
        .OnComplete([this] {
          if (Q147Controller* c = Q147Controller::Ins.Get()) c->Despawn(entity());
        })
        .Owner(*this);
  }

  // Moves the squirrel's up direction 13% of the way to the normal at each step, so it leans into
  // a slope gradually. From upright onto the 33.5 degree bridge, the first step turns it about 4.2
  // degrees. The blended vector needs no normalising, because atan2 uses just its direction.
  void TurnUpTowards(engine::Vec2 normal) {
    const float z = transform().eulerAngles().z * 0.0174533f;
    const engine::Vec2 up{-std::sin(z), std::cos(z)};
    const engine::Vec2 to = up + (normal - up) * kTurnFraction;
    transform().SetEulerAngles({0, 0, std::atan2(-to.x, to.y) * 57.29578f});
  }

  engine::Ref<engine::Body> _rigidbody2D;
};

// On the rabbit: once sent off it runs right, falling where there is no ground.
class Q147Rabbit : public engine::Component {
 public:
  // The rabbit's origin runs 0.2 above the track, so track and raised lids are within reach. A
  // lowered lid lies 1.6 below the origin and does not count as ground.
  static constexpr float kRayLength = 0.34f;  // world units
  // OnFixedStep sets the vertical speed back to 0 at each step, so a fall does not gather speed
  // from step to step. The high scale makes each step's share of gravity large enough to drop the
  // rabbit into the pit.
  static constexpr float kFallGravity = 30;   // gravity scale in the air
  engine::Vec2 VecRabbit{1, 0};               // world units per second
  unsigned GroundMask = 0;
  bool _isRun = false;

  void OnStart() override { _rigidbody2D = entity().Get<engine::Body>(); }

  // Bound to a tap on the rabbit.
  void RabbitRun() {
    // Once the rabbit runs, further taps do nothing: it can be neither stopped nor sent off twice.
    if (!QuestOpen() || _isRun) return;
    if (auto* a = entity().Get<engine::Animator>()) a->Play("RabbitRun");
    _isRun = true;
  }

  void OnFixedStep() override {
    if (!_isRun || !_rigidbody2D) return;
    const bool onGround = static_cast<bool>(world().Get<engine::Physics>().RayCast(
        transform().position().xy(), {0, -1}, kRayLength, GroundMask));
    // The rabbit's collider is a trigger, so the ground does not hold it up. Switching gravity off
    // over ground is what keeps it at track height.
    _rigidbody2D->SetGravityScale(onGround ? 0 : kFallGravity);
    _rigidbody2D->SetVelocity(VecRabbit);
  }

  void OnTriggerEnter(engine::Collider& other) override {
    const std::string& tag = other.entity().tag;
    if (tag == Constants::TagQ147BoxDie) {
      // Loading the current scene again builds everything anew, so the lids, levers, pipe and
      // bridge go back to their starting state as well.
      world().scenes().Load(world().scenes().current().index);
    } else if (tag == Constants::TagQ147TheEnd && _isRun) {
      // Cleared first so that OnFixedStep no longer sets the running speed; the body is then
      // halted in front of the house.
      _isRun = false;
      if (_rigidbody2D) {
        _rigidbody2D->SetVelocity({0, 0});
        _rigidbody2D->SetGravityScale(0);
      }
      if (auto* a = entity().Get<engine::Animator>()) a->Play("RabbitIdle");
      WinAt(engine::Vec3{0, 0, 0});
    }
  }

 private:
  engine::Ref<engine::Body> _rigidbody2D;
};

namespace {

constexpr int kGroundLayer = 8;
// One bit per layer: layer 8 gives 1 << 8 = 256. Both runners cast their rays with this mask.
constexpr unsigned kGroundMask = 1u << kGroundLayer;
constexpr float kLedgeY = 0.8f;   // top of the squirrels' ledge and of their middle path
constexpr float kHighY = 1.9f;    // top of the squirrels' upper path
constexpr float kLowY = -0.4f;    // top of the squirrels' short lower path
constexpr float kTrackY = -2.0f;  // top of the rabbit's track (the normal ground height)
// Must stay well beyond the rabbit's ray length, or an unraised lid would carry the rabbit over
// the pit.
constexpr float kPitDrop = 1.4f;  // how far a pit's lid lies below the track
constexpr float kLidDepth = 0.2f;
constexpr engine::Vec2 kPivot{-1.2f, kLedgeY};
constexpr float kBridgeLength = 2.0f;
constexpr float kPitWidth = 0.9f;
constexpr float kPitX[] = {-1.55f, 0.05f, 1.65f};  // centres of the three pits
constexpr uint32_t kLeverColours[] = {0x4FA9E8, 0xFF9F1C, 0x9B6FD1};

// The tag decides what happens on contact, as the OnTriggerEnter handlers compare tags; the name
// plays no part in them.
engine::Entity& AddTrigger(engine::World& world, const std::string& name, std::string_view tag,
                           engine::Vec2 at, engine::Vec2 size) {
  auto& e = world.Create({.name = name, .position = engine::Vec3(at), .tag = std::string(tag)});
  e.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = size, .isTrigger = true});
  return e;
}

// A solid strip of ground whose top edge is at `top`, from x `from` to `to`.
engine::Entity& AddGround(engine::World& world, const std::string& name, float from, float to,
                          float top, uint32_t colour = 0x8BC34A, float depth = 0.3f) {
  const engine::Vec2 size{to - from, depth};
  auto& g = AddSprite(world, name, {(from + to) / 2, top - depth / 2},
                      engine::Sprite::RoundedRect(size, 0.08f,
                                                  {.fill = engine::Color::Hex(colour),
                                                   .outline = engine::Color::Hex(0x5E7D3A),
                                                   .outlineWidth = 0.04f}),
                      1);
  // Puts the piece on the layer the rays look for. On another layer it would still be drawn, but
  // squirrels would stop over it and the rabbit would fall through.
  g.layer = kGroundLayer;
  g.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = size});
  g.Add<engine::Body>(engine::BodySettings{.type = engine::BodyType::Static});
  return g;
}

// A lever standing on its pivot; turned, it lies flat.
engine::Entity& AddLever(engine::World& world, const std::string& name, engine::Vec2 pivot,
                         uint32_t colour, std::string_view tag, engine::Vec2 hitSize) {
  auto& lever =
      world.Create({.name = name, .position = engine::Vec3(pivot), .tag = std::string(tag)});
  AddSprite(
      world, "Stick", {0, 0.3f},
      engine::Sprite::RoundedRect({0.12f, 0.6f}, 0.06f, {.fill = engine::Color::Hex(0x6D6F80)}), 3,
      &lever.transform());
  AddSprite(world, "Knob", {0, 0.62f},
            engine::Sprite::Circle(0.16f, {.fill = engine::Color::Hex(colour),
                                           .outline = engine::Color::Hex(0x2B2D42),
                                           .outlineWidth = 0.04f}),
            4, &lever.transform());
  // The box stands on the pivot, since its offset is half its height: a height of 0.8 covers 0 to
  // 0.8 above the pivot. Tagged levers are triggers that squirrels run through; the untagged one
  // of the pipe gets a solid collider for taps.
  lever.Add<engine::BoxCollider>(engine::BoxColliderSettings{
      .size = hitSize, .offset = {0, hitSize.y / 2}, .isTrigger = tag != "Untagged"});
  return lever;
}

void AddSquirrelPaths(engine::World& world, Q147Controller& quest) {
  AddGround(world, "Ledge", -3.8f, kPivot.x, kLedgeY);
  auto& bridge = world.Create({.name = "Bridge", .position = engine::Vec3(kPivot)});
  // Built around the origin and then attached with its local position kept, so the plank's left
  // end and top edge lie on the bridge's pivot. Turning the bridge therefore swings the far end
  // while the near end stays joined to the ledge.
  auto& plank = AddGround(world, "Plank", 0, kBridgeLength, 0, 0xC98E55);
  plank.transform().SetParent(&bridge.transform(), false);
  quest.Bridge = &bridge;

  AddGround(world, "MiddlePath", kPivot.x + kBridgeLength, 3.8f, kLedgeY);
  AddGround(world, "HighPath", 0.45f, 2.9f, kHighY);
  AddGround(world, "LowPath", 0.38f, 1.7f, kLowY);
  // Each exit stands before the end of its path: at 3.3 of 3.8, 2.6 of 2.9 and 1.4 of 1.7.
  // Otherwise squirrels would run off the end, lose the ground and stay there, never returning to
  // the pool. The low path has no lever, so squirrels sent there raise nothing.
  for (auto [x, y] : {std::pair{3.3f, kLedgeY}, {2.6f, kHighY}, {1.4f, kLowY}}) {
    AddEmoji(world, "Burrow", "🕳️", {x, y + 0.15f}, 0.6f, 2);
    AddTrigger(world, "SquirrelExit", Constants::TagQ147TheEnd, {x, y + 0.4f}, {0.4f, 0.8f});
  }
  // The two levers on the middle path lift the first two lids, the one on the high path the last.
  AddLever(world, "Breaker1", {1.4f, kLedgeY}, kLeverColours[0], Constants::TagQ147Breaker1,
           {0.3f, 0.8f});
  AddLever(world, "Breaker2", {2.4f, kLedgeY}, kLeverColours[1], Constants::TagQ147Breaker2,
           {0.3f, 0.8f});
  AddLever(world, "Breaker3", {1.7f, kHighY}, kLeverColours[2], Constants::TagQ147Breaker3,
           {0.3f, 0.8f});
}

void AddPipe(engine::World& world, Q147Controller& quest) {
  constexpr float x = -2.5f, mouth = kLedgeY + 1.1f;
  AddSprite(world, "Pipe", {x, mouth + 1.2f},
            engine::Sprite::Rect({0.5f, 2.4f}, {.fill = engine::Color::Hex(0x9AA5B1)}), 2);
  AddSprite(world, "PipeMouth", {x, mouth},
            engine::Sprite::RoundedRect({0.9f, 0.3f}, 0.1f, {.fill = engine::Color::Hex(0x6D7A88)}),
            3);
  auto& suction =
      AddTrigger(world, "OngHut", Constants::TagQ147Absorb, {x, kLedgeY + 0.6f}, {0.7f, 1.0f});
  quest.OngHut = suction.Get<engine::Collider>();

  // The hit area is much wider than the stick, which makes it easier to tap, and it sits above the
  // squirrels' run.
  auto& lever =
      AddLever(world, "Lever", {-1.6f, kLedgeY + 1.3f}, 0xFF5A5F, "Untagged", {1.0f, 1.1f});
  lever.transform().SetEulerAngles({0, 0, 0});
  lever.Add<ClickComponent>().ClickEvent().AddListener(
      quest, [&quest, &lever] { quest.Btn_Can_Gat1(lever); });
}

engine::Entity& AddSquirrelTemplate(engine::World& world) {
  // Inactive, because it serves as the pool's pattern and must not run along the ledge itself.
  auto& squirrel = world.Create(engine::EntitySettings{.name = "Squirrel", .active = false});
  auto& picture = AddEmoji(world, "Picture", "🐿️", {0, 0.1f}, 0.6f, 6);
  picture.transform().SetParent(&squirrel.transform(), false);
  picture.Get<engine::SpriteRenderer>()->flipX = true;
  squirrel.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {0.5f, 0.5f}, .offset = {0, 0.1f}, .isTrigger = true});
  squirrel.Add<engine::Body>(engine::BodySettings{.type = engine::BodyType::Kinematic});
  engine::Clip run({.length = 0.3f, .loop = true});
  // The clips address the child by its name, \"Picture\", and leave the root alone, whose position
  // belongs to the body and to the lift tween.
  run.Position({{0, {0, 0.1f, 0}}, {0.15f, {0, 0.18f, 0}}, {0.3f, {0, 0.1f, 0}}}, "Picture");
  run.Scale({{0, {1, 1, 1}}, {0.3f, {1, 1, 1}}}, "Picture");  // a reused squirrel grows back
  // As long as the lift in Absorb, so the picture reaches its smallest size just as the squirrel
  // is despawned. Change both together.
  engine::Clip absorb({.length = 0.5f});
  absorb.Scale({{0, {1, 1, 1}}, {0.5f, {0.2f, 0.2f, 1}}}, "Picture");
  squirrel.Add<engine::Animator>().AddState("SquirrelRun", run).AddState("SquirrelAbsorb", absorb);
  squirrel.Add<Q147Squirrel>().GroundMask = kGroundMask;
  return squirrel;
}

// A row of grey spikes along a pit's floor.
engine::Sprite Spikes() {
  return engine::Sprite::Polygon({{-0.42f, -0.2f},
                                  {-0.3f, 0.2f},
                                  {-0.15f, -0.2f},
                                  {0, 0.2f},
                                  {0.15f, -0.2f},
                                  {0.3f, 0.2f},
                                  {0.42f, -0.2f}},
                                 {.fill = engine::Color::Hex(0xC7CCD6),
                                  .outline = engine::Color::Hex(0x6D6F80),
                                  .outlineWidth = 0.03f});
}

void AddRabbitTrack(engine::World& world, Q147Controller& quest) {
  auto& defaultGround =
      world.Create({.name = "GroundDefault", .position = {0, kTrackY - kLidDepth / 2, 0}});
  quest.GroundDefault = &defaultGround;
  AddSprite(world, "Earth", {0, kTrackY - 1.0f},
            engine::Sprite::Rect({7.6f, 1.6f}, {.fill = engine::Color::Hex(0xB98A5E)}), 0);
  float from = -3.8f;
  engine::Ref<engine::Entity>* grounds[] = {&quest.Ground1, &quest.Ground2, &quest.Ground3};
  // Lays one stretch of track up to each pit, then the pit with its spikes, death area and lid.
  // With pits 0.9 wide the track pieces run from -3.8 to -2.0, -1.1 to -0.4 and 0.5 to 1.2; the
  // piece after the loop goes from 2.1 to 3.8.
  for (int i = 0; i < 3; ++i) {
    const float left = kPitX[i] - kPitWidth / 2, right = kPitX[i] + kPitWidth / 2;
    AddGround(world, "Track", from, left, kTrackY, 0x8BC34A, 0.4f);
    AddSprite(world, "Pit", {kPitX[i], kTrackY - 0.8f},
              engine::Sprite::Rect({kPitWidth, 1.6f}, {.fill = engine::Color::Hex(0x5B4636)}), 0);
    AddSprite(world, "Spikes", {kPitX[i], kTrackY - kPitDrop + 0.2f}, Spikes(), 1);
    // Reaches from -3.4 up to -2.6, while the running rabbit's collider ends at -1.85. A rabbit
    // crossing on a raised lid thus never touches it, and one that falls meets it on the way down.
    AddTrigger(world, "BoxDie", Constants::TagQ147BoxDie, {kPitX[i], kTrackY - kPitDrop + 0.4f},
               {kPitWidth - 0.1f, 0.8f});
    auto& lid = AddGround(world, "Ground" + std::to_string(i + 1), left, right, kTrackY - kPitDrop,
                          kLeverColours[i], kLidDepth);
    // AddGround gives 1, the same as the spikes; 2 draws the lid in front of them as it rises.
    lid.Get<engine::SpriteRenderer>()->sortingOrder = 2;
    *grounds[i] = &lid;
    from = right;
  }
  AddGround(world, "Track", from, 3.8f, kTrackY, 0x8BC34A, 0.4f);
  AddEmoji(world, "House", "🏡", {2.9f, kTrackY + 0.6f}, 1.2f, 1);
  AddTrigger(world, "TheEnd", Constants::TagQ147TheEnd, {2.9f, kTrackY + 0.5f}, {0.5f, 1.0f});
}

void AddRabbit(engine::World& world) {
  auto& rabbit = world.Create({.name = "Q147Rabbit", .position = {-3.0f, kTrackY + 0.2f, 0}});
  auto& picture = AddEmoji(world, "Picture", "🐇", {0, 0.4f}, 0.9f, 6);
  picture.transform().SetParent(&rabbit.transform(), false);
  picture.Get<engine::SpriteRenderer>()->flipX = true;  // the picture faces left; home is right
  rabbit.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.0f, 1.0f}, .offset = {0, 0.45f}, .isTrigger = true});
  // Without gravity from the start, the waiting rabbit stays in place; OnFixedStep does not manage
  // its gravity until it has been tapped.
  rabbit.Add<engine::Body>(engine::BodySettings{.gravityScale = 0, .fixedRotation = true});
  engine::Clip run({.length = 0.4f, .loop = true});
  run.Position({{0, {0, 0.4f, 0}}, {0.2f, {0, 0.6f, 0}}, {0.4f, {0, 0.4f, 0}}}, "Picture");
  rabbit.Add<engine::Animator>().AddState("RabbitIdle", engine::Clip{}).AddState("RabbitRun", run);
  auto& q = rabbit.Add<Q147Rabbit>();
  q.GroundMask = kGroundMask;
  AddGroundShadow(picture, {.offset = {0, 0.05f}});
  rabbit.Add<ClickComponent>().ClickEvent().AddListener(q, [&q] { q.RabbitRun(); });
}

engine::Sprite ButtonSprite(uint32_t fill, uint32_t edge) {
  return engine::Sprite::Circle(0.5f, {.fill = engine::Color::Hex(fill),
                                       .outline = engine::Color::Hex(edge),
                                       .outlineWidth = 0.07f});
}

void AddButtons(engine::World& world, Q147Controller& quest) {
  quest.GreenButton = ButtonSprite(0x6CC551, 0x3F8A2C);
  quest.RedButton = ButtonSprite(0xFF5A5F, 0xB8383C);
  struct Choice {
    const char* name;
    float x, angle;
    engine::Ref<engine::SpriteRenderer>* field;
    void (Q147Controller::*press)();
  };
  // Listed in screen order from left to right. The angle here just turns the arrow and repeats the
  // one in the controller's button method, so the two have to be changed together.
  const Choice choices[] = {{"Button_B", -1.6f, 33.5f, &quest.Button_B, &Q147Controller::ButtonB},
                            {"Button_A", 0, 0, &quest.Button_A, &Q147Controller::ButtonA},
                            {"Button_C", 1.6f, -37, &quest.Button_C, &Q147Controller::ButtonC}};
  for (const Choice& c : choices) {
    auto& button = AddSprite(world, c.name, {c.x, -4.1f}, quest.RedButton, 4);
    auto& arrow = AddSprite(world, "Arrow", {0, 0},
                            engine::Sprite::Polygon({{-0.28f, -0.07f},
                                                     {0.08f, -0.07f},
                                                     {0.08f, -0.2f},
                                                     {0.3f, 0},
                                                     {0.08f, 0.2f},
                                                     {0.08f, 0.07f},
                                                     {-0.28f, 0.07f}},
                                                    {.fill = engine::Color::Hex(0xFFFDF7)}),
                            5, &button.transform());
    arrow.transform().SetEulerAngles({0, 0, c.angle});
    button.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = 0.55f});
    *c.field = button.Get<engine::SpriteRenderer>();
    // Copied so the listener holds its own value: the choices array is gone by the time a button
    // is tapped.
    const auto press = c.press;
    button.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                          [&quest, press] { (quest.*press)(); });
  }
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  // Created first, because the functions below write their entities into its fields or bind taps
  // to it.
  auto& quest = world.Create("Q147Controller").Add<Q147Controller>();
  AddSquirrelPaths(world, quest);
  AddPipe(world, quest);
  AddRabbitTrack(world, quest);
  AddRabbit(world);
  AddButtons(world, quest);
  quest.Squirrel = &AddSquirrelTemplate(world);
  // 0.3 above the ledge, so a new squirrel's ray finds ground at once and it starts to run.
  quest.PossSpawnSquirrel =
      &world.Create({.name = "PossSpawnSquirrel", .position = {-3.4f, kLedgeY + 0.3f, 0}});
}

// Constructed during the program's static initialisation, which registers Build under this scene
// name.
const engine::RegisterScene kScene("scenes/Quest 147", Build);

}  // namespace
}  // namespace game
