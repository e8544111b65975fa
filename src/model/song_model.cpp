/*
 * Gives numbered access to a song's rows and chord slots, and the edits made through it. The edits
 * reach a row through SongTable::row, which rejects a bad row number, and the END queries share
 * one search from row 1 upwards.
 */
#include "model/song_model.h"

#include <stdexcept>

namespace varnelo {

std::int32_t& SongRow::chord(int position) {
  switch (position) {
    case 1:
      return chord1;
    case 2:
      return chord2;
    case 3:
      return chord3;
    case 4:
      return chord4;
    case 5:
      return chord5;
    case 6:
      return chord6;
    default:
      throw std::out_of_range("chord position " + std::to_string(position));
  }
}

// The cast only lets the switch be shared: that overload changes nothing itself, and the code
// comes back by value.
std::int32_t SongRow::chord(int position) const {
  return const_cast<SongRow&>(*this).chord(position);
}

// The index counts too, so rows with the same music but different indexes are unequal.
bool operator==(const SongRow& a, const SongRow& b) {
  return a.index == b.index && a.pattern == b.pattern && a.chord1 == b.chord1 &&
         a.chord2 == b.chord2 && a.chord3 == b.chord3 && a.chord4 == b.chord4 &&
         a.chord5 == b.chord5 && a.chord6 == b.chord6 && a.command == b.command;
}

SongRow& SongTable::row(int number) {
  if (number < 1 || number > row_count) {
    throw std::out_of_range("song row " + std::to_string(number));
  }
  return rows_[static_cast<std::size_t>(number - 1)];
}

const SongRow& SongTable::row(int number) const {
  return const_cast<SongTable&>(*this).row(number);
}

void reset_song_table(SongTable& table) {
  for (int k = 1; k <= SongTable::row_count; ++k) {
    table.row(k) = SongRow{};
  }
}

void set_beat_chord(SongTable& table, int row, int beat, std::int32_t code) {
  // Checked here because chord() would also accept 5 and 6, which this edit must not reach.
  if (beat < 1 || beat > beats_per_row) {
    return;
  }
  table.row(row).chord(beat) = code;
}

void set_row_pattern(SongTable& table, int row, std::int32_t pattern) {
  table.row(row).pattern = pattern;
}

void set_row_end(SongTable& table, int row, bool on) {
  table.row(row).command = on ? end_flag : 0;
}

bool has_end_row(const SongTable& table) {
  return first_end_row(table) != 0;
}

int first_end_row(const SongTable& table) {
  for (int k = 1; k <= SongTable::row_count; ++k) {
    if (table.row(k).has_end()) {
      return k;
    }
  }
  return 0;
}

}  // namespace varnelo
