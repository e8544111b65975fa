/*
 * Builds the song records and the sample file that tests read, and performs a load and save
 * through SongFile to give the bytes such a save produces. The records are plain data handed to
 * the builder, so a test can change a copy before using it.
 */
#include "sample_file.h"

#include "songfile/message_sink.h"
#include "songfile/song_file.h"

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
  // A renamed copy of song 1's record, so both hold the same data.
  PlannedSongRecord last = intro_song();
  last.name = "LAST";
  builder.song(99, last).after_songs({0xA1, 0xA2, 0xA3, 0xA4, 0xA5});
  return builder;
}

PlannedSongRecord overlong_song() {
  PlannedSongRecord song;
  song.name = "LONG";
  song.data = {0x00};
  for (int row = 1; row <= 256; ++row) {
    song.data.push_back(0x01);
    // Each row takes two bytes, and only row 256 closes with 0xE4, making 1 + 512 + 1 = 514 bytes
    // in all.
    song.data.push_back(row == 256 ? 0xE4 : 0x04);
  }
  song.data.push_back(0xFF);
  return song;
}

Bytes window_save(const std::string& file, int number, const std::string& target) {
  const SongFile opened = SongFile::open(file);
  // Song numbers start at 1, the indexes SongFile takes at 0.
  const LoadedSong song = opened.load_song(number - 1);
  struct Quiet : MessageSink {
    void show(const std::string&) override {}
  } quiet;
  opened.write_song_file(number - 1, song.table, song.settings, target, quiet);
  return read_file(target);
}

}  // namespace varnelo::test
