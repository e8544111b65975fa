/*
 * Checks the edits made to a song table of 255 rows: inserting, deleting and moving rows,
 * clearing, filling and transposing cells, copying and pasting them, and finding where the song
 * ends. A typical case builds a table from a short list of rows with table_of, runs the edit, and
 * turns the table back into a list with rows_of. That list holds every row that is not empty, so a
 * change outside the expected rows fails as well. A refused edit throws, and comparing the table
 * afterwards shows that nothing was changed on the way.
 */
#include "model/block_edit.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

namespace varnelo {
namespace {

// An empty command is 0 instead. Zero could not mean an empty chord, since 0 is the code of C MAJ.
constexpr std::int32_t none = 255;  // no pattern, no chord
// The command value that makes a row an END row. Other commands, such as the 0x02 and 0x03 used
// below, do not make a row count as holding something.
constexpr std::int32_t end = 0xE0;

// A row as the tests write it down; rows not listed are empty.
struct Row {
  int number = 0;
  std::int32_t pattern = none;
  // beats[0] is beat 1. In a block's columns the pattern is 1, beats 1 to 4 are 2 to 5 and the
  // command is 6.
  std::array<std::int32_t, 4> beats{none, none, none, none};
  std::int32_t command = 0;
  // Moves along with its row but has no column of its own, so edits on cells leave it alone.
  std::int32_t chord5 = none;

  friend bool operator==(const Row& a, const Row& b) {
    return a.number == b.number && a.pattern == b.pattern && a.beats == b.beats &&
           a.command == b.command && a.chord5 == b.chord5;
  }
  // GoogleTest finds this operator by the argument's type and prints rows with it when a
  // comparison fails.
  friend std::ostream& operator<<(std::ostream& out, const Row& row) {
    out << "row " << row.number << ": pattern " << row.pattern << ", beats";
    for (std::int32_t beat : row.beats) {
      out << ' ' << beat;
    }
    return out << ", command " << row.command << ", chord5 " << row.chord5;
  }
};

// Builds a table from rows in any order. A number listed twice would keep the later row, and
// fields left out of a Row are written as empty.
SongTable table_of(const std::vector<Row>& rows) {
  SongTable table;
  for (const Row& row : rows) {
    // A reference, so the assignments below write into the table itself.
    SongRow& song_row = table.row(row.number);
    song_row.pattern = row.pattern;
    for (int beat = 1; beat <= 4; ++beat) {
      song_row.chord(beat) = row.beats[static_cast<std::size_t>(beat - 1)];
    }
    song_row.command = row.command;
    song_row.chord5 = row.chord5;
  }
  return table;
}

// Every row that differs from a new table's.
std::vector<Row> rows_of(const SongTable& table) {
  std::vector<Row> rows;
  for (int number = 1; number <= SongTable::row_count; ++number) {
    const SongRow& row = table.row(number);
    // Empty rows are left out, so a row is expected to be empty simply by not being listed.
    if (row == SongRow{}) {
      continue;
    }
    rows.push_back({number,
                    row.pattern,
                    {row.chord1, row.chord2, row.chord3, row.chord4},
                    row.command,
                    row.chord5});
  }
  return rows;
}

// Five rows told apart by their pattern number (10 + row), a chord on beat
// 1 of row 2, a chord at beat position 5 of row 4, END on row 5.
std::vector<Row> five_rows() {
  // Row 4 has its two chords at different positions on purpose: 0x07 on beat 3 is a cell, 0x02 at
  // position 5 is not. Many cases below tell the two apart.
  return {{1, 11},
          {2, 12, {0x19, none, none, none}},
          {3, 13},
          {4, 14, {none, none, 0x07, none}, 0, 0x02},
          {5, 15, {none, none, none, none}, end}};
}

TEST(InsertRows, EmptyRowsComeInAboveAndTheRowsBelowMoveDown) {
  struct Case {
    const char* what;
    int above_row;
    int count;
    std::vector<Row> before;
    std::vector<Row> after;
  };
  // Rows from above_row on move down by count: with two rows above row 3, row 3 goes to 5 and row
  // 5 to 7. Row 254 moved by three would land on 257; it holds only command 0x02, so it counts as
  // empty and is dropped. Row 252 lands exactly on 255 and is kept. A count of 0 changes nothing.
  const Case cases[] = {
      {"two in the middle",
       3,
       2,
       five_rows(),
       {{1, 11},
        {2, 12, {0x19, none, none, none}},
        {5, 13},
        {6, 14, {none, none, 0x07, none}, 0, 0x02},
        {7, 15, {none, none, none, none}, end}}},
      {"one above row 1",
       1,
       1,
       {{1, 11}, {2, 12, {none, none, none, none}, end}},
       {{2, 11}, {3, 12, {none, none, none, none}, end}}},
      {"empty rows pushed past 255 are dropped",
       254,
       3,
       {{253, 1}, {254, none, {none, none, none, none}, 0x02}},
       {{253, 1}}},
      {"an END row on 252 reaches 255",
       250,
       3,
       {{252, none, {none, none, none, none}, end}},
       {{255, none, {none, none, none, none}, end}}},
      {"none at all", 2, 0, five_rows(), five_rows()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SongTable table = table_of(c.before);
    insert_rows(table, c.above_row, c.count);
    EXPECT_EQ(rows_of(table), c.after);
  }
}

TEST(InsertRows, RefusedWholeWhenRowsHoldingSomethingWouldPassRow255) {
  struct Case {
    const char* what;
    int above_row;
    int count;
    std::vector<Row> rows;
    // Counts only the rows that hold something and would pass 255, not all the rows pushed out.
    int lost;
  };
  // Rows 253 and 255 moved by three would land on 256 and 258, so two are lost. A count far beyond
  // the table, such as 1000, must be refused in the same way, with both filled rows counted.
  const Case cases[] = {
      {"a chord on row 255", 1, 1, {{255, none, {none, none, none, 0x19}}}, 1},
      {"END on row 254, two rows", 10, 2, {{254, none, {none, none, none, none}, end}}, 1},
      {"rows 253 and 255, of three", 100, 3, {{253, 1}, {255, 2}}, 2},
      {"the inserted rows run past 255", 255, 5, {{255, 1}}, 1},
      {"more rows than the grid has", 1, 1000, {{1, 1}, {200, 2}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SongTable table = table_of(c.rows);
    try {
      insert_rows(table, c.above_row, c.count);
      // Reached only when nothing was thrown. It records a failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "not refused";
    } catch (const RowsWouldBeLost& refused) {
      EXPECT_EQ(refused.rows(), c.lost);
      // The search text stops at "row", so it matches both "1 row" and "2 rows".
      EXPECT_NE(std::string(refused.what()).find(std::to_string(c.lost) + " row"),
                std::string::npos)
          << refused.what();
    }
    // The rows must be exactly as before: the check for lost rows has to come before the first row
    // is moved.
    EXPECT_EQ(rows_of(table), c.rows);
  }
}

TEST(DeleteRows, RowsBelowMoveUpAndEmptyRowsComeInAtRow255) {
  struct Case {
    const char* what;
    int first;
    // Inclusive, so first and last are equal when one row is deleted.
    int last;
    std::vector<Row> before;
    std::vector<Row> after;
  };
  // Rows below move up by last - first + 1. Deleting 100 to 101 takes row 102 to 100 and row 255
  // to 253. Deleting 1 to 255 leaves an empty table, which rows_of gives as an empty list.
  const Case cases[] = {
      {"two in the middle",
       2,
       3,
       five_rows(),
       {{1, 11},
        {2, 14, {none, none, 0x07, none}, 0, 0x02},
        {3, 15, {none, none, none, none}, end}}},
      {"row 1", 1, 1, {{1, 1}, {2, 2}}, {{1, 2}}},
      {"row 255", 255, 255, {{254, 1}, {255, 2}}, {{254, 1}}},
      {"the last rows move up", 100, 101, {{102, 3}, {255, 4}}, {{100, 3}, {253, 4}}},
      {"every row", 1, 255, five_rows(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SongTable table = table_of(c.before);
    delete_rows(table, c.first, c.last);
    EXPECT_EQ(rows_of(table), c.after);
  }
}

TEST(MoveRows, TheBlockChangesPlaceWithTheRowBesideItAndMovesWithItsRows) {
  struct Case {
    const char* what;
    bool up;
    // First row, last row, first column, last column, all inclusive. Only the rows matter for the
    // move: whole rows change place even when the block is one column wide.
    CellBlock block;
    std::vector<Row> before;
    std::vector<Row> after;
    // Where the block must be afterwards, with its columns unchanged, so that a caller can move
    // the same rows again.
    CellBlock moved;
  };
  // Moving rows 4 and 5 up sends row 3 below them, to row 5. At the edge there is no row to change
  // with: with row 1 empty, rows 1 to 3 moved up leave their filled rows on 1 and 2, and the block
  // becomes 1 to 2. A block of row 255 alone cannot shrink further, so it stays where it is.
  const Case cases[] = {
      {"rows 4 and 5 up, END with them",
       true,
       {4, 5, 2, 3},
       five_rows(),
       {{1, 11},
        {2, 12, {0x19, none, none, none}},
        {3, 14, {none, none, 0x07, none}, 0, 0x02},
        {4, 15, {none, none, none, none}, end},
        {5, 13}},
       {3, 4, 2, 3}},
      {"rows 1 and 2 down",
       false,
       {1, 2, 1, 6},
       five_rows(),
       {{1, 13},
        {2, 11},
        {3, 12, {0x19, none, none, none}},
        {4, 14, {none, none, 0x07, none}, 0, 0x02},
        {5, 15, {none, none, none, none}, end}},
       {2, 3, 1, 6}},
      {"row 5 down into the empty rows",
       false,
       {5, 5, 6, 6},
       five_rows(),
       {{1, 11},
        {2, 12, {0x19, none, none, none}},
        {3, 13},
        {4, 14, {none, none, 0x07, none}, 0, 0x02},
        {6, 15, {none, none, none, none}, end}},
       {6, 6, 6, 6}},
      {"rows 254 and 255 up",
       true,
       {254, 255, 1, 1},
       {{253, 1}, {255, 2}},
       {{254, 2}, {255, 1}},
       {253, 254, 1, 1}},
      // At the edge the empty row pushed out is dropped and the block
      // shrinks by it.
      {"rows 1 to 3 up, row 1 empty",
       true,
       {1, 3, 1, 6},
       {{2, 2}, {3, 3}},
       {{1, 2}, {2, 3}},
       {1, 2, 1, 6}},
      {"rows 253 to 255 down, row 255 empty",
       false,
       {253, 255, 1, 6},
       {{253, 1}, {254, 2}},
       {{254, 1}, {255, 2}},
       {254, 255, 1, 6}},
      {"row 255 alone down, empty", false, {255, 255, 1, 6}, {}, {}, {255, 255, 1, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SongTable table = table_of(c.before);
    const CellBlock moved = c.up ? move_rows_up(table, c.block) : move_rows_down(table, c.block);
    EXPECT_EQ(rows_of(table), c.after);
    // The message gives only the rows of the block, though the comparison covers its columns too.
    EXPECT_TRUE(moved == c.moved) << "rows " << moved.first_row << " to " << moved.last_row;
  }
}

TEST(MoveRows, RefusedAtTheEdgeWhenTheRowPushedOutHoldsSomething) {
  // A single chord on beat 2, without a pattern, is enough to make row 1 count as holding
  // something.
  const std::vector<Row> top{{1, none, {none, 0x05, none, none}}, {2, 2}};
  SongTable table = table_of(top);
  EXPECT_THROW(move_rows_up(table, {1, 2, 1, 6}), RowsWouldBeLost);
  EXPECT_EQ(rows_of(table), top);

  const std::vector<Row> bottom{{254, 1}, {255, none, {none, none, none, none}, end}};
  table = table_of(bottom);
  try {
    // The block covers column 3 only, yet the END in column 6 of row 255 still stops the move,
    // because whole rows would go.
    move_rows_down(table, {254, 255, 3, 3});
    ADD_FAILURE() << "not refused";
  } catch (const RowsWouldBeLost& refused) {
    EXPECT_EQ(refused.rows(), 1);
  }
  EXPECT_EQ(rows_of(table), bottom);
}

TEST(CellOperations, ClearFillDownAndTransposeTouchOnlyTheBlock) {
  struct Case {
    const char* what;
    // clear_cells and fill_down share this signature, so one table of cases serves both.
    void (*edit)(SongTable&, const CellBlock&);
    CellBlock block;
    std::vector<Row> after;
  };
  // Clearing columns 2 to 6 takes the END off row 5 but leaves its pattern. Filling copies the
  // block's first row into the rows under it, column by column and empty cells included. With
  // columns 1 and 2 of rows 2 to 4, row 4 gets pattern 12 and chord 0x19 but keeps 0x07 on beat 3,
  // which lies outside the block.
  const Case cases[] = {
      {"clear beats 1 to 4 and the command of rows 2 to 5",
       clear_cells,
       {2, 5, 2, 6},
       // The chord at beat position 5 is no cell: it stays.
       {{1, 11}, {2, 12}, {3, 13}, {4, 14, {none, none, none, none}, 0, 0x02}, {5, 15}}},
      {"clear the pattern of row 1 only",
       clear_cells,
       {1, 1, 1, 1},
       {{2, 12, {0x19, none, none, none}},
        {3, 13},
        {4, 14, {none, none, 0x07, none}, 0, 0x02},
        {5, 15, {none, none, none, none}, end}}},
      {"fill rows 2 to 4, pattern and beat 1",
       fill_down,
       {2, 4, 1, 2},
       {{1, 11},
        {2, 12, {0x19, none, none, none}},
        {3, 12, {0x19, none, none, none}},
        {4, 12, {0x19, none, 0x07, none}, 0, 0x02},
        {5, 15, {none, none, none, none}, end}}},
      {"rows 3 to 5, beat 3 to the command: row 3's empty cells clear beat 3 of row 4 and END",
       fill_down,
       {3, 5, 4, 6},
       {{1, 11},
        {2, 12, {0x19, none, none, none}},
        {3, 13},
        {4, 14, {none, none, none, none}, 0, 0x02},
        {5, 15}}},
      {"fill from row 5's END up to row 6: END on both",
       fill_down,
       {5, 6, 6, 6},
       {{1, 11},
        {2, 12, {0x19, none, none, none}},
        {3, 13},
        {4, 14, {none, none, 0x07, none}, 0, 0x02},
        {5, 15, {none, none, none, none}, end},
        {6, none, {none, none, none, none}, end}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SongTable table = table_of(five_rows());
    c.edit(table, c.block);
    EXPECT_EQ(rows_of(table), c.after);
  }
}

TEST(CellOperations, TransposeMovesTheChordsInTheMarkedBeatsOnly) {
  // Beat 1: C MIN, beat 2: B, beat 3: A MIN, beat 4: a code whose root
  // number (13) names no note; pattern 3 and END must stay.
  const std::vector<Row> before{
      {7, 3, {0x10, 0x0B, 0x19, 0x1D}, end, 0x00},
      {8, none, {0x19, none, none, none}},
  };
  struct Case {
    const char* what;
    CellBlock block;
    // Semitones, negative for down.
    int steps;
    std::vector<Row> after;
  };
  // Only the root number in the low four bits changes, wrapping within 0 to 11, while the type in
  // the high bits stays. Up two, B (0x0B) is 11 + 2 = 13, which wraps to 1 and gives 0x01. Down
  // three, C MIN (0x10) wraps from 0 to 9 and gives 0x19. 0x1D stays as it is, and so does the
  // chord at position 5.
  const Case cases[] = {
      {"row 7, pattern to beat 2, up two",
       {7, 7, 1, 3},
       2,
       {{7, 3, {0x12, 0x01, 0x19, 0x1D}, end, 0x00}, {8, none, {0x19, none, none, none}}}},
      {"rows 7 and 8, beat 1 to command, down three",
       {7, 8, 2, 6},
       -3,
       {{7, 3, {0x19, 0x08, 0x16, 0x1D}, end, 0x00}, {8, none, {0x16, none, none, none}}}},
      {"the pattern column alone", {7, 8, 1, 1}, 5, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SongTable table = table_of(before);
    transpose_cells(table, c.block, c.steps);
    EXPECT_EQ(rows_of(table), c.after);
  }
}

TEST(TakeAndPutCells, CellsComeOutAsValuesAndGoBackFromAnyCell) {
  const SongTable source = table_of(five_rows());
  const CellRectangle taken = take_cells(source, {4, 5, 1, 6});
  // Two rows by six columns, all cells empty until set.
  CellRectangle expected(1, 2, 6);
  expected.at(0, 0) = CellValue::pattern(14);
  // at() counts rows and columns from 0 inside the rectangle, so beat 3, column 4 of the table, is
  // column 3 here. The chord at position 5 of the same row is not taken.
  expected.at(0, 3) = CellValue::chord(0x07);
  expected.at(1, 0) = CellValue::pattern(15);
  // The END cell carries the command byte it was taken with.
  expected.at(1, 5) = CellValue::end(end);
  EXPECT_TRUE(taken == expected);

  // Beats 1 and 2 of rows 1 and 2, put over beats 3 and 4 of rows 10 and 11.
  SongTable table = table_of({{10, 1, {none, none, 0x05, 0x05}}, {11, 2}});
  // Only one of the four cells taken holds a chord, row 2's beat 1. The empty ones are pasted as
  // well and clear both chords on row 10.
  const CellBlock written = put_cells(table, take_cells(source, {1, 2, 2, 3}), 10, 4);
  EXPECT_EQ(rows_of(table), (std::vector<Row>{{10, 1, {none, none, none, none}},
                                              {11, 2, {none, none, 0x19, none}}}));
  // The block written starts at the target cell and has the size of the rectangle: rows 10 to 11,
  // columns 4 to 5.
  EXPECT_TRUE(written == (CellBlock{10, 11, 4, 5}));
}

TEST(TakeAndPutCells, APastePastColumn6OrRow255DropsEmptyCellsAndRefusesFullOnes) {
  // Two rows by three columns; the last column of the last row holds END.
  CellRectangle cells(4, 2, 3);
  cells.at(0, 0) = CellValue::chord(0x19);
  // Three columns wide, the rectangle puts this END into the command column only when pasted at
  // column 4.
  cells.at(1, 2) = CellValue::end();
  const std::vector<Row> before{{254, 7}, {255, 8}};

  struct Case {
    const char* what;
    int row;
    int column;
    // Counts cells, where inserting and moving count rows.
    int lost;  // 0: pasted
    std::vector<Row> after;
    CellBlock written;
  };
  // At column 5 the rectangle needs columns 5 to 7, and the END would land on column 7. At row 255
  // its second row would be 256. In the last case the END lies outside both ways but is counted
  // once.
  const Case cases[] = {
      {"fits at row 254, beat 3",
       254,
       4,
       0,
       {{254, 7, {none, none, 0x19, none}}, {255, 8, {none, none, none, none}, end}},
       {254, 255, 4, 6}},
      {"at beat 4 only empty cells and END fall outside", 254, 5, 1, before, {}},
      {"at row 255 the second row falls outside", 255, 4, 1, before, {}},
      {"at row 255, beat 4: a row and a column outside, one cell holding END",
       255,
       5,
       1,
       before,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SongTable table = table_of(before);
    try {
      const CellBlock written = put_cells(table, cells, c.row, c.column);
      // Fails if a paste that should have been refused went through. The block left empty in those
      // cases is otherwise not looked at.
      EXPECT_EQ(c.lost, 0) << "not refused";
      EXPECT_TRUE(written == c.written);
    } catch (const CellsWouldBeLost& refused) {
      // Also catches a refusal of the case that should fit, since there lost is 0.
      EXPECT_EQ(refused.cells(), c.lost);
    }
    EXPECT_EQ(rows_of(table), c.after);
  }

  // Empty cells beyond the grid go without a word: a row of a chord and
  // two empty cells, at beat 4.
  CellRectangle chord_then_empty(2, 1, 3);
  chord_then_empty.at(0, 0) = CellValue::chord(0x19);
  SongTable table = table_of(before);
  // The rectangle is clipped to the grid: column 7 is dropped, and the block returned covers
  // columns 5 and 6 only.
  EXPECT_TRUE(put_cells(table, chord_then_empty, 255, 5) == (CellBlock{255, 255, 5, 6}));
  EXPECT_EQ(rows_of(table), (std::vector<Row>{{254, 7}, {255, 8, {none, none, none, 0x19}}}));
}

TEST(TakeAndPutCells, AValueThatCannotStandInItsColumnIsNamedAndNothingChanges) {
  // A pattern at the top left and a chord at the bottom right; the other two cells are empty and
  // fit any column.
  CellRectangle cells(1, 2, 2);
  cells.at(0, 0) = CellValue::pattern(3);
  cells.at(1, 1) = CellValue::chord(0x19);
  SongTable table = table_of(five_rows());
  // Pasted at beat 4: the pattern would go into Beat 4 (fine for no value,
  // refused for a pattern).
  try {
    put_cells(table, cells, 1, 5);
    ADD_FAILURE() << "not refused";
  } catch (const CellDoesNotFit& refused) {
    EXPECT_EQ(refused.row(), 1);
    // Counted from 1 inside the rectangle, not in the table: the pattern was headed for column 5
    // and is still reported as column 1. The message names the table's column instead.
    EXPECT_EQ(refused.column(), 1);
    EXPECT_NE(std::string(refused.what()).find("a pattern, which cannot go into the Beat 4 column"),
              std::string::npos)
        << refused.what();
  }
  // At the pattern column the chord would go into Beat 1: fine.
  EXPECT_NO_THROW(put_cells(table, cells, 1, 1));
  // At column 2 the second row's chord would go into Beat 2 but the
  // pattern into Beat 1.
  table = table_of(five_rows());
  // The chord alone would fit here, going to Beat 2 of row 4. The comparison below shows that it
  // was not written either.
  EXPECT_THROW(put_cells(table, cells, 3, 2), CellDoesNotFit);
  EXPECT_EQ(rows_of(table), five_rows());
}

TEST(InsertCellRows, TheRowsGoInAboveWithTheirCellsInTheirOwnColumns) {
  // Rows 1 and 2 of the five, beat 1 to the command: copied and inserted
  // above row 4.
  SongTable table = table_of(five_rows());
  // Takes columns 2 to 6 only. insert_cell_rows is given a row but no column, so the rectangle
  // itself has to know where its cells belong.
  const CellRectangle rows = take_cells(table, {1, 2, 2, 6});
  const CellBlock added = insert_cell_rows(table, rows, 4);
  // The new row 4 comes from row 1, which has nothing in columns 2 to 6, so it is empty and
  // missing from the list. Row 5 gets the chord of row 2 without its pattern, and the old rows 4
  // and 5 are now 6 and 7.
  EXPECT_EQ(rows_of(table), (std::vector<Row>{{1, 11},
                                              {2, 12, {0x19, none, none, none}},
                                              {3, 13},
                                              {5, none, {0x19, none, none, none}},
                                              {6, 14, {none, none, 0x07, none}, 0, 0x02},
                                              {7, 15, {none, none, none, none}, end}}));
  // Whole rows were added, so the block spans all six columns although five were copied.
  EXPECT_TRUE(added == (CellBlock{4, 5, 1, 6}));

  // Row 5 with its END, above row 1.
  table = table_of(five_rows());
  insert_cell_rows(table, take_cells(table, {5, 5, 1, 6}), 1);
  // Indexes into the list of filled rows, which matches row numbers less one only while no empty
  // row comes before.
  EXPECT_EQ(rows_of(table)[0], (Row{1, 15, {none, none, none, none}, end}));
  EXPECT_EQ(rows_of(table)[1], (Row{2, 11}));
}

TEST(InsertCellRows, RefusedWholeWhenRowsWouldPassRow255) {
  CellRectangle two_rows(1, 2, 1);
  two_rows.at(0, 0) = CellValue::pattern(1);
  two_rows.at(1, 0) = CellValue::pattern(2);
  struct Case {
    const char* what;
    std::vector<Row> rows;
    int above_row;
    int lost;
  };
  // Two sources of loss are added up. In the last case the song's row 255 would move to 257 and
  // the second pasted row would land on 256, which makes two. In the case before, the table is
  // empty and only the pasted row on 256 is lost.
  const Case cases[] = {
      {"rows of the song pushed out", {{254, 7}, {255, 8}}, 10, 2},
      {"a pasted row itself past 255", {}, 255, 1},
      {"both", {{255, 8}}, 255, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SongTable table = table_of(c.rows);
    try {
      insert_cell_rows(table, two_rows, c.above_row);
      ADD_FAILURE() << "not refused";
    } catch (const RowsWouldBeLost& refused) {
      EXPECT_EQ(refused.rows(), c.lost);
    }
    EXPECT_EQ(rows_of(table), c.rows);
  }
}

TEST(SongRows, MarkAllReachesTheFirstEndRowOrTheLastRowHoldingSomething) {
  // An empty table has nothing to mark, so there is no block at all.
  EXPECT_FALSE(mark_all_block(SongTable{}).has_value());
  EXPECT_TRUE(mark_all_block(table_of(five_rows())) == (CellBlock{1, 5, 1, 6}));
  // No END: the last row with a pattern or a chord, wherever it is.
  EXPECT_TRUE(mark_all_block(table_of({{3, 1}, {40, none, {none, none, none, 0x19}}})) ==
              (CellBlock{1, 40, 1, 6}));
  // END on row 7 closes the song, so the pattern on row 9 stays outside the block.
  EXPECT_TRUE(mark_all_block(table_of({{7, none, {none, none, none, none}, end}, {9, 1}})) ==
              (CellBlock{1, 7, 1, 6}));
}

TEST(SongRows, RowsAfterTheFirstEndRowThatHoldSomething) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    std::optional<RowSpan> span;
  };
  const std::vector<Row> song = five_rows();
  // The span runs from the first to the last filled row after END and may have empty rows inside:
  // rows 6 and 9 give 6 to 9, though 7 and 8 are empty. A second END counts as something held, so
  // it forms a span of its own on row 255.
  const Case cases[] = {
      {"nothing after END", song, std::nullopt},
      {"no END row", {{3, 1}, {8, 2}}, std::nullopt},
      {"a chord on row 6 and a pattern on 9",
       {{5, 1, {none, none, none, none}, end}, {6, none, {0x19, none, none, none}}, {9, 3}},
       RowSpan{6, 9}},
      {"a second END on row 255",
       {{2, none, {none, none, none, none}, end}, {255, none, {none, none, none, none}, end}},
       RowSpan{255, 255}},
      // A closing byte without END and a chord at position 5 are never
      // saved nor shown: nothing is lost.
      {"what a save never writes",
       {{1, 1, {none, none, none, none}, end}, {2, none, {none, none, none, none}, 0x03, 0x19}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<RowSpan> span = rows_after_end(table_of(c.rows));
    // ASSERT_EQ leaves the test on a mismatch, so c.span is known to hold a value wherever it is
    // read below.
    ASSERT_EQ(span.has_value(), c.span.has_value());
    if (span) {
      EXPECT_EQ(span->first, c.span->first);
      EXPECT_EQ(span->last, c.span->last);
    }
  }
}

}  // namespace
}  // namespace varnelo
