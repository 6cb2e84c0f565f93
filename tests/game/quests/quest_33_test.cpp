// Quest 33: what the number grid accepts and refuses, and where its clash frames stand.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/text_mesh.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

struct Grid : QuestLevel {
  Grid() : QuestLevel(33) {}
  // Cells are found by name as "row,column", both counted from 0, so "6,0" is the seventh row of
  // the first column.
  std::string Cell(int r, int c) { return std::to_string(r) + "," + std::to_string(c); }
  // The order matters: the cell tap selects, then the number goes into the selection. The cell
  // stays selected afterwards, so tests can tap another number or Delete without choosing it
  // again.
  void Enter(int r, int c, int n) {
    driver.Tap(At(Cell(r, c).c_str()));
    driver.Tap(At(("Number" + std::to_string(n)).c_str()));
  }
  std::string Text(int r, int c) {
    return Find(Cell(r, c).c_str()).Get<engine::TextMesh>()->text();
  }
  // Where the frame stands, or "hidden".
  std::string FrameAt(const char* frame) {
    // Visibility is tested first, so a hidden frame is never reported as standing on a cell.
    if (!Shown(frame)) return "hidden";
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c)
        if (engine::Distance(At(frame), At(Cell(r, c).c_str())) < 0.01f) return Cell(r, c);
    // A shown frame that matches no cell gets its own word, so a misplaced frame fails the
    // comparison instead of passing for a hidden one.
    return "elsewhere";
  }
};

struct Entry {
  int n;
  const char* columnClash;  // NotSet
  const char* rowClash;     // NotSet2
  const char* shows;        // the cell's text afterwards
};

TEST(Quest33, ANumberIsRefusedWhereItsRowOrColumnHasItAlready) {
  // Every entry goes into 1,0 of a fresh grid. Only numbers on the board clash: the full grid
  // further down has a 5 at 3,0 and an 8 at 1,6, but those cells start empty, so each of these
  // numbers clashes in one direction only.
  const Entry kEntries[] = {
      {8, "6,0", "hidden", ""},  // the 8 further down the column
      {5, "hidden", "1,1", ""},  // the 5 beside it in the row
      {9, "0,0", "1,5", ""},     // both: each frame on the clashing cell
      {2, "hidden", "hidden", "2"},
  };
  for (const Entry& e : kEntries) {
    SCOPED_TRACE(e.n);
    Grid grid;
    grid.Enter(1, 0, e.n);
    EXPECT_EQ(grid.FrameAt("NotSet"), e.columnClash);
    EXPECT_EQ(grid.FrameAt("NotSet2"), e.rowClash);
    EXPECT_EQ(grid.Text(1, 0), e.shows);
    EXPECT_TRUE(grid.markers.empty());
  }
}

// The search for a clash includes the selected cell. Entering its own number again is therefore
// refused in both directions, with both frames on that cell, yet the number already there is kept.
TEST(Quest33, TheSameNumberAgainClashesWithTheCellItself) {
  Grid grid;
  grid.Enter(1, 0, 2);
  grid.driver.Tap(grid.At("Number2"));
  EXPECT_EQ(grid.FrameAt("NotSet"), "1,0");
  EXPECT_EQ(grid.FrameAt("NotSet2"), "1,0");
  EXPECT_EQ(grid.Text(1, 0), "2");
}

TEST(Quest33, AnErasedCellTakesAnotherNumberAndFramesStayUntilTheNextTap) {
  Grid grid;
  grid.Enter(1, 0, 7);
  grid.driver.Tap(grid.At("Number8"));  // refused: shows the 8 below
  grid.driver.Tap(grid.At("Delete"));
  EXPECT_EQ(grid.Text(1, 0), "");
  // Delete empties the cell but leaves the clash frame alone; it is the next number tap that
  // clears it.
  EXPECT_EQ(grid.FrameAt("NotSet"), "6,0");
  grid.driver.Tap(grid.At("Number2"));
  EXPECT_EQ(grid.Text(1, 0), "2");
  EXPECT_EQ(grid.FrameAt("NotSet"), "hidden");
}

TEST(Quest33, GivenNumbersCannotBeSelected) {
  Grid grid;
  grid.driver.Tap(grid.At("1,0"));
  grid.driver.Tap(grid.At("0,0"));  // a given 9: the selection stays on 1,0
  EXPECT_EQ(grid.FrameAt("Select"), "1,0");
  // The number shows where the selection really is: it must land in 1,0 and leave the given 9
  // untouched.
  grid.driver.Tap(grid.At("Number2"));
  EXPECT_EQ(grid.Text(0, 0), "9");
  EXPECT_EQ(grid.Text(1, 0), "2");
}

TEST(Quest33, NumbersWithNoCellSelectedDoNothing) {
  Grid grid;
  grid.driver.Tap(grid.At("Number2"));
  grid.driver.Tap(grid.At("Delete"));
  EXPECT_EQ(grid.FrameAt("Select"), "hidden");
  EXPECT_EQ(grid.FrameAt("NotSet"), "hidden");
}

// Only rows and columns count: this completion repeats numbers inside 3 x 3 blocks.
TEST(Quest33, AFullGridWithoutRowOrColumnRepeatsWins) {
  constexpr int kFull[9][9] = {
      {9, 8, 4, 3, 5, 1, 6, 7, 2}, {2, 5, 7, 4, 6, 9, 8, 3, 1}, {6, 1, 3, 2, 8, 7, 5, 4, 9},
      {5, 6, 1, 7, 3, 4, 9, 2, 8}, {4, 2, 9, 8, 1, 5, 7, 6, 3}, {3, 7, 8, 5, 9, 2, 4, 1, 6},
      {8, 3, 2, 9, 4, 6, 1, 5, 7}, {7, 4, 6, 1, 2, 8, 3, 9, 5}, {1, 9, 5, 6, 7, 3, 2, 8, 4},
  };
  Grid grid;
  int entered = 0;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      if (grid.Text(r, c).empty()) {
        // Cells that already hold a number are skipped, since they cannot be selected. As the full
        // grid repeats nothing in a row or column, no step on the way to it can clash, whatever
        // the order.
        grid.Enter(r, c, kFull[r][c]);
        ++entered;
      }
  // 37 empty cells out of 81 leave 44 given ones; another count would mean the board differs from
  // the one these tests rely on.
  EXPECT_EQ(entered, 37);
  grid.driver.Wait(1.2);
  EXPECT_EQ(grid.markers, std::vector<std::string>{"right"});
  EXPECT_EQ(grid.victories, 1);
}

}  // namespace
