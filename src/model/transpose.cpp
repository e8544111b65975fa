/*
 * Moves chords by semitones, one code at a time or over a whole table, beat positions 5 and 6
 * included.
 */
#include "model/transpose.h"

#include <optional>

namespace varnelo {

std::int32_t transpose_chord(std::int32_t code, int steps) {
  const std::optional<ChordCode> chord = slot_chord(code);
  if (!chord || !has_root_name(*chord)) {
    return code;
  }
  constexpr int notes = static_cast<int>(root_names.size());
  // The remainder keeps its sign in C++, hence the second round: root 2 moved by -5 gives -3, then
  // 9.
  const int root = ((chord_root(*chord) + steps) % notes + notes) % notes;
  return make_chord(root, chord_type(*chord));
}

void transpose_song(SongTable& table, int steps) {
  for (int number = 1; number <= SongTable::row_count; ++number) {
    SongRow& row = table.row(number);
    for (int position = 1; position <= chord_slots_per_row; ++position) {
      row.chord(position) = transpose_chord(row.chord(position), steps);
    }
  }
}

}  // namespace varnelo
