#pragma once

// What the song grid shows, as plain text: the header row, the row numbers
// and the texts of the 255 song rows. Kept free of Qt so the rules can be
// checked without a window; the window only copies these texts.

#include <array>
#include <string>
#include <vector>

#include "model/pattern_catalogue.h"
#include "model/song_model.h"

namespace varnelo {

// Grid columns: 0 holds the row numbers, 1 the pattern, 2 to 5 beats 1 to 4,
// 6 the command. Grid row 0 is the header row; grid row k shows table row k.
inline constexpr int grid_column_count = 7;
inline constexpr int grid_row_count = SongTable::row_count + 1;
inline constexpr int pattern_column = 1;
inline constexpr int first_beat_column = 2;
inline constexpr int last_beat_column = first_beat_column + beats_per_row - 1;
inline constexpr int command_column = 6;
inline constexpr int song_column_count = grid_column_count - 1;

// The grid column of beat 1 to 4, and the beat of a beat column.
inline constexpr int beat_column(int beat) {
  return first_beat_column + beat - 1;
}
inline constexpr int column_beat(int column) {
  return column - first_beat_column + 1;
}
inline constexpr bool is_beat_column(int column) {
  return column >= first_beat_column && column <= last_beat_column;
}

// Row 0, columns 0 to 6; the corner cell is empty.
const std::array<std::string, grid_column_count>& grid_header_texts();

// The text of column 0 in grid row k (1 to 255): k in decimal.
std::string row_number_text(int row);

// Columns 1 to 6 of one song row (index 0 here is grid column 1).
using SongRowTexts = std::array<std::string, song_column_count>;
// Index k - 1 holds grid row k.
using SongGridTexts = std::array<SongRowTexts, SongTable::row_count>;

// The pattern column shows the name of the row's pattern, and nothing for
// a number beyond the catalogue.
SongRowTexts song_row_texts(const SongRow& row, const PatternCatalogue& patterns);

SongGridTexts song_grid_texts(const SongTable& table, const PatternCatalogue& patterns);
// Rows `first` to `last` (1 to 255) of song_grid_texts, without the others.
std::vector<SongRowTexts> song_rows_texts(const SongTable& table, const PatternCatalogue& patterns,
                                          int first, int last);

// A song cell as a screen reader says it, from the text the grid shows in
// grid row `row` and `column`: "Row 3, Beat 1, A minor seventh" (a chord in
// words, spoken_chord of model/chord.h), "Row 3, Pattern, BALLAD", "Row 8,
// Command, END", "Row 9, Beat 2, empty".
std::string spoken_cell(int row, int column, const std::string& text);

}  // namespace varnelo
