/*
 * Finds where a song stops: the first END row decides, even if it is empty or rows after it hold
 * chords.
 */
#include "model/song_rows.h"

namespace varnelo {

namespace {

bool holds_something(const SongRow& row) {
  if (row.pattern != no_pattern) {
    return true;
  }
  for (int beat = 1; beat <= beats_per_row; ++beat) {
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
  // Searches from the bottom up, so blank rows inside the song still count.
  for (int k = SongTable::row_count; k >= 1; --k) {
    if (holds_something(table.row(k))) {
      return k;
    }
  }
  return 0;
}

}  // namespace varnelo
