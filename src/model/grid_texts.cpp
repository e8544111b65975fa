#include "model/grid_texts.h"

#include <cstddef>

#include "model/chord.h"

namespace varnelo {

namespace {

constexpr std::int32_t largest_chord_code = 255;

std::string beat_text(std::int32_t code) {
  if (code == no_chord || code < 0 || code > largest_chord_code) {
    return {};
  }
  return chord_text(static_cast<ChordCode>(code));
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
  for (int beat = 1; beat <= 4; ++beat) {
    texts[static_cast<std::size_t>(first_beat_column + beat - 2)] = beat_text(row.chord(beat));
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

std::string kit_select_caption(int item) {
  return "Kitsel " + std::to_string(item + 1);
}

std::string bass_select_caption(int item) {
  return "Bassel " + std::to_string(item + 1);
}

}  // namespace varnelo
