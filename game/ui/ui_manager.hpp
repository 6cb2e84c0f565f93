#pragma once
// The root of the screen-space interface, kept for the whole process: the UI level title and
// question, the typed-answer box, the parent of every popup, the back key and the fitting of
// each loaded scene's main camera to the screen. Popups are opened by type, each created once
// from its template "Popups/<Type>" and reused afterwards. Main thread only.
#include <any>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/input_field.hpp"  // the answer box is held by a Ref, which needs the type
#include "engine/ui/rect.hpp"
#include "game/ui/game_popup.hpp"

namespace engine {
class Camera;
class Entity;
class Transform;
struct Scene;
namespace ui {
class Canvas;
class Graphic;
class Rect;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct UiManagerSettings {
  float defaultCameraSize = 6.4f;
  engine::Vec2 uiCanvasResolution{720, 1280};
};

class UiManager : public engine::Component {
 public:
  explicit UiManager(UiManagerSettings s = {})
      : defaultCameraSize(s.defaultCameraSize), uiCanvasResolution(s.uiCanvasResolution) {}

  // The UI root, or null before it is built.
  static UiManager* Instance();

  // Widgets of the root, set by the code that builds it.
  engine::Ref<engine::ui::Canvas> rootCanvas;
  engine::Ref<engine::ui::Rect> gamePopupParent;
  engine::Ref<engine::Entity> inputAnswer;
  engine::Ref<engine::ui::InputField> inputField;
  engine::Ref<engine::ui::Text> levelText, questionText;
  // The bottom edge of the play area on the canvas, and its marker in scene space.
  engine::Ref<engine::ui::Rect> playArea;
  engine::Ref<engine::Entity> endBottom;
  // The short notice above the button bar and its text.
  engine::Ref<engine::Entity> notice;
  engine::Ref<engine::ui::Text> noticeText;
  float defaultCameraSize;
  engine::Vec2 uiCanvasResolution;

  // Opens the popup of type T with `data` above the others (see GamePopup::Show). Null, logged,
  // when T has no template.
  template <class T>
  T* ShowPopup(std::any data, std::function<void()> closeCallback, bool isHideLastPopup,
               bool isShowSuperImage) {
    T* popup = dynamic_cast<T*>(FindOrCreatePopup(PopupName(typeid(T))));
    if (popup)
      popup->Show(popup, isHideLastPopup, std::move(data), std::move(closeCallback),
                  isShowSuperImage);
    return popup;
  }
  // Creates the popup of type T when needed and leaves it hidden.
  template <class T>
  T* LoadPopup() {
    T* popup = dynamic_cast<T*>(FindOrCreatePopup(PopupName(typeid(T))));
    if (popup) popup->entity().SetActive(false);
    return popup;
  }
  // The bare class name of a popup type ("HintPopup").
  static std::string PopupName(const std::type_info& type);

  // Closes every popup without callbacks, hides the answer box, empties its field and forgets
  // its receiver.
  void HideAllPopup();
  // Shows the answer box; each submit passes the field's text, unchanged, to `submitCallback`.
  void ShowInputAnswer(std::function<void(const std::string&)> submitCallback);
  void Click_ButtonSubmit();
  engine::ui::InputField* inputFieldAnswer() const;

  void UpdateLevelText(const std::string& levelTitle, const std::string& question);
  // Show or hide the title with its pill and the question with its band (hidden while the text
  // is drawn in the scene).
  void ShowLevelText(bool isShow);
  void ShowQuestionText(bool isShow);
  // World positions, in the space of the scene's main camera, of the two UI texts' centres.
  engine::Vec3 LevelTextPosition();
  engine::Vec3 QuestionTextPosition();
  // The bottom edge of the play area in the space of the scene's main camera.
  engine::Transform* EndBottom();
  engine::Transform* GamePopupParent();
  // The current language's font on both texts and the answer box, its line spacing on the
  // question, and the answer box's placeholder in that language.
  void UpdateNewFont();
  // Shows `text` above the button bar, over any popup, for kNoticeSeconds of real time (it goes
  // on while the game clock is stopped); a new notice replaces the one shown. Reported as a
  // "notice" event.
  void ShowNotice(const std::string& text);
  static constexpr double kNoticeSeconds = 2.5;

  // Overlay hooks; they have no effect.
  void ShowSuperImage(engine::ui::Rect* rect, std::array<float, 4> margin);
  void HideSuperImage() {}

  // Fits the main camera of the current scene to the screen (done after every scene load).
  void FitCamera();

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  GamePopup* FindOrCreatePopup(const std::string& name);
  engine::Camera* SceneCamera() const;
  engine::Vec3 ToSceneSpace(engine::Vec3 uiWorld) const;
  static engine::Vec3 ToSceneSpace(engine::Vec3 uiWorld, const engine::Camera* uiCam,
                                   const engine::Camera* sceneCam);
  void PlaceEndBottom();
  void SendControlsHelp();

  // What the end-bottom marker's place was worked out from: while none of it changes, neither
  // does the place.
  struct EndBottomInputs {
    const engine::ui::Rect* area = nullptr;
    engine::ui::Box areaBox{};
    const engine::Camera* uiCam = nullptr;
    const engine::Camera* sceneCam = nullptr;
    float uiHalfHeight = 0, sceneHalfHeight = 0;
    engine::Viewport uiViewport{}, sceneViewport{};
    engine::Vec2 screen{};
    bool operator==(const EndBottomInputs&) const = default;
  };
  EndBottomInputs EndBottomInputsNow(const engine::ui::Rect& area, const engine::Camera* uiCam,
                                     const engine::Camera* sceneCam) const;
  EndBottomInputs endBottomInputs_;
  engine::PlacementMemo areaPlacement_, markerPlacement_, uiCamPlacement_, sceneCamPlacement_;

  std::map<std::string, engine::Ref<GamePopup>> gamePopups_;
  std::vector<std::pair<engine::Ref<engine::ui::Graphic>, float>> noticeAlphas_;
  engine::TweenHandle noticeTween_;
  std::function<void(const std::string&)> buttonSubmitCallback_;
  int sceneLoadedId_ = 0;
  bool isInstance_ = false;
  bool firstEnable_ = true;
};

}  // namespace game
