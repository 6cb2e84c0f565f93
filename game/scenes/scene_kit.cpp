/*
 * Makes the objects that scenes share and animates a scene's start. The camera made here carries a
 * component whose creation calls PopInScene, so a builder that adds this camera needs no call of
 * its own. PopInScene goes through the world's root objects, keeps those that PopsIn accepts, and
 * gives each a delayed pop from the highest to the lowest. The remaining functions are small
 * builders and effects that quests call directly on their own objects.
 */
#include "game/scenes/scene_kit.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/core/game_controller.hpp"
#include "game/ui/theme.hpp"

namespace game {
namespace {

constexpr double kPopInSeconds = 0.22;
constexpr double kPopInStagger = 0.15;  // from the first object's start to the last one's
constexpr int kBackdropOrder = -100;    // drawables at or under it are backdrops
// World units. Reaching either limit is enough to count as scenery: a strip 7 wide and 1 high does
// not pop in.
constexpr engine::Vec2 kFullScreen{6.5f, 9.0f};

// On the main camera: pops the scene in once its builder is done.
class ScenePopIn : public engine::Component {
 public:
  void OnCreate() override { PopInScene(world()); }
};

// Judges a root object together with its children: a single drawable at backdrop order keeps the
// whole tree from popping in, and a tree that draws nothing is left out too.
bool PopsIn(engine::Entity& e) {
  if (e.keptAlive() || !e.ActiveInTree() || e.Get<engine::Camera>()) return false;
  auto drawables = e.GetAllInChildren<engine::Drawable>();
  if (drawables.empty()) return false;
  for (engine::Drawable* d : drawables)
    if (d->sortingOrder <= kBackdropOrder) return false;
  // The drawn size is multiplied by the object's world scale before the comparison. The absolute
  // value matters for mirrored objects: 4 wide at scale -2 counts as 8 and is left out, where a
  // plain -8 would pass as small.
  engine::Vec2 size = engine::DrawnBounds(e).size;
  engine::Vec3 scale = e.transform().lossyScale();
  return std::abs(size.x * scale.x) < kFullScreen.x && std::abs(size.y * scale.y) < kFullScreen.y;
}

}  // namespace

engine::Entity& AddSceneCamera(engine::World& world, BackdropColors colors) {
  auto& cam = world.Create({.name = "Main Camera", .position = {0, 0, -10}, .tag = "MainCamera"});
  // The camera clears to the gradient's lower colour, so both follow the same `colors`.
  cam.Add<engine::Camera>(engine::CameraSettings{.halfHeight = 6.4f, .background = colors.bottom});
  cam.Add<ScenePopIn>();
  AddBackdrop(world, colors);
  return cam;
}

engine::Entity& AddBackdrop(engine::World& world, BackdropColors colors) {
  auto& bg = world.Create({.name = "Background", .position = {0, 0, 5}});
  bg.Add<engine::Backdrop>(engine::BackdropSettings{.top = colors.top, .bottom = colors.bottom});
  return bg;
}

engine::Animator& AddGulp(engine::Entity& eater, const std::string& state) {
  engine::Clip gulp({.length = 0.5f});
  // Width and height move against each other, so it looks like a squash and not like growth: 1.25
  // x 0.8 keeps the area at 1, and 0.9 x 1.15 makes it about 1.04. The last key sits at the clip's
  // length; move both together.
  gulp.Scale(
      {{0, {1, 1, 1}}, {0.15f, {1.25f, 0.8f, 1}}, {0.3f, {0.9f, 1.15f, 1}}, {0.5f, {1, 1, 1}}});
  auto& animator = eater.Add<engine::Animator>();
  animator.AddState("Idle", engine::Clip{}).AddState(state, std::move(gulp));
  return animator;
}

engine::Entity& AddSprite(engine::World& world, const std::string& name, engine::Vec2 at,
                          engine::Sprite sprite, int order, engine::Transform* parent) {
  auto& e = world.Create({.name = name, .parent = parent, .position = engine::Vec3(at)});
  e.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = std::move(sprite), .sortingOrder = order});
  return e;
}

engine::Entity& AddEmoji(engine::World& world, const std::string& name, const std::string& emoji,
                         engine::Vec2 position, float height, int sortingOrder) {
  auto& e = world.Create({.name = name, .position = engine::Vec3(position)});
  e.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Emoji(emoji, height), .sortingOrder = sortingOrder});
  return e;
}

// Walks ten corners in steps of 36 degrees, counterclockwise from straight up, with even ones on
// the outer radius and odd ones at 0.45 of it. For radius 0.5 the first is (0, 0.5) and the second
// lies 0.225 from the centre at 126 degrees, about (-0.13, 0.18).
std::vector<engine::Vec2> StarPoints(float radius) {
  std::vector<engine::Vec2> points;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 == 0 ? radius : radius * 0.45f;
    float angle =
        std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
    points.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return points;
}

engine::Entity& AddQuestionCard(engine::World& world) {
  auto& card = world.Create("QuestionCard");
  card.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::RoundedRect(
          {6.84f, 2.06f}, 0.32f,
          {.fill = theme::kBand, .outline = theme::kBandEdge, .outlineWidth = 0.05f}),
      .sortingOrder = 300});
  return card;
}

// The question is looked up before anything changes, so a null return leaves the interface and the
// card as they were.
engine::Entity* ShowQuestionInScene(engine::Entity* card) {
  GameController* gc = GameController::Instance();
  engine::Entity* question = gc ? gc->QuestionTextObject() : nullptr;
  if (!question) return nullptr;
  gc->ShowQuestionTextInGameController(true);
  if (card) card->transform().SetPosition(question->transform().position());
  return question;
}

engine::GroundShadow& AddGroundShadow(engine::Entity& thing, engine::GroundShadowSettings s) {
  return thing.Add<engine::GroundShadow>(s);
}

engine::IdleMotion& AddIdleMotion(engine::Entity& thing, engine::IdleMotionSettings s) {
  return thing.Add<engine::IdleMotion>(s);
}

void PopInScene(engine::World& world) {
  std::vector<engine::Entity*> things;
  for (engine::Entity* e : world.Roots())
    if (!e->destroying() && PopsIn(*e)) things.push_back(e);
  // Higher objects come first; the stable sort keeps objects of equal height in the order of the
  // world's roots.
  std::stable_sort(things.begin(), things.end(), [](engine::Entity* a, engine::Entity* b) {
    return a->transform().position().y > b->transform().position().y;
  });
  // Spreads a fixed total delay over the objects, however many there are. Four objects start at 0,
  // 0.05, 0.10 and 0.15 s, and the last is done at 0.15 + 0.22 = 0.37 s. With one object or none
  // the step is 0, which avoids a division by zero and the wrap of the unsigned size() - 1.
  double step = things.size() > 1 ? kPopInStagger / static_cast<double>(things.size() - 1) : 0;
  for (size_t i = 0; i < things.size(); ++i)
    things[i]->Add<engine::PopIn>(
        engine::PopInSettings{.delay = step * static_cast<double>(i), .duration = kPopInSeconds});
}

void ShakeWrong(engine::Entity& thing) {
  engine::Jolt::Play(thing, {.kind = engine::JoltKind::Shake});
}

void BounceRight(engine::Entity& thing) {
  engine::Jolt::Play(thing, {.kind = engine::JoltKind::Bounce});
}

}  // namespace game
