/*
 * Carries out the block edits directly on a SongTable, with rows and columns given in grid
 * numbers. The operations that can refuse finish their checks before their first write, so a
 * thrown EditRefused leaves the table as it was. Pastes run in two passes over the same rectangle:
 * check_placement finds misfits and counts values that would fall outside, then place writes what
 * is inside. Whole-row edits shift SongRow values within the table, and the direction of each copy
 * loop keeps a row from being overwritten before it is read.
 */
#include "model/block_edit.h"

#include <algorithm>

#include "model/grid_texts.h"
#include "model/song_rows.h"
#include "model/transpose.h"

namespace varnelo {

namespace {

// The grid's last row.
constexpr int bottom_row = SongTable::row_count;
// Starts with a space because it is appended to a finished sentence. It holds only while each
// throw of an EditRefused comes before the first write.
constexpr const char* nothing_changed = " Nothing was changed.";

std::string counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string kind_name(CellKind kind) {
  switch (kind) {
    case CellKind::pattern:
      return "a pattern";
    case CellKind::chord:
      return "a chord";
    case CellKind::end:
      return "END";
    case CellKind::empty:
      break;
  }
  return "nothing";
}

void check_row(int row) {
  if (row < 1 || row > bottom_row) {
    throw std::out_of_range("song row " + std::to_string(row));
  }
}

// How many rows holding something an insert of `count` rows above
// `above_row` would push past row 255.
int rows_pushed_out(const SongTable& table, int above_row, int count) {
  int pushed = 0;
  // The last `count` rows fall off, but none above above_row moves. For 4 rows above row 254, max
  // starts the count at 254 instead of 252; insert_cell_rows relies on this, as it passes its
  // count unclamped.
  for (int row = std::max(above_row, bottom_row - count + 1); row <= bottom_row; ++row) {
    pushed += row_holds_something(table.row(row)) ? 1 : 0;
  }
  return pushed;
}

bool row_of_cells_holds_something(const CellRectangle& cells, int row) {
  for (int column = 0; column < cells.column_count(); ++column) {
    if (!cells.at(row, column).is_empty()) {
      return true;
    }
  }
  return false;
}

void check_not_empty(const CellRectangle& cells) {
  if (cells.empty()) {
    throw std::invalid_argument("no cells to put into the song");
  }
}

// Every cell of `cells` placed from grid column `column` on, with its first
// `rows_inside` rows within the grid, either fits its column, or is empty,
// or lies outside the grid and is counted when it holds something. Throws
// CellDoesNotFit for the first misfit, row by row.
int check_placement(const CellRectangle& cells, int column, int rows_inside) {
  int outside = 0;
  for (int i = 0; i < cells.row_count(); ++i) {
    for (int j = 0; j < cells.column_count(); ++j) {
      const CellValue& value = cells.at(i, j);
      const int grid_column = column + j;
      // Cells outside are only counted, not tested for fit, so a misfit inside the grid is
      // reported before any loss outside it. The caller decides what a count above 0 means.
      if (i >= rows_inside || grid_column > command_column) {
        outside += value.is_empty() ? 0 : 1;
      } else if (!fits_column(value, grid_column)) {
        throw CellDoesNotFit(i + 1, j + 1, value, grid_column);
      }
    }
  }
  return outside;
}

// Puts what lies inside the grid; check_placement has passed.
void place(SongTable& table, const CellRectangle& cells, int row, int column) {
  // The bounds stop at row 255 and the Command column, so cells past them are skipped; both
  // callers have made sure by then that those hold nothing.
  for (int i = 0; i < cells.row_count() && row + i <= bottom_row; ++i) {
    for (int j = 0; j < cells.column_count() && column + j <= command_column; ++j) {
      set_cell_value(table, row + i, column + j, cells.at(i, j));
    }
  }
}

}  // namespace

RowsWouldBeLost::RowsWouldBeLost(int rows)
    : EditRefused("This would push " +
                  counted(rows, "row holding a pattern, a chord or END",
                          "rows holding a pattern, a chord or END") +
                  " off the grid's 255 rows, where " + (rows == 1 ? "it" : "they") +
                  " would be lost." + nothing_changed),
      rows_(rows) {}

CellsWouldBeLost::CellsWouldBeLost(int cells)
    : EditRefused("This would put " +
                  counted(cells, "cell holding a value", "cells holding a value") +
                  " beyond the grid (right of Command or below row 255), where " +
                  (cells == 1 ? "it" : "they") + " would be lost." + nothing_changed),
      cells_(cells) {}

CellDoesNotFit::CellDoesNotFit(int row, int column, const CellValue& value, int grid_column)
    : EditRefused("Row " + std::to_string(row) + ", column " + std::to_string(column) +
                  " of the pasted cells holds " + kind_name(value.kind) +
                  ", which cannot go into the " + grid_header_texts().at(grid_column) + " column." +
                  nothing_changed),
      row_(row),
      column_(column) {}

void insert_rows(SongTable& table, int above_row, int count) {
  check_row(above_row);
  if (count < 0) {
    throw std::invalid_argument("insert of " + std::to_string(count) + " rows");
  }
  // More rows than there are from above_row on push them all out.
  count = std::min(count, bottom_row - above_row + 1);
  // With the clamp, 300 rows above row 10 become 246, so above_row + count is at most 256. A count
  // of 0 passes through and leaves the rows as they are.
  if (const int pushed = rows_pushed_out(table, above_row, count); pushed > 0) {
    throw RowsWouldBeLost(pushed);
  }
  const int first_new_row_below = above_row + count;
  // Runs from the bottom up so that each row is read before it is overwritten. For 2 rows above
  // row 10, row 255 takes row 253, and so on until row 12 takes row 10; rows 10 and 11 are then
  // emptied.
  for (int row = bottom_row; row >= first_new_row_below; --row) {
    table.row(row) = table.row(row - count);
  }
  for (int row = above_row; row < first_new_row_below; ++row) {
    table.row(row) = SongRow{};
  }
}

void delete_rows(SongTable& table, int first_row, int last_row) {
  check_block({first_row, last_row, pattern_column, command_column});
  const int count = last_row - first_row + 1;
  // Runs from the top down, since each row is filled from one further below. Deleting rows 3 and 4
  // puts row 5 into row 3 and ends with row 255 in row 253; the old copies in rows 254 and 255 are
  // then emptied.
  for (int row = first_row; row + count <= bottom_row; ++row) {
    table.row(row) = table.row(row + count);
  }
  for (int row = bottom_row - count + 1; row <= bottom_row; ++row) {
    table.row(row) = SongRow{};
  }
}

CellBlock move_rows_up(SongTable& table, const CellBlock& block) {
  check_block(block);
  CellBlock moved = block;
  if (block.first_row > 1) {
    // The row above is saved because the first copy overwrites it. For block 5 to 7, rows 5, 6 and
    // 7 go to 4, 5 and 6, the old row 4 lands in row 7, and the block returned is 4 to 6.
    const SongRow above = table.row(block.first_row - 1);
    for (int row = block.first_row; row <= block.last_row; ++row) {
      table.row(row - 1) = table.row(row);
    }
    table.row(block.last_row) = above;
    --moved.first_row;
    --moved.last_row;
    return moved;
  }
  if (row_holds_something(table.row(1))) {
    throw RowsWouldBeLost(1);
  }
  for (int row = 2; row <= block.last_row; ++row) {
    table.row(row - 1) = table.row(row);
  }
  table.row(block.last_row) = SongRow{};
  // Block 1 to 3 comes back as 1 to 2. The max keeps a block of row 1 alone from ending at row 0.
  moved.last_row = std::max(block.last_row - 1, 1);
  return moved;
}

CellBlock move_rows_down(SongTable& table, const CellBlock& block) {
  check_block(block);
  CellBlock moved = block;
  if (block.last_row < bottom_row) {
    const SongRow below = table.row(block.last_row + 1);
    // The mirror of the move up: the copies go downwards, so the loop starts at the block's last
    // row.
    for (int row = block.last_row; row >= block.first_row; --row) {
      table.row(row + 1) = table.row(row);
    }
    table.row(block.first_row) = below;
    ++moved.first_row;
    ++moved.last_row;
    return moved;
  }
  if (row_holds_something(table.row(bottom_row))) {
    throw RowsWouldBeLost(1);
  }
  // Only reached with the block ending at row 255. Block 253 to 255 puts row 254 into 255 and 253
  // into 254, empties 253 and returns 254 to 255.
  for (int row = bottom_row - 1; row >= block.first_row; --row) {
    table.row(row + 1) = table.row(row);
  }
  table.row(block.first_row) = SongRow{};
  moved.first_row = std::min(block.first_row + 1, bottom_row);
  return moved;
}

void clear_cells(SongTable& table, const CellBlock& block) {
  check_block(block);
  for (int row = block.first_row; row <= block.last_row; ++row) {
    for (int column = block.first_column; column <= block.last_column; ++column) {
      set_cell_value(table, row, column, CellValue{});
    }
  }
}

void fill_down(SongTable& table, const CellBlock& block) {
  check_block(block);
  for (int column = block.first_column; column <= block.last_column; ++column) {
    const CellValue first = cell_value(table, block.first_row, column);
    // Starts at the second row, so a block of one row stays as it is. The value stays in its own
    // column, so no fits_column test is needed.
    for (int row = block.first_row + 1; row <= block.last_row; ++row) {
      set_cell_value(table, row, column, first);
    }
  }
}

void transpose_cells(SongTable& table, const CellBlock& block, int steps) {
  check_block(block);
  // Narrows the block to the beat columns, so that a block reaching over the Pattern or Command
  // column changes only chords.
  const int first_beat = column_beat(std::max(block.first_column, first_beat_column));
  const int last_beat = column_beat(std::min(block.last_column, last_beat_column));
  for (int row = block.first_row; row <= block.last_row; ++row) {
    SongRow& song_row = table.row(row);
    for (int beat = first_beat; beat <= last_beat; ++beat) {
      song_row.chord(beat) = transpose_chord(song_row.chord(beat), steps);
    }
  }
}

CellRectangle take_cells(const SongTable& table, const CellBlock& block) {
  check_block(block);
  // The rectangle keeps the column it came from: insert_cell_rows puts it back there, while
  // put_cells goes by the column it is given.
  CellRectangle cells(block.first_column, block.row_count(), block.column_count());
  for (int i = 0; i < block.row_count(); ++i) {
    for (int j = 0; j < block.column_count(); ++j) {
      cells.at(i, j) = cell_value(table, block.first_row + i, block.first_column + j);
    }
  }
  return cells;
}

CellBlock put_cells(SongTable& table, const CellRectangle& cells, int row, int column) {
  check_block({row, row, column, column});
  check_not_empty(cells);
  // The third argument is how many rows are left from `row` down: 2 for a paste at row 254.
  if (const int outside = check_placement(cells, column, bottom_row - row + 1); outside > 0) {
    throw CellsWouldBeLost(outside);
  }
  place(table, cells, row, column);
  // Cut at the grid's edge as place cuts it, so the block never names a row or column that does
  // not exist.
  return {row, std::min(row + cells.row_count() - 1, bottom_row), column,
          std::min(column + cells.column_count() - 1, command_column)};
}

CellBlock insert_cell_rows(SongTable& table, const CellRectangle& cells, int above_row) {
  check_row(above_row);
  check_not_empty(cells);
  // Rows past 255 are counted below, as rows; here only the columns can run
  // outside.
  if (const int outside = check_placement(cells, cells.first_column(), cells.row_count());
      outside > 0) {
    throw CellsWouldBeLost(outside);
  }
  // Counts both kinds of lost row in one refusal. For 4 rows above row 254, these are old rows 254
  // and 255 and the third and fourth new rows, which would be rows 256 and 257, each only if it
  // holds something.
  int lost = rows_pushed_out(table, above_row, cells.row_count());
  for (int i = 0; i < cells.row_count(); ++i) {
    lost += above_row + i > bottom_row && row_of_cells_holds_something(cells, i) ? 1 : 0;
  }
  if (lost > 0) {
    throw RowsWouldBeLost(lost);
  }
  // Cannot refuse here: the rows it would push out were counted above and hold nothing. It must
  // run before place, which would otherwise overwrite the rows that are to move down.
  insert_rows(table, above_row, cells.row_count());
  place(table, cells, above_row, cells.first_column());
  return {above_row, std::min(above_row + cells.row_count() - 1, bottom_row), pattern_column,
          command_column};
}

std::optional<CellBlock> mark_all_block(const SongTable& table) {
  const int rows = played_row_count(table);
  if (rows == 0) {
    return std::nullopt;
  }
  return CellBlock{1, rows, pattern_column, command_column};
}

std::optional<RowSpan> rows_after_end(const SongTable& table) {
  const int end_row = first_end_row(table);
  if (end_row == 0) {
    return std::nullopt;
  }
  std::optional<RowSpan> span;
  for (int row = end_row + 1; row <= bottom_row; ++row) {
    if (!row_holds_something(table.row(row))) {
      continue;
    }
    // The first row found fixes the start and each later one moves the end, so empty rows may lie
    // between. With END in row 10 and values in rows 12 and 15, the span is 12 to 15.
    if (!span) {
      span = RowSpan{row, row};
    }
    span->last = row;
  }
  return span;
}

}  // namespace varnelo
