#pragma once
// Names shared by the whole game: object tags, animator state names, stored-settings keys and
// the two outside links.
#include <string>
#include <string_view>

// The outside links are build settings; a release build passes its own addresses here.
#ifndef QQ_STORE_PAGE
#define QQ_STORE_PAGE "https://store.quirkquest.example/apps/details?id="
#endif
#ifndef QQ_POLICY_PAGE
#define QQ_POLICY_PAGE "https://quirkquest.example/privacy"
#endif

namespace game {

struct Constants {
  // The store page of this application: QQ_STORE_PAGE followed by the application identifier,
  // which InitAppLink appends at start. Until then it holds the bare page address.
  static inline std::string APP_LINK = QQ_STORE_PAGE;
  static constexpr std::string_view POLICY_LINK = QQ_POLICY_PAGE;

  // Sets APP_LINK for the running application's package identifier (idempotent).
  static void InitAppLink(std::string_view applicationId) {
    APP_LINK = std::string(QQ_STORE_PAGE) + std::string(applicationId);
  }

  // Stored-settings keys of the save record and its tag.
  static constexpr std::string_view FILE_SAVE_NAME = "arpegcjwfq";
  static constexpr std::string_view FILE_SAVE_HASH = "kanabutamahash";

  // Animator states of the right/wrong marker and of the hint counter.
  static constexpr std::string_view Success_Animation = "Success Animation";
  static constexpr std::string_view Failed_Animation = "Failed Animation";
  static constexpr std::string_view Idle_Animation = "Idle Animation";
  static constexpr std::string_view Show_1_Hint_Animation = "-1 Hint Show";

  // Object tags.
  static constexpr std::string_view TagQ23ChickenMum = "Q23ChickenMum";
  static constexpr std::string_view TagQ29Horse = "Q29Horse";
  static constexpr std::string_view TagQ49Broom = "Q49Broom";
  static constexpr std::string_view TagQ91BoxDie = "Q91BoxDie";
  static constexpr std::string_view TagQ91BoxVictory = "Q91BoxVictory";
  static constexpr std::string_view TagQ101Bone = "Q101Bone";
  static constexpr std::string_view TagQ101Shoes = "Q101Shoes";
  static constexpr std::string_view TagQ101Apple = "Q101Apple";
  static constexpr std::string_view TagLbLevel = "LbLevel";
  static constexpr std::string_view TagQuestion = "Question";
  static constexpr std::string_view TagQ115Shit = "Q115Shit";
  static constexpr std::string_view TagQ79Red = "Q79Red";
  static constexpr std::string_view TagQ147TheEnd = "Q147TheEnd";
  static constexpr std::string_view TagQ147Breaker1 = "Q147Breaker1";
  static constexpr std::string_view TagQ147Breaker2 = "Q147Breaker2";
  static constexpr std::string_view TagQ147Breaker3 = "Q147Breaker3";
  static constexpr std::string_view TagQ147Absorb = "Q147Absorb";
  static constexpr std::string_view TagQ147BoxDie = "Q147BoxDie";

  // Number of levels in the play order.
  static constexpr int MAP_COUNT = 140;
};

}  // namespace game
