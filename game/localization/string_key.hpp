#pragma once
// Keys of the string tables. The interface keys come first (below 500); then, for every quest index
// N from 1 to 151, Quest_N_Question = 500 + 2 (N - 1) and Quest_N_Tip = 501 + 2 (N - 1). Screens
// build quest key names from the quest index, so names are exactly "Quest_" N "_Question" and
// "Quest_" N "_Tip" with N in decimal.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

#define QQ_QUEST_KEYS(N) \
  Quest_##N##_Question = 500 + 2 * ((N)-1), Quest_##N##_Tip = 501 + 2 * ((N)-1),

enum class StringKey {
  Level_X = 0,
  Popup_Exit_Title = 1,
  Popup_Exit_Yes = 2,
  Popup_Exit_No = 3,
  Popup_Language_Title = 4,
  Popup_Shop_Title = 5,
  Popup_Shop_Free = 6,
  Popup_Skip_Title = 7,
  Popup_Skip_Description_1 = 8,
  Popup_Skip_Description_2 = 9,
  Popup_Skip_Button = 10,
  Popup_Tip_Title = 11,
  Popup_Victory_Title = 12,
  Popup_Victory_Congration = 13,
  Popup_Victory_Next = 14,
  Input_here = 15,
  Confirm = 16,
  Popup_Updating_Title = 17,
  Popup_Rate_Title = 18,
  Popup_Setting_Music = 19,
  Popup_Setting_Sound = 20,
  Popup_Setting_Vibration = 21,
  Popup_Setting_Share = 22,
  Popup_Setting_Policy = 23,
  Popup_Daily_Bonus_Title = 24,
  Popup_Reset_Game_Title = 25,
  // Keys of the interface beyond the first 26.
  Popup_Setting_Title = 26,
  Popup_Exit_Header = 27,
  Popup_Reset_Game_Header = 28,
  Popup_Map_Title = 29,
  Popup_Rate_Header = 30,
  Popup_Rate_Later = 31,
  Popup_Setting_Rate = 32,
  Notice_No_Video = 33,
  Ad_Badge = 34,
  Ad_Video_Title = 35,
  Ad_Welcome_Back = 36,
  Ad_Sample_Note = 37,
  Ad_Reward_In = 38,
  Ad_Reward_Earned = 39,
  Controls_Title = 40,
  Controls_Phone = 41,
  Controls_Desktop = 42,
  Controls_Footer = 43,
  Controls_First_Finger = 44,
  Controls_First_Finger_Here = 45,
  Controls_Second_Finger = 46,
  Controls_Second_Finger_Here = 47,
  Controls_Pinch = 48,
  Controls_Pinch_Here = 49,
  Controls_Tilt = 50,
  Controls_Tilt_Here = 51,
  Controls_Shake = 52,
  Controls_Shake_Here = 53,
  Controls_Turn = 54,
  Controls_Turn_Here = 55,
  Controls_Back = 56,
  Controls_Back_Here = 57,
  Controls_Panel = 58,
  Controls_Panel_Here = 59,
  Popup_Updating_Header = 60,
  Notice_Save_Failed = 61,
  Command_Copy = 62,  // a copy command in a scene, as a phone offers it on text
  Command_Paste = 63,
  // clang-format off
  QQ_QUEST_KEYS(1) QQ_QUEST_KEYS(2) QQ_QUEST_KEYS(3) QQ_QUEST_KEYS(4) QQ_QUEST_KEYS(5)
  QQ_QUEST_KEYS(6) QQ_QUEST_KEYS(7) QQ_QUEST_KEYS(8) QQ_QUEST_KEYS(9) QQ_QUEST_KEYS(10)
  QQ_QUEST_KEYS(11) QQ_QUEST_KEYS(12) QQ_QUEST_KEYS(13) QQ_QUEST_KEYS(14) QQ_QUEST_KEYS(15)
  QQ_QUEST_KEYS(16) QQ_QUEST_KEYS(17) QQ_QUEST_KEYS(18) QQ_QUEST_KEYS(19) QQ_QUEST_KEYS(20)
  QQ_QUEST_KEYS(21) QQ_QUEST_KEYS(22) QQ_QUEST_KEYS(23) QQ_QUEST_KEYS(24) QQ_QUEST_KEYS(25)
  QQ_QUEST_KEYS(26) QQ_QUEST_KEYS(27) QQ_QUEST_KEYS(28) QQ_QUEST_KEYS(29) QQ_QUEST_KEYS(30)
  QQ_QUEST_KEYS(31) QQ_QUEST_KEYS(32) QQ_QUEST_KEYS(33) QQ_QUEST_KEYS(34) QQ_QUEST_KEYS(35)
  QQ_QUEST_KEYS(36) QQ_QUEST_KEYS(37) QQ_QUEST_KEYS(38) QQ_QUEST_KEYS(39) QQ_QUEST_KEYS(40)
  QQ_QUEST_KEYS(41) QQ_QUEST_KEYS(42) QQ_QUEST_KEYS(43) QQ_QUEST_KEYS(44) QQ_QUEST_KEYS(45)
  QQ_QUEST_KEYS(46) QQ_QUEST_KEYS(47) QQ_QUEST_KEYS(48) QQ_QUEST_KEYS(49) QQ_QUEST_KEYS(50)
  QQ_QUEST_KEYS(51) QQ_QUEST_KEYS(52) QQ_QUEST_KEYS(53) QQ_QUEST_KEYS(54) QQ_QUEST_KEYS(55)
  QQ_QUEST_KEYS(56) QQ_QUEST_KEYS(57) QQ_QUEST_KEYS(58) QQ_QUEST_KEYS(59) QQ_QUEST_KEYS(60)
  QQ_QUEST_KEYS(61) QQ_QUEST_KEYS(62) QQ_QUEST_KEYS(63) QQ_QUEST_KEYS(64) QQ_QUEST_KEYS(65)
  QQ_QUEST_KEYS(66) QQ_QUEST_KEYS(67) QQ_QUEST_KEYS(68) QQ_QUEST_KEYS(69) QQ_QUEST_KEYS(70)
  QQ_QUEST_KEYS(71) QQ_QUEST_KEYS(72) QQ_QUEST_KEYS(73) QQ_QUEST_KEYS(74) QQ_QUEST_KEYS(75)
  QQ_QUEST_KEYS(76) QQ_QUEST_KEYS(77) QQ_QUEST_KEYS(78) QQ_QUEST_KEYS(79) QQ_QUEST_KEYS(80)
  QQ_QUEST_KEYS(81) QQ_QUEST_KEYS(82) QQ_QUEST_KEYS(83) QQ_QUEST_KEYS(84) QQ_QUEST_KEYS(85)
  QQ_QUEST_KEYS(86) QQ_QUEST_KEYS(87) QQ_QUEST_KEYS(88) QQ_QUEST_KEYS(89) QQ_QUEST_KEYS(90)
  QQ_QUEST_KEYS(91) QQ_QUEST_KEYS(92) QQ_QUEST_KEYS(93) QQ_QUEST_KEYS(94) QQ_QUEST_KEYS(95)
  QQ_QUEST_KEYS(96) QQ_QUEST_KEYS(97) QQ_QUEST_KEYS(98) QQ_QUEST_KEYS(99) QQ_QUEST_KEYS(100)
  QQ_QUEST_KEYS(101) QQ_QUEST_KEYS(102) QQ_QUEST_KEYS(103) QQ_QUEST_KEYS(104) QQ_QUEST_KEYS(105)
  QQ_QUEST_KEYS(106) QQ_QUEST_KEYS(107) QQ_QUEST_KEYS(108) QQ_QUEST_KEYS(109) QQ_QUEST_KEYS(110)
  QQ_QUEST_KEYS(111) QQ_QUEST_KEYS(112) QQ_QUEST_KEYS(113) QQ_QUEST_KEYS(114) QQ_QUEST_KEYS(115)
  QQ_QUEST_KEYS(116) QQ_QUEST_KEYS(117) QQ_QUEST_KEYS(118) QQ_QUEST_KEYS(119) QQ_QUEST_KEYS(120)
  QQ_QUEST_KEYS(121) QQ_QUEST_KEYS(122) QQ_QUEST_KEYS(123) QQ_QUEST_KEYS(124) QQ_QUEST_KEYS(125)
  QQ_QUEST_KEYS(126) QQ_QUEST_KEYS(127) QQ_QUEST_KEYS(128) QQ_QUEST_KEYS(129) QQ_QUEST_KEYS(130)
  QQ_QUEST_KEYS(131) QQ_QUEST_KEYS(132) QQ_QUEST_KEYS(133) QQ_QUEST_KEYS(134) QQ_QUEST_KEYS(135)
  QQ_QUEST_KEYS(136) QQ_QUEST_KEYS(137) QQ_QUEST_KEYS(138) QQ_QUEST_KEYS(139) QQ_QUEST_KEYS(140)
  QQ_QUEST_KEYS(141) QQ_QUEST_KEYS(142) QQ_QUEST_KEYS(143) QQ_QUEST_KEYS(144) QQ_QUEST_KEYS(145)
  QQ_QUEST_KEYS(146) QQ_QUEST_KEYS(147) QQ_QUEST_KEYS(148) QQ_QUEST_KEYS(149) QQ_QUEST_KEYS(150)
  QQ_QUEST_KEYS(151)
  // clang-format on
};

#undef QQ_QUEST_KEYS

inline constexpr int kUiKeyCount = 64;
inline constexpr int kQuestCount = 151;

// The enumeration name of a key ("Popup_Exit_Title", "Quest_7_Tip"); empty for a value that
// names no key.
std::string KeyName(StringKey key);
// The key of an exact, case-sensitive enumeration name; none for any other text.
std::optional<StringKey> ParseStringKey(std::string_view name);
StringKey QuestQuestionKey(int questIndex);  // questIndex 1..151
StringKey QuestTipKey(int questIndex);
// Every key, in ascending value order.
const std::vector<StringKey>& AllStringKeys();

}  // namespace game
