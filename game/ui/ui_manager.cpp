/*
 * Runs the UI root that persists between scenes: it spawns and caches popups, routes Escape,
 * passes on typed answers, shows notices and fits the scene camera. One instance registers itself
 * in gInstance, and a later one destroys itself. UI and scene may use different cameras, so
 * positions handed to the scene go through ToSceneSpace. The end-bottom marker is kept at the
 * bottom of the play area each frame, with the work skipped while nothing it depends on has
 * changed.
 */
#include "game/ui/ui_manager.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/anim/tween.hpp"
#include "engine/core/log.hpp"
#include "engine/core/templates.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/game_events.hpp"
#include "game/core/screen_fitting.hpp"
#include "game/localization/localize.hpp"
#include "game/localization/on_language_changed.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
engine::Ref<UiManager> gInstance;
}

UiManager* UiManager::Instance() { return gInstance.Get(); }

std::string UiManager::PopupName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // If demangling fails, the raw type name is used, so a name always comes back.
  std::string name = status == 0 && demangled ? demangled : type.name();
  // __cxa_demangle allocates with malloc, so the buffer is released with free, which also accepts
  // null.
  std::free(demangled);
  size_t colon = name.rfind("::");
  // Drops the namespaces: "game::StorePopup" becomes "StorePopup". Popup templates must be
  // registered under this short form.
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void UiManager::OnCreate() {
  // A second UI root removes itself and returns before isInstance_ is set, so its OnEnable and
  // OnDestroy leave the real instance's state alone.
  if (gInstance && gInstance.Get() != this) {
    world().Destroy(entity());
    return;
  }
  gInstance = this;
  isInstance_ = true;
  entity().KeepAlive();
  if (endBottom) endBottom->KeepAlive();
  // A loaded scene can bring its own camera, which then needs fitting again. The id is kept so
  // that OnDestroy can unregister the callback, which captures this.
  sceneLoadedId_ = world().scenes().OnLoaded([this](const engine::Scene&) { FitCamera(); });
}

void UiManager::OnEnable() {
  // The setup below runs once; disabling and enabling the UI again does not repeat it.
  if (!isInstance_ || !firstEnable_) return;
  firstEnable_ = false;
  FitCamera();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAll();
}

void UiManager::OnDestroy() {
  if (!isInstance_) return;
  world().scenes().RemoveOnLoaded(sceneLoadedId_);
  // The marker was kept alive separately in OnCreate, so it is destroyed explicitly here.
  if (engine::Entity* marker = endBottom.Get()) world().Destroy(*marker);
  // This object is already being destroyed, hence GetEvenIfDying for the comparison rather than
  // Get.
  if (gInstance.GetEvenIfDying() == this) gInstance.Reset();
}

void UiManager::OnUpdate() {
  engine::Input* input = world().Find<engine::Input>();
  if (!input || !input->KeyUp(engine::Key::Escape)) return;
  // The topmost popup decides what Escape does; the quit dialog opens only when no popup is
  // current.
  if (GamePopup* top = GamePopup::CurrentPopup())
    top->OnEscapeKeyClicked();
  else
    ShowPopup<QuitGamePopup>({}, nullptr, true, true);
}

void UiManager::OnLateUpdate() { PlaceEndBottom(); }

GamePopup* UiManager::FindOrCreatePopup(const std::string& name) {
  auto it = gamePopups_.find(name);
  // A cached reference is empty once its popup has been destroyed; the code then falls through,
  // spawns a new one and overwrites the entry.
  if (it != gamePopups_.end() && it->second) return it->second.Get();
  engine::Entity* spawned = engine::Templates::Spawn(world(), "Popups/" + name, GamePopupParent());
  if (!spawned) return nullptr;
  GamePopup* popup = spawned->Get<GamePopup>();
  // A template without a GamePopup is unusable here, so the spawned entity is removed again
  // instead of being left in the scene. Callers get null, as they do for a failed spawn.
  if (!popup) {
    engine::Log::Error("UiManager: template Popups/" + name + " has no popup component");
    world().Destroy(*spawned);
    return nullptr;
  }
  spawned->SetActive(false);  // shown, with its opening, by Show
  gamePopups_[name] = popup;
  return popup;
}

void UiManager::HideAllPopup() {
  GamePopup::ClearAllPopup();
  if (engine::Entity* box = inputAnswer.Get()) box->SetActive(false);
  if (engine::ui::InputField* field = inputField.Get()) field->SetText("");
  // Dropping the receiver makes Click_ButtonSubmit do nothing until ShowInputAnswer sets a new
  // one.
  buttonSubmitCallback_ = nullptr;
}

void UiManager::ShowInputAnswer(std::function<void(const std::string&)> submitCallback) {
  if (engine::Entity* box = inputAnswer.Get()) box->SetActive(true);
  buttonSubmitCallback_ = std::move(submitCallback);
}

void UiManager::Click_ButtonSubmit() {
  engine::ui::InputField* field = inputField.Get();
  if (!field || !buttonSubmitCallback_) return;
  auto receiver = buttonSubmitCallback_;  // the receiver may replace itself
  receiver(field->text());
}

engine::ui::InputField* UiManager::inputFieldAnswer() const { return inputField.Get(); }

void UiManager::UpdateLevelText(const std::string& levelTitle, const std::string& question) {
  if (engine::ui::Text* t = levelText.Get()) t->text = levelTitle;
  if (engine::ui::Text* t = questionText.Get()) t->text = question;
}

namespace {
// The band or pill goes with its text: a copy drawn in the scene would otherwise sit under it.
void ShowWithBand(engine::ui::Text* t, bool isShow) {
  if (!t) return;
  // The direct parent is taken to be the band, so placing another entity between them would change
  // what gets hidden. A text without a parent is switched alone.
  engine::Transform* band = t->transform().parent();
  (band ? band->entity() : t->entity()).SetActive(isShow);
  t->entity().SetActive(isShow);
}
}  // namespace

void UiManager::ShowLevelText(bool isShow) { ShowWithBand(levelText.Get(), isShow); }

void UiManager::ShowQuestionText(bool isShow) { ShowWithBand(questionText.Get(), isShow); }

engine::Camera* UiManager::SceneCamera() const {
  // The main camera is preferred, unless it sits under a Canvas and so belongs to the UI.
  // Otherwise the first camera outside any canvas is used, and null is returned if there is none.
  engine::Camera* main = engine::Camera::Main(world());
  if (main && !main->entity().GetInParent<engine::ui::Canvas>()) return main;
  for (engine::Camera* cam : world().FindAll<engine::Camera>())
    if (!cam->entity().GetInParent<engine::ui::Canvas>()) return cam;
  return nullptr;
}

engine::Vec3 UiManager::ToSceneSpace(engine::Vec3 uiWorld) const {
  engine::ui::Canvas* canvas = rootCanvas.Get();
  return ToSceneSpace(uiWorld, canvas ? canvas->camera() : nullptr, SceneCamera());
}

engine::Vec3 UiManager::ToSceneSpace(engine::Vec3 uiWorld, const engine::Camera* uiCam,
                                     const engine::Camera* sceneCam) {
  // Without both cameras there is nothing to convert between, so x and y pass through unchanged.
  // The result has z = 0 in either case.
  if (!uiCam || !sceneCam) return {uiWorld.x, uiWorld.y, 0};
  // The shared step is the screen: the UI camera gives the point's screen position, and the scene
  // camera finds the world point shown there.
  engine::Vec2 world = sceneCam->ScreenToWorld(uiCam->WorldToScreen(uiWorld));
  return {world.x, world.y, 0};
}

engine::Vec3 UiManager::LevelTextPosition() {
  // The canvas is refreshed first so that the centre is measured on the current layout. A missing
  // text or Rect yields the zero vector.
  if (auto* canvas = rootCanvas.Get()) canvas->Refresh();
  engine::ui::Text* t = levelText.Get();
  engine::ui::Rect* r = t ? t->entity().Get<engine::ui::Rect>() : nullptr;
  return r ? ToSceneSpace(r->WorldCenter()) : engine::Vec3{};
}

engine::Vec3 UiManager::QuestionTextPosition() {
  if (auto* canvas = rootCanvas.Get()) canvas->Refresh();
  engine::ui::Text* t = questionText.Get();
  engine::ui::Rect* r = t ? t->entity().Get<engine::ui::Rect>() : nullptr;
  return r ? ToSceneSpace(r->WorldCenter()) : engine::Vec3{};
}

UiManager::EndBottomInputs UiManager::EndBottomInputsNow(const engine::ui::Rect& area,
                                                         const engine::Camera* uiCam,
                                                         const engine::Camera* sceneCam) const {
  // Collects the values that affect the marker but are not part of a transform, such as view size,
  // viewport and screen size. Transforms are tracked separately by the placement memos. Fields of
  // a missing camera keep their defaults.
  EndBottomInputs in{.area = &area, .areaBox = area.local(), .uiCam = uiCam, .sceneCam = sceneCam};
  if (uiCam) in.uiHalfHeight = uiCam->halfHeight, in.uiViewport = uiCam->viewport;
  if (sceneCam) in.sceneHalfHeight = sceneCam->halfHeight, in.sceneViewport = sceneCam->viewport;
  if (uiCam || sceneCam) in.screen = (uiCam ? uiCam : sceneCam)->screenSize();
  return in;
}

// Run every frame: the marker follows the play area, the cameras and the screen, and is put back
// if something else moved it.
void UiManager::PlaceEndBottom() {
  engine::Entity* marker = endBottom.Get();
  engine::ui::Rect* area = playArea.Get();
  if (!marker || !area) return;
  engine::ui::Canvas* canvas = rootCanvas.Get();
  engine::Camera* uiCam = canvas ? canvas->camera() : nullptr;
  engine::Camera* sceneCam = SceneCamera();
  EndBottomInputs in = EndBottomInputsNow(*area, uiCam, sceneCam);
  // A missing camera counts as unchanged here; gaining or losing one shows up in the camera
  // pointers held in the inputs.
  auto same = [](const engine::PlacementMemo& memo, const engine::Camera* cam) {
    return !cam || memo.Same(cam->transform());
  };
  if (in == endBottomInputs_ && areaPlacement_.Same(area->transform()) &&
      markerPlacement_.Same(marker->transform()) && same(uiCamPlacement_, uiCam) &&
      same(sceneCamPlacement_, sceneCam))
    return;
  engine::ui::Box box = area->WorldBox();
  // The target is the middle of the box's bottom edge: a box from (-3, -1) to (3, 5) gives (0, -1)
  // before conversion to scene space.
  marker->transform().SetPosition(ToSceneSpace({box.center().x, box.min.y, 0}, uiCam, sceneCam));
  endBottomInputs_ = in;
  areaPlacement_.Remember(area->transform());
  // Remembered after the move. Storing the earlier placement would make the marker's own move look
  // like an outside change on the next frame.
  markerPlacement_.Remember(marker->transform());
  if (uiCam) uiCamPlacement_.Remember(uiCam->transform());
  if (sceneCam) sceneCamPlacement_.Remember(sceneCam->transform());
}

engine::Transform* UiManager::EndBottom() {
  engine::Entity* marker = endBottom.Get();
  if (!marker) return nullptr;
  // Brings the marker up to date now, so a caller does not get the position from the last late
  // update.
  PlaceEndBottom();
  return &marker->transform();
}

engine::Transform* UiManager::GamePopupParent() {
  engine::ui::Rect* parent = gamePopupParent.Get();
  return parent ? &parent->transform() : nullptr;
}

void UiManager::UpdateNewFont() {
  if (engine::ui::Text* t = levelText.Get()) ApplyLanguageFont(*t, false);
  if (engine::ui::Text* t = questionText.Get()) ApplyLanguageFont(*t, true);
  if (engine::ui::InputField* field = inputField.Get()) {
    field->SetFont(Localize::GetFont());
    field->SetPlaceholder(Localize::GetString(StringKey::Input_here));
  }
  // The help table holds finished strings rather than keys, so it has to be sent again with each
  // language update.
  SendControlsHelp();
}

// The desktop's controls table (F1) in the player's language.
void UiManager::SendControlsHelp() {
  engine::Platform* platform = world().platform();
  if (!platform) return;
  auto say = [](StringKey key) { return Localize::GetString(key); };
  engine::ControlsHelp help{.title = say(StringKey::Controls_Title),
                            .phoneHeader = say(StringKey::Controls_Phone),
                            .desktopHeader = say(StringKey::Controls_Desktop),
                            .footer = say(StringKey::Controls_Footer)};
  using K = StringKey;
  const std::pair<K, K> rows[] = {
      {K::Controls_First_Finger, K::Controls_First_Finger_Here},
      {K::Controls_Second_Finger, K::Controls_Second_Finger_Here},
      {K::Controls_Pinch, K::Controls_Pinch_Here},
      {K::Controls_Tilt, K::Controls_Tilt_Here},
      {K::Controls_Shake, K::Controls_Shake_Here},
      {K::Controls_Turn, K::Controls_Turn_Here},
      {K::Controls_Back, K::Controls_Back_Here},
      {K::Controls_Panel, K::Controls_Panel_Here},
  };
  for (auto [phone, here] : rows) help.rows.emplace_back(say(phone), say(here));
  const LanguageData* language = Localize::CurrentLanguageData();
  // Set only for Japanese and Korean; with no current language data it stays false.
  help.cjk = language && (language->languageType == LanguageType::Japanese ||
                          language->languageType == LanguageType::Korean);
  platform->SetControlsHelp(help);
}

void UiManager::ShowNotice(const std::string& text) {
  // Emitted before the widgets are checked, so listeners hear of the notice even if there is no
  // box to show it.
  GameEvents::Emit("notice", {{"text", text}});
  engine::Entity* box = notice.Get();
  engine::ui::Text* label = noticeText.Get();
  if (!box || !label) return;
  ApplyLanguageFont(*label, true);
  label->text = text;
  // Full alphas are recorded once, before any fade. A notice that interrupts another would
  // otherwise record partly faded values.
  if (noticeAlphas_.empty())
    for (engine::ui::Graphic* g : box->GetAllInChildren<engine::ui::Graphic>(true))
      noticeAlphas_.emplace_back(g, g->color.a);
  box->SetActive(true);
  box->transform().SetAsLastSibling();
  // The previous notice's tween would otherwise go on changing the alphas and hide the box while
  // the new text is showing.
  noticeTween_.Kill();
  auto fade = [this](float t) {
    constexpr float kFade = 0.2f, kEnd = float(kNoticeSeconds);
    // Distance to the nearer end of the notice, divided by the fade time: 0.1 s after the start
    // gives 0.5, 0.05 s before the end gives 0.25, and the clamp holds 1 in between, provided the
    // notice lasts longer than both fades.
    float k = std::clamp(std::min(t, kEnd - t) / kFade, 0.0f, 1.0f);
    for (auto& [graphic, alpha] : noticeAlphas_)
      if (engine::ui::Graphic* g = graphic.Get()) g->color.a = alpha * k;
  };
  fade(0);
  noticeTween_ = engine::Tween::Value(world(), 0, float(kNoticeSeconds), kNoticeSeconds, fade)
                     .Unscaled()
                     .Owner(*this)
                     .OnComplete([this] {
                       if (engine::Entity* e = notice.Get()) e->SetActive(false);
                     });
}

void UiManager::ShowSuperImage(engine::ui::Rect*, std::array<float, 4>) {}

void UiManager::FitCamera() {
  engine::Camera* cam = SceneCamera();
  // With no scene camera yet, nothing is fitted; the next scene load tries again.
  if (!cam) return;
  cam->halfHeight = FittedCameraSize(cam->aspect(), defaultCameraSize, uiCanvasResolution);
}

}  // namespace game
