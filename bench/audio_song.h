#pragma once

// The song the sound benchmarks play: 16 rows at 120 BPM (32 seconds), a
// chord on every beat, ninths and sevenths of four and five notes among
// them, the band in its busiest style (samba: 32 drum hits and 8 bass notes
// a bar) and the click: more notes at once than a song usually has.

#include "model/song_midi.h"
#include "model/song_model.h"

namespace varnelo::bench {

inline constexpr int audio_song_rows = 16;
inline constexpr int audio_song_bpm = 120;
inline constexpr double audio_song_seconds = audio_song_rows * 4 * 60.0 / audio_song_bpm;

inline SongTable audio_song_table() {
  // C NON, A MI9, F MA9, G 7TH: five, five, five and four notes.
  constexpr int chords[] = {0xF0, 0xC9, 0xD5, 0x27};
  SongTable table;
  for (int row = 1; row <= audio_song_rows; ++row) {
    set_row_pattern(table, row, 0);
    for (int beat = 1; beat <= 4; ++beat) {
      set_beat_chord(table, row, beat, chords[(row + beat) % 4]);
    }
  }
  set_row_end(table, audio_song_rows, true);
  return table;
}

inline MidiSong audio_song() {
  return {1, "BENCH", audio_song_bpm};
}

// The pattern every row plays.
inline PatternCatalogue audio_song_patterns() {
  return {"SAMBA"};
}

inline MidiOptions audio_song_options() {
  MidiOptions options;
  options.click = true;
  options.backing = true;
  return options;
}

}  // namespace varnelo::bench
