#pragma once
// The one persistent object that knows which level is being played: it starts the game, maps a
// level to its scene, keeps the title and question in the current language, shows the right or
// wrong marker for the quests and runs the victory sequence. Quests answer the player only
// through ShowTrueFalse, ShowVictory and MarkIsVictory, and ignore input while IsWinGame().
#include <any>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Animator;
class TextMesh;
class Entity;
}  // namespace engine

namespace game {

class GameController : public engine::Component {
 public:
  static constexpr int kMapCount = 140;

  // The controller, or null before the begin scene has made it.
  static GameController* Instance();
  static bool IsWinGame() { return isWinGame_; }
  // From ShowVictory until the victory (or rating) popup opens: the level is solved and the next
  // one not loaded yet, so the bar and the map leave the level alone.
  static bool IsVictoryPending();
  // True from ShowVictory until the next PlayLevel: the level counts as solved.
  static bool IsVictoryDeclared() { return isVictoryDeclared_; }
  static int QuestIndex() { return questIndex_; }

  // Set by the begin scene when it builds the controller.
  engine::Ref<engine::TextMesh> levelText;
  engine::Ref<engine::TextMesh> questionText;
  engine::Ref<engine::Animator> trueFalseAnimator;

  int currentLevelPlay() const { return currentLevelPlay_; }
  int lastLevelPlay() const { return lastLevelPlay_; }
  engine::Entity* LevelTextObject() const;
  engine::Entity* QuestionTextObject() const;

  void PlayLevel(int level);
  void RestartLevel();
  void SkipCurrentLevel();
  void ShowHint();
  void ShowTrueFalse(bool isTrue, engine::Vec3 position);
  void MarkIsVictory();
  void ShowVictory(float timeDelay);
  void ShowLevelTextInGameController(bool isShow);
  void ShowQuestionTextInGameController(bool isShow);

  // Rating milestones: levels 10, 25, 40, ... 130.
  static bool IsRatingLevel(int level);

  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetLevelAndQuestionText();
  // Puts the title and question waiting in bandText_ into the UI band.
  void ShowBandText();
  void OnLanguageChanged();
  void ApplyFonts();
  engine::Routine Victory(float timeDelay, int solvedLevel);
  void OpenVictoryPopup();

  static inline bool isWinGame_ = false;
  static inline bool isVictoryDeclared_ = false;
  static inline int questIndex_ = 0;
  int currentLevelPlay_ = 1;
  int lastLevelPlay_ = 0;
  bool victoryPending_ = false;
  bool firstEnable_ = true;
  // Where this level's right marker was shown, for the celebration.
  std::optional<engine::Vec3> rightMarkerAt_;
  bool isInstance_ = false;
  // Title and question for the UI band, held while the scene they belong to is loading.
  std::optional<std::pair<std::string, std::string>> bandText_;
  int sceneLoadedId_ = 0;
};

}  // namespace game
