/*
 * Reads and writes single cells of a song table as tagged values, and stores rectangles of such
 * values. On reading, the three stored blanks (no_pattern, no_chord, a command without END) all
 * become the one empty kind; on writing, that kind turns back into the blank of the target column.
 * Both directions check the column first and then use it to pick the field of the row.
 * CellRectangle keeps its cells in one vector and refers to no song table.
 */
#include "model/cell_block.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace varnelo {

namespace {

void check_column(int column) {
  if (column < pattern_column || column > command_column) {
    throw std::out_of_range("grid column " + std::to_string(column));
  }
}

}  // namespace

bool operator==(const CellBlock& a, const CellBlock& b) {
  return a.first_row == b.first_row && a.last_row == b.last_row &&
         a.first_column == b.first_column && a.last_column == b.last_column;
}

void check_block(const CellBlock& block) {
  const bool rows_ok = block.first_row >= 1 && block.first_row <= block.last_row &&
                       block.last_row <= SongTable::row_count;
  const bool columns_ok = block.first_column >= pattern_column &&
                          block.first_column <= block.last_column &&
                          block.last_column <= command_column;
  if (!rows_ok || !columns_ok) {
    throw std::out_of_range("cell block rows " + std::to_string(block.first_row) + " to " +
                            std::to_string(block.last_row) + ", columns " +
                            std::to_string(block.first_column) + " to " +
                            std::to_string(block.last_column));
  }
}

bool operator==(const CellValue& a, const CellValue& b) {
  return a.kind == b.kind && a.value == b.value;
}

CellValue cell_value(const SongTable& table, int row, int column) {
  check_column(column);
  const SongRow& song_row = table.row(row);
  if (column == pattern_column) {
    return song_row.pattern == no_pattern ? CellValue{} : CellValue::pattern(song_row.pattern);
  }
  if (column == command_column) {
    // The whole command byte goes into the value, so writing it to another row keeps its low bits
    // too.
    return song_row.has_end() ? CellValue::end(song_row.command) : CellValue{};
  }
  const std::int32_t code = song_row.chord(column_beat(column));
  return code == no_chord ? CellValue{} : CellValue::chord(code);
}

bool fits_column(const CellValue& value, int column) {
  switch (value.kind) {
    case CellKind::empty:
      return true;
    case CellKind::pattern:
      return column == pattern_column;
    case CellKind::chord:
      return is_beat_column(column);
    case CellKind::end:
      return column == command_column;
  }
  // Reached only when kind holds a number that is none of the enumerators; such a value fits no
  // column.
  return false;
}

void set_cell_value(SongTable& table, int row, int column, const CellValue& value) {
  check_column(column);
  SongRow& song_row = table.row(row);
  // Tested before the first assignment, so a value of the wrong kind throws with the row's fields
  // unchanged.
  if (!fits_column(value, column)) {
    throw std::invalid_argument("a cell value of another kind than grid column " +
                                std::to_string(column) + " holds");
  }
  // An empty value passes fits_column() for every column, so each branch below has to supply its
  // own blank.
  const bool empty = value.is_empty();
  if (column == pattern_column) {
    song_row.pattern = empty ? no_pattern : value.value;
  } else if (column == command_column) {
    song_row.command = empty ? 0 : value.value;
  } else {
    song_row.chord(column_beat(column)) = empty ? no_chord : value.value;
  }
}

bool row_holds_something(const SongRow& row) {
  if (row.pattern != no_pattern || row.has_end()) {
    return true;
  }
  for (int beat = 1; beat <= 4; ++beat) {
    if (row.chord(beat) != no_chord) {
      return true;
    }
  }
  return false;
}

CellRectangle::CellRectangle(int first_column, int row_count, int column_count)
    : first_column_(first_column), row_count_(row_count), column_count_(column_count) {
  // Negative sizes must be refused before the resize below, where the cast to size_t would turn -1
  // into a huge count.
  if (row_count < 0 || column_count < 0 || first_column < pattern_column ||
      first_column > command_column) {
    throw std::invalid_argument("cell rectangle of " + std::to_string(row_count) + " by " +
                                std::to_string(column_count) + " from column " +
                                std::to_string(first_column));
  }
  // With 3 rows and 0 columns this makes no cells: empty() is true while row_count() still returns
  // 3.
  cells_.resize(static_cast<std::size_t>(row_count) * static_cast<std::size_t>(column_count));
}

CellValue& CellRectangle::at(int row, int column) {
  // Row and column are tested separately because the flat index alone would hide a bad column:
  // with 6 columns, row 0, column 6 gives index 6, which is the cell at row 1, column 0.
  if (row < 0 || row >= row_count_ || column < 0 || column >= column_count_) {
    throw std::out_of_range("cell " + std::to_string(row) + ", " + std::to_string(column));
  }
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(column_count_) +
                static_cast<std::size_t>(column)];
}

const CellValue& CellRectangle::at(int row, int column) const {
  // Casting const away is sound only as long as the other at() changes nothing and just returns a
  // reference.
  return const_cast<CellRectangle&>(*this).at(row, column);
}

// The shape counts as well as the cells: 0 by 3 and 0 by 0 both hold none, yet differ.
bool operator==(const CellRectangle& a, const CellRectangle& b) {
  return a.first_column_ == b.first_column_ && a.row_count_ == b.row_count_ &&
         a.column_count_ == b.column_count_ && a.cells_ == b.cells_;
}

}  // namespace varnelo
