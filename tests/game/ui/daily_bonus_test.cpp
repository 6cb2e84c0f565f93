/*
 * Checks which of the five daily slots is ready on a given date, what collecting it gives and
 * stores, and how stored dates are read back. The fixture puts its own clock behind the popup:
 * OpenAt sets the time and opens the popup, and Slots turns the pictures into one letter per slot
 * for comparison. The saved record links one opening to the next, with DayReward as the zero-based
 * slot that comes next and LastTimeCollectDailyReward as the day of the last collection.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/anim/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/constants.hpp"
#include "game/save/save_load_data.hpp"
#include "tests/game/ui/ui_fixture.hpp"

namespace {
namespace chrono = std::chrono;
using game::DailyBonusPopup;
using game::SaveLoadData;

chrono::local_seconds Local(int year, unsigned month, unsigned day, int hour = 12, int minute = 0) {
  return chrono::local_days(chrono::year(year) / month / day) + chrono::hours(hour) +
         chrono::minutes(minute);
}

// The daily bonus on a wall clock the test sets.
class DailyBonus : public gametest::UiTest {
 protected:
  // LocalNow is static and the lambda holds this fixture's address, so the destructor has to clear
  // it before the fixture is gone.
  DailyBonus() {
    DailyBonusPopup::LocalNow = [this] { return now; };
  }
  ~DailyBonus() override { DailyBonusPopup::LocalNow = nullptr; }

  // The clock is set before the popup opens, because the ready slot depends on the time of
  // opening. A popup left from an earlier call is closed first, so one test can open it on several
  // days.
  DailyBonusPopup* OpenAt(chrono::local_seconds time) {
    now = time;
    if (game::GamePopup::IsHavePopupOpen()) Tap("ButtonClose");
    return Open<DailyBonusPopup>();
  }
  // What each slot shows: 'R' ready, 'C' collected earlier, 'L' still ahead.
  std::string Slots(DailyBonusPopup& popup) {
    std::string out;
    for (int i = 0; i < DailyBonusPopup::kSlots; ++i) {
      // A glass is either lit or not, and the status picture tells the rest. Any mix outside the
      // three known ones gives '?', which makes the comparison fail visibly.
      bool lit = popup.glasses[i]->sprite == popup.glassOn;
      bool status = popup.statuses[i]->enabled();
      if (lit && !status)
        out += 'R';
      else if (lit && popup.statuses[i]->sprite == popup.statusCollected)
        out += 'C';
      else if (!lit && popup.statuses[i]->sprite == popup.statusLock)
        out += 'L';
      else
        out += '?';
    }
    return out;
  }

  chrono::local_seconds now = Local(2025, 12, 18);
};

TEST_F(DailyBonus, FiveDaysMakeOneCycleAndTheSixthStartsAgain) {
  struct Day {
    chrono::local_seconds at;
    const char* before;  // the slots when the popup opens
    int hintsAfter;
    const char* addText;
    const char* stored;
  } days[] = {
      {Local(2025, 12, 18, 15), "RLLLL", 1, "+1", "12/18/2025 00:00:00"},
      {Local(2025, 12, 19, 0, 5), "CRLLL", 2, "+1", "12/19/2025 00:00:00"},
      {Local(2025, 12, 20), "CCRLL", 3, "+1", "12/20/2025 00:00:00"},
      {Local(2025, 12, 21), "CCCRL", 5, "+2", "12/21/2025 00:00:00"},
      {Local(2025, 12, 22), "CCCCR", 8, "+3", "12/22/2025 00:00:00"},
      {Local(2026, 1, 5), "RLLLL", 9, "+1", "01/05/2026 00:00:00"},
  };
  // The days share one record, so the order matters and the hints add up: 1, 2, 3, then 5 with +2,
  // 8 with +3 and 9 when the cycle restarts.
  for (const Day& d : days) {
    SCOPED_TRACE(d.stored);
    auto* popup = OpenAt(d.at);
    EXPECT_EQ(Slots(*popup), d.before);
    // Read before the tap, since collecting sets dayReward to -1. It counts from zero and the
    // buttons from one, so slot 0 is "Day1".
    int ready = popup->dayReward;
    Tap("Day" + std::to_string(ready + 1));
    EXPECT_EQ(SaveLoadData::Data->HintCount, d.hintsAfter);
    // The last slot wraps round: (4 + 1) % 5 is 0.
    EXPECT_EQ(SaveLoadData::Data->DayReward, (ready + 1) % 5);
    EXPECT_EQ(SaveLoadData::Data->LastTimeCollectDailyReward, d.stored);
    EXPECT_EQ(popup->hintText->text, std::to_string(d.hintsAfter));
    EXPECT_EQ(popup->hintAddText->text, d.addText);
    EXPECT_TRUE(
        popup->hintAnimator->IsInState(std::string(game::Constants::Show_1_Hint_Animation)));
    EXPECT_EQ(popup->dayReward, -1);
  }
  // The record on disk holds the daily fields (AddHint saved them).
  Restart();
  SaveLoadData::LoadData();
  // Six collections take the slot through 1, 2, 3, 4, 0 and back to 1.
  EXPECT_EQ(SaveLoadData::Data->DayReward, 1);
  EXPECT_EQ(SaveLoadData::Data->LastTimeCollectDailyReward, "01/05/2026 00:00:00");
}

TEST_F(DailyBonus, OneCollectionADayWhateverIsTapped) {
  auto* popup = OpenAt(Local(2025, 12, 18, 9));
  Tap("Day2");  // locked
  EXPECT_EQ(SaveLoadData::Data->HintCount, 0);
  Tap("Day1");
  Tap("Day1");  // no second collection while the popup stays open
  EXPECT_EQ(SaveLoadData::Data->HintCount, 1);
  // Almost fifteen hours later but still the same date: the calendar day counts, not the hours
  // gone by.
  popup = OpenAt(Local(2025, 12, 18, 23, 59));
  EXPECT_EQ(Slots(*popup), "CLLLL");
  for (const char* slot : {"Day1", "Day2", "Day5"}) Tap(slot);
  EXPECT_EQ(SaveLoadData::Data->HintCount, 1);
}

TEST_F(DailyBonus, AWeekAwayGoesOnFromTheLastSlotCollected) {
  // Two slots are already collected. Missing days do not reset the cycle, so the third slot is the
  // ready one.
  SaveLoadData::Data->DayReward = 2;
  SaveLoadData::Data->LastTimeCollectDailyReward = "12/01/2025 00:00:00";
  auto* popup = OpenAt(Local(2025, 12, 8));
  EXPECT_EQ(Slots(*popup), "CCRLL");
}

TEST_F(DailyBonus, ClockSetBackGivesNothingUntilTheStoredDayHasPassed) {
  SaveLoadData::Data->DayReward = 1;
  SaveLoadData::Data->LastTimeCollectDailyReward = "12/18/2025 00:00:00";
  // Two times before the stored day and one on it; none may give a reward. Midnight of the 19th,
  // checked last, is the first moment that does.
  for (auto at : {Local(2025, 12, 10), Local(2025, 12, 17, 23, 59), Local(2025, 12, 18, 20)}) {
    auto* popup = OpenAt(at);
    EXPECT_EQ(popup->dayReward, -1);
    Tap("Day2");
  }
  EXPECT_EQ(SaveLoadData::Data->HintCount, 0);
  EXPECT_EQ(OpenAt(Local(2025, 12, 19, 0, 0))->dayReward, 1);
}

// Writing pads month and day to two digits, while reading also takes 3/7. Reading refuses a text
// without the time, one with anything after it, and days the calendar lacks, such as 02/30.
TEST(DailyBonusDates, StoredTextsReadBackOrCountAsNeverCollected) {
  EXPECT_EQ(DailyBonusPopup::DateText(chrono::local_days(chrono::year(2025) / 3 / 7)),
            "03/07/2025 00:00:00");
  struct Case {
    const char* text;
    bool readable;
  } cases[] = {
      {"12/18/2025 00:00:00", true},        {"3/7/2025 0:00:00", true},     {"12/18/2025", false},
      {"13/01/2025 00:00:00", false},       {"02/30/2025 00:00:00", false}, {"garbage", false},
      {"12/18/2025 00:00:00 extra", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DailyBonusPopup::ParseDateText(c.text).has_value(), c.readable) << c.text;
  // An unreadable stored date must not lock the bonus for good.
  EXPECT_TRUE(DailyBonusPopup::IsCollectible("garbage", Local(2025, 12, 18)));
  EXPECT_TRUE(DailyBonusPopup::IsCollectible("", Local(2025, 12, 18)));
}

}  // namespace
