#pragma once

// The grid's cells as values: where a block of cells lies, what one cell
// holds, and a rectangle of cell values taken out of a song or read from
// the clipboard. The block operations (block_edit.h) and the clipboard's
// forms (clipboard_cells.h) work on these.

#include <cstdint>
#include <vector>

#include "model/grid_texts.h"
#include "model/song_model.h"

namespace varnelo {

// A block of cells: rows first_row to last_row (1 to 255) and grid columns
// first_column to last_column (pattern_column 1, the beats 2 to 5,
// command_column 6), both ends included.
struct CellBlock {
  int first_row = 1;
  int last_row = 1;
  int first_column = pattern_column;
  int last_column = command_column;

  int row_count() const { return last_row - first_row + 1; }
  int column_count() const { return last_column - first_column + 1; }

  friend bool operator==(const CellBlock& a, const CellBlock& b);
  friend bool operator!=(const CellBlock& a, const CellBlock& b) { return !(a == b); }
};

// Throws std::out_of_range for a block that does not lie within rows 1 to
// 255 and columns 1 to 6, or whose last row or column comes before its
// first: the window marks only real cells, so this is a caller's fault.
void check_block(const CellBlock& block);

// What a cell holds. A command cell holds END or nothing: a closing byte
// without the END flag shows nothing and a save computes it anew, so it is
// an empty cell.
enum class CellKind { empty, pattern, chord, end };

struct CellValue {
  CellKind kind = CellKind::empty;
  // The pattern number, the chord code or the command byte (0xE0 and up,
  // low bits as read); 0 for an empty cell.
  std::int32_t value = 0;

  static CellValue pattern(std::int32_t number) { return {CellKind::pattern, number}; }
  static CellValue chord(std::int32_t code) { return {CellKind::chord, code}; }
  static CellValue end(std::int32_t command = end_flag) { return {CellKind::end, command}; }

  bool is_empty() const { return kind == CellKind::empty; }

  friend bool operator==(const CellValue& a, const CellValue& b);
  friend bool operator!=(const CellValue& a, const CellValue& b) { return !(a == b); }
};

// The value of the cell in song row `row` (1 to 255), grid column `column`
// (1 to 6). Throws std::out_of_range outside the grid.
CellValue cell_value(const SongTable& table, int row, int column);

// Whether `value` may stand in grid column `column`: a pattern in the
// pattern column, a chord in a beat column, END in the command column, and
// an empty cell anywhere.
bool fits_column(const CellValue& value, int column);

// Puts `value` into one cell: an empty value clears it (no pattern, no
// chord, command 0). Throws std::invalid_argument when the value does not
// fit the column, std::out_of_range outside the grid.
void set_cell_value(SongTable& table, int row, int column, const CellValue& value);

// True when a row holds something a save writes or the grid shows: a
// pattern, a chord on beats 1 to 4, or END. Chords at beat positions 5 and
// 6 and a closing byte without the END flag are neither shown nor saved.
bool row_holds_something(const SongRow& row);

// Cell values in rows and columns, as taken out of a block or read from the
// clipboard. `first_column` is the grid column the first column came from
// (or, for plain text, is read for); a paste of whole rows puts the cells
// back in those columns.
class CellRectangle {
 public:
  CellRectangle() = default;
  // All cells empty. Throws std::invalid_argument for negative sizes or a
  // first column outside 1 to 6.
  CellRectangle(int first_column, int row_count, int column_count);

  int first_column() const { return first_column_; }
  int row_count() const { return row_count_; }
  int column_count() const { return column_count_; }
  bool empty() const { return cells_.empty(); }

  // Row and column count from 0 here. Throws std::out_of_range outside.
  CellValue& at(int row, int column);
  const CellValue& at(int row, int column) const;

  friend bool operator==(const CellRectangle& a, const CellRectangle& b);
  friend bool operator!=(const CellRectangle& a, const CellRectangle& b) { return !(a == b); }

 private:
  int first_column_ = pattern_column;
  int row_count_ = 0;
  int column_count_ = 0;
  std::vector<CellValue> cells_;  // row by row
};

}  // namespace varnelo
