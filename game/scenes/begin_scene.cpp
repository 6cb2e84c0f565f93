// The begin scene: the persistent objects of the game. The controller comes first, so that the
// save record and the localizer exist before any label or sound applies itself.
#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/constants.hpp"
#include "game/core/game_controller.hpp"
#include "game/ui/ui_root.hpp"

namespace game {
namespace {
using engine::Clip;
using engine::Vec3;

// Creates the label inactive and without text; BuildBegin hands the returned mesh to
// GameController.
engine::TextMesh& AddWorldText(engine::World& w, engine::Transform& parent, const char* name,
                               std::string_view tag, float size, float wrap) {
  auto& e = w.Create({.name = name, .parent = &parent, .tag = std::string(tag), .active = false});
  return e.Add<engine::TextMesh>(engine::TextMeshSettings{
      .size = size, .color = engine::Color::Hex(0x2B2D42), .wrapWidth = wrap, .sortingOrder = 400});
}

// The marker: a tick that pops in for a right answer, a cross that shakes and fades for a wrong
// one.
engine::Animator& AddMarker(engine::World& w, engine::Transform& parent) {
  // The parent stays active because it carries the Animator; only its two children are switched on
  // and off.
  auto& marker = w.Create({.name = "TrueFalse", .parent = &parent});
  // The clips below address these children by the names "Right" and "Wrong", so a renamed child
  // would no longer be animated.
  for (auto [name, emoji] : {std::pair{"Right", "✅"}, std::pair{"Wrong", "❌"}}) {
    auto& e = w.Create({.name = name, .parent = &marker.transform(), .active = false});
    e.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
        .sprite = engine::Sprite::Emoji(emoji, 1.6f), .sortingOrder = 500});
  }
  // Hides both signs, so entering this state clears whatever the last answer left showing.
  Clip idle;
  idle.Active({{0, false}}, "Right").Active({{0, false}}, "Wrong");
  Clip success({.length = 0.4f});
  // Each clip sets the active flag of both children, so a tick replaces a cross that is still on
  // screen and the other way round. The tick settles at normal size at 0.32 s and has no key that
  // hides it, so it stays until another state does.
  success.Active({{0, true}}, "Right")
      .Active({{0, false}}, "Wrong")
      .Alpha({{0, 1}}, "Right")
      .Scale({{0, {0.2f, 0.2f, 1}}, {0.18f, {1.25f, 1.25f, 1}}, {0.32f, {1, 1, 1}}}, "Right");
  Clip failed({.length = 1.0f});
  // The cross reaches full size at 0.25 s, swings until 0.57 s, fades from 0.65 s and is switched
  // off at 0.95 s, just before the clip ends. The alpha key at 0 restores full opacity after an
  // earlier fade; without it a second wrong answer could show nothing.
  failed.Active({{0, false}}, "Right")
      .Active({{0, true}, {0.95f, false}}, "Wrong")
      .Scale({{0, {0.3f, 0.3f, 1}}, {0.15f, {1.15f, 1.15f, 1}}, {0.25f, {1, 1, 1}}}, "Wrong")
      .Rotation(
          {{0.25f, {}}, {0.33f, {0, 0, 14}}, {0.41f, {0, 0, -14}}, {0.49f, {0, 0, 8}}, {0.57f, {}}},
          "Wrong")
      .Alpha({{0, 1}, {0.65f, 1}, {0.95f, 0}}, "Wrong");
  auto& animator = marker.Add<engine::Animator>();
  // The state names come from Constants, so code that plays them has to use the same constants.
  animator.AddState(std::string(Constants::Idle_Animation), idle)
      .AddState(std::string(Constants::Success_Animation), success)
      .AddState(std::string(Constants::Failed_Animation), failed);
  return animator;
}

void BuildBegin(engine::World& w) {
  auto& root = w.Create("GameController");
  auto& gc = root.Add<GameController>();
  // Both labels and the marker are children of the controller's entity and so follow its
  // transform.
  gc.levelText = &AddWorldText(w, root.transform(), "LevelText", Constants::TagLbLevel, 44, 0);
  gc.questionText =
      &AddWorldText(w, root.transform(), "QuestionText", Constants::TagQuestion, 40, 6.4f);
  gc.trueFalseAnimator = &AddMarker(w, root.transform());
  BuildSoundManager(w);
  BuildAdsController(w);
  BuildUiRoot(w);
}

engine::RegisterScene kBegin("scenes/Begin", BuildBegin);
}  // namespace
}  // namespace game
