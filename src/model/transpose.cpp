#include "model/transpose.h"

namespace varnelo {

std::int32_t transpose_chord(std::int32_t code, int steps) {
  if (code < 0 || code >= no_chord) {
    return code;
  }
  const auto chord = static_cast<ChordCode>(code);
  if (!has_root_name(chord)) {
    return code;
  }
  constexpr int notes = static_cast<int>(root_names.size());
  const int root = ((chord_root(chord) + steps) % notes + notes) % notes;
  return make_chord(root, chord_type(chord));
}

void transpose_song(SongTable& table, int steps) {
  for (int number = 1; number <= SongTable::row_count; ++number) {
    SongRow& row = table.row(number);
    for (int position = 1; position <= 6; ++position) {
      row.chord(position) = transpose_chord(row.chord(position), steps);
    }
  }
}

}  // namespace varnelo
