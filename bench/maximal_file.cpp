#include "maximal_file.h"

#include "model/song_model.h"
#include "song_file_builder.h"
#include "songfile/encoder.h"

namespace varnelo::bench {

namespace {

// 255 rows, every pattern used, four chords a row cycling through all roots
// and types, END on the last row: the longest song data there is (S = 2552).
SongTable full_song(int song) {
  SongTable table;
  for (int k = 1; k <= SongTable::row_count; ++k) {
    SongRow& row = table.row(k);
    row.pattern = (k + song) % 255;
    for (int beat = 1; beat <= 4; ++beat) {
      row.chord(beat) = make_chord((k + beat + song) % 12, (k * beat) % 16);
    }
  }
  set_row_end(table, SongTable::row_count, true);
  return table;
}

}  // namespace

Bytes maximal_song_file() {
  test::SongFileBuilder builder;
  for (int i = 0; i < 255; ++i) {
    builder.pattern(test::PlannedPatternBlock{"PAT" + std::to_string(i),
                                              maximal_pattern_data_length, std::nullopt});
  }
  builder.first_group(32).second_group(32);
  for (int song = 1; song <= 99; ++song) {
    test::PlannedSongRecord described;
    described.name = "MAX" + std::to_string(song);
    described.bpm = static_cast<std::uint8_t>(60 + song);
    described.data = encode_song_data(full_song(song));
    builder.song(song, described);
  }
  builder.after_songs(Bytes(maximal_bytes_after_songs, 0x5A));
  return builder.build();
}

}  // namespace varnelo::bench
