#include <gtest/gtest.h>

#include "song_file_builder.h"
#include "songfile/errors.h"
#include "songfile/scan.h"

namespace varnelo {
namespace {

using test::PlannedSongRecord;
using test::SongFileBuilder;

// Song data of `rows` rows in which every pattern byte and chord byte carries
// the END bits (0xE0 to 0xFF) and only the closing byte of the last row does
// among the step and closing bytes. `chords` chord events per row (0 to 4).
Bytes rows_with_end_bits_everywhere(int rows, int chords) {
  Bytes data{0x00};
  for (int r = 1; r <= rows; ++r) {
    data.push_back(static_cast<std::uint8_t>(0xE0 + r % 32));  // pattern byte
    for (int c = 0; c < chords; ++c) {
      data.push_back(0x21);                                            // step byte
      data.push_back(static_cast<std::uint8_t>(0xFF - (r + c) % 32));  // chord byte
    }
    data.push_back(r == rows ? 0xE1 : 0x01);  // closing byte
  }
  data.push_back(0xFF);
  return data;
}

// Long song data, with the END row at every even distance a block of 128
// bytes can put it (songs 1 to 64: 129 to 192 rows of two bytes, so the
// closing byte lies 256 to 382 bytes after the first one the search tests),
// shorter songs of every row length besides, and bytes that only a step or
// closing byte could turn into an END row all around: the scan must end each
// song exactly where its terminator byte lies.
TEST(ScanLongData, EachSongEndsRightAfterItsTerminatorWhereverTheEndRowFalls) {
  SongFileBuilder file;
  for (int song = 1; song <= 99; ++song) {
    PlannedSongRecord described;
    described.name = "L" + std::to_string(song);
    described.data = song <= 64 ? rows_with_end_bits_everywhere(128 + song, 0)
                                : rows_with_end_bits_everywhere(song - 64, song % 5);
    file.song(song, described);
  }
  file.after_songs(Bytes(40, 0xE0));
  const Bytes bytes = file.build();

  const ScanResult scan = scan_song_file(bytes);
  for (int song = 1; song <= 99; ++song) {
    EXPECT_EQ(static_cast<std::size_t>(scan.song_list[static_cast<std::size_t>(song - 1)].offset),
              file.record_offset(song))
        << "song " << song;
  }
  EXPECT_EQ(scan.song_area_end, file.song_area_end());
}

// A long last song whose END row's closing byte is the file's last byte has
// its END row but no terminator byte: damage that says so, named where the
// missing byte belongs.
TEST(ScanLongData, EndRowWithoutItsTerminatorAtTheEndOfTheFileIsDamage) {
  SongFileBuilder file;
  PlannedSongRecord described;
  described.name = "CUT";
  described.data = rows_with_end_bits_everywhere(40, 4);
  described.data.pop_back();
  file.song(99, described);
  const Bytes bytes = file.build();
  try {
    scan_song_file(bytes);
    FAIL() << "no damage reported";
  } catch (const FileDamage& damage) {
    EXPECT_NE(damage.problem().find("song 99"), std::string::npos) << damage.what();
    EXPECT_NE(damage.problem().find("has its END row, but the file ends where the terminator byte"),
              std::string::npos)
        << damage.what();
    EXPECT_EQ(damage.offset(), bytes.size());
  }
}

}  // namespace
}  // namespace varnelo
