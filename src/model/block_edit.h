#pragma once

// Editing a song in blocks: rows inserted, deleted and moved, cells cleared,
// filled down, transposed, taken out and put back. Each is a plain function
// of the song's table and keeps no history: the editing session runs each
// call as one command on the song's undo stack.
//
// Every operation either does all it was asked or, when it would lose
// something, changes nothing and throws an EditRefused whose text the window
// can show as it stands. Whole-row operations carry the row as it is,
// chords at beat positions 5 and 6 included; new rows are empty. Cell
// operations leave beat positions 5 and 6 alone: they are not cells.

#include <optional>
#include <stdexcept>
#include <string>

#include "model/cell_block.h"
#include "model/song_model.h"

namespace varnelo {

// An edit that would lose something; nothing was changed. what() is a
// sentence for the user.
class EditRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Rows holding a pattern, a chord or END would be pushed out of the grid
// (past row 255, or above row 1 by a move up).
class RowsWouldBeLost : public EditRefused {
 public:
  explicit RowsWouldBeLost(int rows);
  int rows() const { return rows_; }

 private:
  int rows_;
};

// A paste would put cells holding something beyond the grid (right of the
// Command column or below row 255).
class CellsWouldBeLost : public EditRefused {
 public:
  explicit CellsWouldBeLost(int cells);
  int cells() const { return cells_; }

 private:
  int cells_;
};

// A pasted value cannot stand in the column it would land in (a chord in
// the Pattern column, a pattern in a beat column...). `row` and `column`
// count from 1 within the pasted cells.
class CellDoesNotFit : public EditRefused {
 public:
  CellDoesNotFit(int row, int column, const CellValue& value, int grid_column);
  int row() const { return row_; }
  int column() const { return column_; }

 private:
  int row_;
  int column_;
};

// `count` empty rows above row `above_row` (1 to 255); that row and the rows
// below move down. Throws RowsWouldBeLost when rows pushed past row 255
// hold something; empty ones are dropped.
void insert_rows(SongTable& table, int above_row, int count);

// Rows first_row to last_row go; the rows below move up and empty rows come
// in at row 255. Never refused.
void delete_rows(SongTable& table, int first_row, int last_row);

// The block's rows change place with the row above (below) them; returns
// the block where its rows now are, with the same columns. At the grid's
// edge there is no row to change place with: the row the move pushes out
// (row 1 up, row 255 down) must be empty and is dropped, an empty row comes
// in at the other end of the block, and the block returned shrinks by that
// row. Throws RowsWouldBeLost when that row holds something.
CellBlock move_rows_up(SongTable& table, const CellBlock& block);
CellBlock move_rows_down(SongTable& table, const CellBlock& block);

// The block's cells become empty: no pattern, no chord, command 0.
void clear_cells(SongTable& table, const CellBlock& block);

// Every row of the block takes its first row's cells, in the block's columns.
void fill_down(SongTable& table, const CellBlock& block);

// The chords in the block's beat cells move by `steps` semitones, as
// transpose_chord moves them; patterns, END and codes that name no note stay.
void transpose_cells(SongTable& table, const CellBlock& block, int steps);

// The block's cells, row by row; first_column() is the block's.
CellRectangle take_cells(const SongTable& table, const CellBlock& block);

// Puts `cells` over the grid from cell (row, column) on, right and down, as
// a spreadsheet pastes; returns the block it wrote (empty cells included).
// Empty cells that fall outside the grid are dropped. Throws, changing
// nothing: CellDoesNotFit for the first value (row by row) that cannot
// stand in its column, CellsWouldBeLost when cells holding something would
// fall outside. An empty rectangle changes nothing and returns the one cell.
CellBlock put_cells(SongTable& table, const CellRectangle& cells, int row, int column);

// Inserts as many rows as `cells` has above row `above_row` and puts the
// cells into them, each in its own grid column (from cells.first_column());
// the new rows' other cells are empty. Returns the new rows, every column.
// Throws, changing nothing: CellDoesNotFit, CellsWouldBeLost (a rectangle
// reaching past the Command column), RowsWouldBeLost (as insert_rows).
CellBlock insert_cell_rows(SongTable& table, const CellRectangle& cells, int above_row);

// Rows 1 to the song's last row, every column: what "mark all" marks. The
// last row is the first END row, or else the last row holding a pattern or
// a chord (played_row_count); nothing when the song is empty.
std::optional<CellBlock> mark_all_block(const SongTable& table);

// The first and the last row after the song's first END row that hold
// something (a pattern, a chord on beats 1 to 4, or another END): rows a
// save leaves out. Nothing when no row after the END row holds anything,
// or when there is no END row.
struct RowSpan {
  int first = 0;
  int last = 0;
  friend bool operator==(const RowSpan& a, const RowSpan& b) {
    return a.first == b.first && a.last == b.last;
  }
};
std::optional<RowSpan> rows_after_end(const SongTable& table);

}  // namespace varnelo
