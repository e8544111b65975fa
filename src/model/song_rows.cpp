#include "model/song_rows.h"

#include <cstddef>

namespace varnelo {

namespace {

bool holds_something(const SongRow& row) {
  if (row.pattern != no_pattern) {
    return true;
  }
  for (int beat = 1; beat <= 4; ++beat) {
    if (row.chord(beat) != no_chord) {
      return true;
    }
  }
  return false;
}

}  // namespace

int played_row_count(const SongTable& table) {
  if (const int end_row = first_end_row(table); end_row != 0) {
    return end_row;
  }
  for (int k = SongTable::row_count; k >= 1; --k) {
    if (holds_something(table.row(k))) {
      return k;
    }
  }
  return 0;
}

std::string pattern_label(std::int32_t pattern, const std::vector<std::string>& catalogue) {
  if (pattern == no_pattern) {
    return {};
  }
  if (pattern >= 0 && static_cast<std::size_t>(pattern) < catalogue.size()) {
    return catalogue[static_cast<std::size_t>(pattern)];
  }
  return "pattern " + std::to_string(pattern);
}

}  // namespace varnelo
