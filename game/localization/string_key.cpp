/*
 * Converts StringKey values to names and back. Interface keys go through a table indexed by value,
 * while quest keys are computed from a run of question and tip pairs starting at 500. KeyName and
 * ParseStringKey must stay inverses of each other, so a change to the numbering or the spelling
 * has to reach both.
 */
#include "game/localization/string_key.hpp"

#include <array>
#include <charconv>

namespace game {
namespace {

// An entry's position is its enum value, so a key must take the same place here and in StringKey.
// Too many entries fail to compile, but a missing one leaves an empty name at the end, which
// ParseStringKey would match for empty text.
constexpr std::array<std::string_view, kUiKeyCount> kUiNames = {
    "Level_X",
    "Popup_Exit_Title",
    "Popup_Exit_Yes",
    "Popup_Exit_No",
    "Popup_Language_Title",
    "Popup_Shop_Title",
    "Popup_Shop_Free",
    "Popup_Skip_Title",
    "Popup_Skip_Description_1",
    "Popup_Skip_Description_2",
    "Popup_Skip_Button",
    "Popup_Tip_Title",
    "Popup_Victory_Title",
    "Popup_Victory_Congration",
    "Popup_Victory_Next",
    "Input_here",
    "Confirm",
    "Popup_Updating_Title",
    "Popup_Rate_Title",
    "Popup_Setting_Music",
    "Popup_Setting_Sound",
    "Popup_Setting_Vibration",
    "Popup_Setting_Share",
    "Popup_Setting_Policy",
    "Popup_Daily_Bonus_Title",
    "Popup_Reset_Game_Title",
    "Popup_Setting_Title",
    "Popup_Exit_Header",
    "Popup_Reset_Game_Header",
    "Popup_Map_Title",
    "Popup_Rate_Header",
    "Popup_Rate_Later",
    "Popup_Setting_Rate",
    "Notice_No_Video",
    "Ad_Badge",
    "Ad_Video_Title",
    "Ad_Welcome_Back",
    "Ad_Sample_Note",
    "Ad_Reward_In",
    "Ad_Reward_Earned",
    "Controls_Title",
    "Controls_Phone",
    "Controls_Desktop",
    "Controls_Footer",
    "Controls_First_Finger",
    "Controls_First_Finger_Here",
    "Controls_Second_Finger",
    "Controls_Second_Finger_Here",
    "Controls_Pinch",
    "Controls_Pinch_Here",
    "Controls_Tilt",
    "Controls_Tilt_Here",
    "Controls_Shake",
    "Controls_Shake_Here",
    "Controls_Turn",
    "Controls_Turn_Here",
    "Controls_Back",
    "Controls_Back_Here",
    "Controls_Panel",
    "Controls_Panel_Here",
    "Popup_Updating_Header",
    "Notice_Save_Failed",
    "Command_Copy",
    "Command_Paste",
};

constexpr int kFirstQuestKey = 500;
// 500 + 2 * 151 - 1 = 801, the tip of quest 151.
constexpr int kLastQuestKey = kFirstQuestKey + 2 * kQuestCount - 1;
constexpr std::string_view kQuestPrefix = "Quest_";

// The quest index of a decimal without sign or leading zero, in 1..151; 0 otherwise.
int ParseQuestIndex(std::string_view digits) {
  // Refusing a leading zero keeps one spelling per key: "Quest_07_Tip" is not an alias of
  // "Quest_7_Tip".
  if (digits.empty() || digits.front() == '0') return 0;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // from_chars stops at the first character that is not a digit, so "7x" yields 7 and only the end
  // check rejects it. A number too large for int is caught by ec, and a negative one by the range
  // check below.
  if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return n >= 1 && n <= kQuestCount ? n : 0;
}

}  // namespace

std::string KeyName(StringKey key) {
  int v = static_cast<int>(key);
  if (v >= 0 && v < kUiKeyCount) return std::string(kUiNames[v]);
  if (v < kFirstQuestKey || v > kLastQuestKey) return {};
  // Value 513 is 13 past the start: 13 / 2 + 1 gives quest 7, and the odd remainder makes it
  // "Quest_7_Tip".
  int n = (v - kFirstQuestKey) / 2 + 1;
  bool tip = (v - kFirstQuestKey) % 2 == 1;
  return std::string(kQuestPrefix) + std::to_string(n) + (tip ? "_Tip" : "_Question");
}

std::optional<StringKey> ParseStringKey(std::string_view name) {
  for (int i = 0; i < kUiKeyCount; ++i)
    if (kUiNames[i] == name) return static_cast<StringKey>(i);
  if (!name.starts_with(kQuestPrefix)) return std::nullopt;
  name.remove_prefix(kQuestPrefix.size());
  for (auto [suffix, offset] :
       {std::pair{std::string_view("_Question"), 0}, std::pair{std::string_view("_Tip"), 1}}) {
    if (!name.ends_with(suffix)) continue;
    // With prefix and suffix gone only the number may remain; "Quest__Tip" leaves empty text,
    // which gives 0 and no key.
    int n = ParseQuestIndex(name.substr(0, name.size() - suffix.size()));
    if (n == 0) return std::nullopt;
    return static_cast<StringKey>(kFirstQuestKey + 2 * (n - 1) + offset);
  }
  return std::nullopt;
}

// The index is not checked: 7 gives 512, but 0 gives 498, which names no key.
StringKey QuestQuestionKey(int questIndex) {
  return static_cast<StringKey>(kFirstQuestKey + 2 * (questIndex - 1));
}

StringKey QuestTipKey(int questIndex) {
  return static_cast<StringKey>(kFirstQuestKey + 2 * (questIndex - 1) + 1);
}

const std::vector<StringKey>& AllStringKeys() {
  // Built on the first call and shared by later ones, so the returned reference stays valid until
  // the program's static objects are destroyed.
  static const std::vector<StringKey> keys = [] {
    std::vector<StringKey> out;
    for (int i = 0; i < kUiKeyCount; ++i) out.push_back(static_cast<StringKey>(i));
    for (int v = kFirstQuestKey; v <= kLastQuestKey; ++v) out.push_back(static_cast<StringKey>(v));
    return out;
  }();
  return keys;
}

}  // namespace game
