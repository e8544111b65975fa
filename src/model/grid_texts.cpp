/*
 * Builds the strings of the song grid and the sentence for a single cell. The whole table and a
 * range of rows both go through song_row_texts, so a row reads the same either way.
 */
#include "model/grid_texts.h"

#include <cstddef>
#include <optional>

#include "model/chord.h"

namespace varnelo {

namespace {

// A slot without a chord gives an empty text, which spoken_cell later says as "empty".
std::string beat_text(std::int32_t slot) {
  const std::optional<ChordCode> chord = slot_chord(slot);
  return chord ? chord_text(*chord) : std::string();
}

}  // namespace

const std::array<std::string, grid_column_count>& grid_header_texts() {
  static const std::array<std::string, grid_column_count> texts{
      "", "Pattern", "Beat 1", "Beat 2", "Beat 3", "Beat 4", "Command"};
  return texts;
}

std::string row_number_text(int row) {
  return std::to_string(row);
}

SongRowTexts song_row_texts(const SongRow& row, const PatternCatalogue& patterns) {
  SongRowTexts texts;
  texts[pattern_column - 1] = patterns.grid_text(row.pattern);
  for (int beat = 1; beat <= beats_per_row; ++beat) {
    // The array leaves out the row number column, so an index is the grid column less 1: beat 1 is
    // column 2 and index 1.
    texts[static_cast<std::size_t>(beat_column(beat) - 1)] = beat_text(row.chord(beat));
  }
  if (row.has_end()) {
    texts[command_column - 1] = "END";
  }
  return texts;
}

SongGridTexts song_grid_texts(const SongTable& table, const PatternCatalogue& patterns) {
  SongGridTexts texts;
  for (int k = 1; k <= SongTable::row_count; ++k) {
    texts[static_cast<std::size_t>(k - 1)] = song_row_texts(table.row(k), patterns);
  }
  return texts;
}

// Both ends are included; with first greater than last the result is empty.
std::vector<SongRowTexts> song_rows_texts(const SongTable& table, const PatternCatalogue& patterns,
                                          int first, int last) {
  std::vector<SongRowTexts> texts;
  for (int k = first; k <= last; ++k) {
    texts.push_back(song_row_texts(table.row(k), patterns));
  }
  return texts;
}

std::string spoken_cell(int row, int column, const std::string& text) {
  std::string value = text;
  if (text.empty()) {
    value = "empty";
  } else if (is_beat_column(column)) {
    // Works back from the shown text to the chord; a text that is no chord is spoken as it stands.
    if (const std::optional<ChordCode> chord = chord_of_text(text)) {
      value = spoken_chord(*chord);
    }
  }
  return "Row " + row_number_text(row) + ", " +
         grid_header_texts()[static_cast<std::size_t>(column)] + ", " + value;
}

}  // namespace varnelo
