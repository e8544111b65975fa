/*
 * Builds the song file that the tool tests share, and its odd record on its own. Both functions
 * return by value, so a test can add songs to its own builder before build() without changing what
 * another test gets.
 */
#include "sample_file.h"

namespace varnelo::test {

PlannedSongRecord odd_song() {
  PlannedSongRecord song;
  song.name = "\xE9T\xC9";
  song.size = 99;
  song.bpm = 0;
  song.repeat = 2;
  song.kitsel = 200;
  song.bassel = 255;
  song.data = {0x00,                                // lead byte
               0xC8, 0x20, 0x1D, 0x24, 0x10, 0x02,  // row 1
               0xFF, 0x21, 0xE9, 0x00,              // row 2
               0x00, 0x23, 0x27, 0xE3,              // row 3, END
               0x7A};                               // terminator
  return song;
}

SongFileBuilder sample_file() {
  SongFileBuilder builder;
  builder.pattern({"ROCK1", 10, {}})
      .pattern({"ROCK2", 0, {}})
      .pattern({"POP", 3, {}})
      .pattern({"BALLAD", 7, {}})
      .pattern({"FILL", 0, {}})
      .pattern({"ENDING", 1, {}})
      .first_group(2)
      .second_group(1)
      .song(1, intro_song())
      .song(sample_odd_song, odd_song());
  // Song 99 differs from song 1 in name alone, so tests can check both against the same chords.
  PlannedSongRecord last = intro_song();
  last.name = "LAST";
  builder.song(99, last).after_songs({0xA1, 0xA2, 0xA3, 0xA4, 0xA5});
  return builder;
}

}  // namespace varnelo::test
