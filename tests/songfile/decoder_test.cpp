/*
 * Checks how decode_song turns the bytes of one song record into table rows and settings, and
 * where it stops reading. The helpers carry test data along one path: bare song data or a planned
 * record becomes a full record, decode_record reads that into a fresh table and takes the trace
 * from the result, and the test compares rows, flags and trace. The later tests cover the limits:
 * the END row, 255 rows, and a record that breaks off early.
 */
#include <gtest/gtest.h>

#include "song_file_builder.h"
#include "songfile/decoder.h"

namespace varnelo {
namespace {

// What one decoding leaves behind: the rows go into the table handed over, while row count, cut
// flags and settings come back in the DecodedSong, from which the trace is made.
struct Decoded {
  SongTable table;
  DecodedSong song;
  std::vector<std::string> trace;
};

Decoded decode_record(const Bytes& record) {
  Decoded out;
  ByteReader reader{ByteView(record)};
  out.song = decode_song(reader, out.table);
  out.trace = decode_trace(out.song);
  return out;
}

// Wraps bare song data in a record, so a case spells out just the bytes from the leading 0x00 on.
Decoded decode_data(const Bytes& data) {
  test::PlannedSongRecord described;
  described.name = "T";
  described.data = data;
  return decode_record(test::song_record(described));
}

// Slots count from 1 and the array from 0, so chords[0] goes to chord(1).
SongRow row(int index, int pattern, std::array<int, 6> chords, int command) {
  SongRow r;
  r.index = index;
  r.pattern = pattern;
  for (int slot = 1; slot <= 6; ++slot) {
    r.chord(slot) = chords[static_cast<std::size_t>(slot - 1)];
  }
  r.command = command;
  return r;
}

constexpr int N = 255;  // no chord

TEST(Decoder, WorkedExampleGivesRowsSettingsAndTrace) {
  const Decoded d = decode_record(test::song_record(test::intro_song()));

  EXPECT_EQ(d.table.row(1), row(1, 3, {0x00, N, 0x07, N, N, N}, 0x02));
  EXPECT_EQ(d.table.row(2), row(2, 5, {N, 0x19, N, N, N, N}, 0xE3));
  for (int k = 3; k <= 255; ++k) {
    EXPECT_EQ(d.table.row(k), SongRow{}) << "row " << k;
  }
  EXPECT_EQ(d.song.row_count, 2);
  EXPECT_FALSE(d.song.rows_cut);
  EXPECT_FALSE(d.song.data_cut);
  EXPECT_EQ(d.trace, (std::vector<std::string>{"Number beats: 12", "BPM: 120", "Repeat: 1",
                                               "Kitsel: 0", "Bassel: 2"}));
  SongSettings settings;
  settings.name = "KEPT";
  // The name is not among the decoded settings, so one set beforehand must survive.
  apply_decoded_settings(d.song, settings);
  EXPECT_EQ(settings.name, "KEPT");
  EXPECT_EQ(settings.bpm, "120");
  EXPECT_TRUE(settings.repeat);
  EXPECT_EQ(settings.kitsel, 0);
  EXPECT_EQ(settings.bassel, 2);
}

TEST(Decoder, RowGrammarCases) {
  struct Case {
    const char* what;
    Bytes data;
    std::vector<SongRow> rows;
  };
  // A row is a pattern byte, pairs of step and chord, then a closing byte. The position starts at
  // 1, and a step byte from 0x20 to 0x27 moves it on by its low three bits before the chord is
  // stored: 0x24, 0x21, 0x27 reach positions 5, 6 and 13, and 13 has no slot. In the last case
  // 0xFF carries END just as 0xE4 does, so 0x99 is the one byte read after it and no seventh row
  // starts.
  const Case cases[] = {
      {"pattern byte then closing byte: no chords",
       {0x00, 0x07, 0xE4, 0xFF},
       {row(1, 7, {N, N, N, N, N, N}, 0xE4)}},
      {"four chords on positions 1 to 4",
       {0x00, 0x01, 0x20, 10, 0x21, 11, 0x21, 12, 0x21, 13, 0xE1, 0xFF},
       {row(1, 1, {10, 11, 12, 13, N, N}, 0xE1)}},
      {"a first step of 3 reaches beat 4",
       {0x00, 0x01, 0x23, 0x40, 0xE1, 0xFF},
       {row(1, 1, {N, N, N, 0x40, N, N}, 0xE1)}},
      {"the later of two chords on one position stays",
       {0x00, 0x01, 0x20, 5, 0x20, 6, 0xE4, 0xFF},
       {row(1, 1, {6, N, N, N, N, N}, 0xE4)}},
      {"positions 5 and 6 fill chord5 and chord6; 7 and above are dropped",
       {0x00, 0x01, 0x24, 50, 0x21, 60, 0x27, 70, 0x02, 0x02, 0xE4, 0xFF},
       {row(1, 1, {N, N, N, N, 50, 60}, 0x02), row(2, 2, {N, N, N, N, N, N}, 0xE4)}},
      {"a chord byte in the step range is a chord",
       {0x00, 0x01, 0x20, 0x21, 0x21, 0x27, 0xE3, 0xFF},
       {row(1, 1, {0x21, 0x27, N, N, N, N}, 0xE3)}},
      {"chord byte and pattern byte 255 are stored as read",
       {0x00, 0xFF, 0x20, 0xFF, 0xE4, 0xFF},
       {row(1, 255, {N, N, N, N, N, N}, 0xE4)}},
      {"closing bytes without END go on to the next row",
       {0x00, 1, 0x02, 2, 0x00, 3, 0x1F, 4, 0x28, 5, 0x80, 6, 0xFF, 0x99},
       {row(1, 1, {N, N, N, N, N, N}, 0x02), row(2, 2, {N, N, N, N, N, N}, 0x00),
        row(3, 3, {N, N, N, N, N, N}, 0x1F), row(4, 4, {N, N, N, N, N, N}, 0x28),
        row(5, 5, {N, N, N, N, N, N}, 0x80), row(6, 6, {N, N, N, N, N, N}, 0xFF)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Decoded d = decode_data(c.data);
    EXPECT_EQ(d.song.row_count, static_cast<int>(c.rows.size()));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(d.table.row(static_cast<int>(i) + 1), c.rows[i]) << "row " << i + 1;
    }
    // The row after the last expected one must still be untouched, which shows that decoding
    // stopped at the END row.
    EXPECT_EQ(d.table.row(static_cast<int>(c.rows.size()) + 1), SongRow{});
    EXPECT_FALSE(d.song.data_cut);
  }
}

// 0x42 stands where the other songs have 0xFF, because the byte after an END row is consumed
// whatever its value. One byte more or less would leave the reader at the wrong place for the next
// record.
TEST(Decoder, EndRowConsumesExactlyOneMoreByte) {
  test::PlannedSongRecord described;
  described.data = {0x00, 0x01, 0xE0, 0x42};
  Bytes record = test::song_record(described);
  record.push_back(0x99);  // the next record's first byte
  ByteReader reader{ByteView(record)};
  SongTable table;
  decode_song(reader, table);
  EXPECT_EQ(reader.position(), record.size() - 1);
}

TEST(Decoder, EmptySongStoresNoRowsButDecodesItsSettings) {
  test::PlannedSongRecord described;
  described.bpm = 0;
  described.repeat = 2;
  described.kitsel = 7;
  described.bassel = 200;
  const Decoded d = decode_record(test::song_record(described));
  EXPECT_EQ(d.song.row_count, 0);
  EXPECT_FALSE(has_end_row(d.table));
  EXPECT_EQ(d.table.row(1), SongRow{});
  EXPECT_EQ(d.trace, (std::vector<std::string>{"Number beats: 0", "BPM: 0", "Repeat: 2",
                                               "Kitsel: 7", "Bassel: 200"}));
  SongSettings settings;
  apply_decoded_settings(d.song, settings);
  EXPECT_EQ(settings.bpm, "0");
  EXPECT_FALSE(settings.repeat);    // only the byte 1 means on
  EXPECT_EQ(settings.bassel, 200);  // kept as read, for a save to write back
}

// The size field shows up in the trace alone. The END row decides where the rows stop, so a size
// of 1 or -3 still gives both rows of the intro song.
TEST(Decoder, SizeFieldPlaysNoPartInTheRows) {
  for (std::int32_t size : {1, 12, 4000, -3}) {
    SCOPED_TRACE("size " + std::to_string(size));
    test::PlannedSongRecord described = test::intro_song();
    described.size = size;
    const Decoded d = decode_record(test::song_record(described));
    EXPECT_EQ(d.song.row_count, 2);
    EXPECT_EQ(d.table.row(2).command, 0xE3);
    EXPECT_EQ(d.trace.front(), "Number beats: " + std::to_string(size));
  }
}

TEST(Decoder, StopsAfterRow255AndSaysSo) {
  Bytes data{0x00};
  for (int k = 0; k < 300; ++k) {
    data.push_back(static_cast<std::uint8_t>(k % 200));
    data.push_back(0x04);
  }
  // None of the 300 closing bytes has END, so only the row limit can stop the decoder. Row 255
  // comes from k = 254, which makes its pattern 254 - 200 = 54.
  const Decoded d = decode_data(data);
  EXPECT_EQ(d.song.row_count, 255);
  EXPECT_TRUE(d.song.rows_cut);
  EXPECT_EQ(d.table.row(255).pattern, 254 % 200);
}

TEST(Decoder, Row255MayBeTheEndRow) {
  Bytes data{0x00};
  for (int k = 1; k < 255; ++k) {
    data.insert(data.end(), {0x01, 0x04});
  }
  data.insert(data.end(), {0x02, 0xE4, 0xFF});
  const Decoded d = decode_data(data);
  // The count is 255 here as well, but rows_cut stays off: the flag tells of a song that goes on
  // past row 255, not of a full table.
  EXPECT_EQ(d.song.row_count, 255);
  EXPECT_FALSE(d.song.rows_cut);
  EXPECT_EQ(first_end_row(d.table), 255);
}

TEST(Decoder, StreamEndingEarlyStopsWithWhatItHas) {
  const Bytes whole = test::song_record(test::intro_song());
  // The prefixes run from no bytes at all to a record that lacks just the byte after the END row.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    const Decoded d = decode_record(cut);
    EXPECT_TRUE(d.song.data_cut) << length;
    EXPECT_EQ(d.trace.size(), 5u) << length;
    EXPECT_LE(d.song.row_count, 2) << length;
  }
  // Cut right after row 1's closing byte: row 1 is whole.
  const Decoded d = decode_record(Bytes(whole.begin(), whole.begin() + 264 + 7));
  // The song data starts at 264: 256 bytes of name area, 4 of size and 4 of settings. The 7 bytes
  // kept from it are the leading 0x00 and row 1, 03 20 00 22 07 02.
  EXPECT_EQ(d.table.row(1).command, 0x02);
  EXPECT_EQ(d.table.row(1).chord3, 0x07);
}

}  // namespace
}  // namespace varnelo
