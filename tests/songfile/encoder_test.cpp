/*
 * Checks the bytes the encoder writes for a table and its settings, and what it refuses to write.
 * Whole records and single rows are compared with bytes spelled out by hand, and single rows also
 * go back through decode_song to show that chords and END survive the trip. A song needs an END
 * row before it can be counted or encoded, and its tempo text must parse as an integer. The last
 * tests cover that parsing and how its error comes out of the encoder.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "file_helpers.h"
#include "same_bytes.h"
#include "song_file_builder.h"
#include "songfile/decoder.h"
#include "songfile/encoder.h"
#include "songfile/errors.h"
#include "songfile/tempo.h"

namespace varnelo {
namespace {

// Marks a beat without a chord. 0 is a real chord and gets written.
constexpr int N = 255;

// Sets the pattern, beats 1 to 4 and the command, and leaves chord5 and chord6 as they were. The
// END flag travels in the command, as in 0xE0.
void put_row(SongTable& table, int k, int pattern, std::array<int, 4> beats, int command) {
  SongRow& r = table.row(k);
  r.pattern = pattern;
  for (int beat = 1; beat <= 4; ++beat) {
    r.chord(beat) = beats[static_cast<std::size_t>(beat - 1)];
  }
  r.command = command;
}

// The beats 1 to 4 the decoder reads from a row as the encoder wrote it, and
// whether that row ends the song. A row that does not is followed by an END
// row, as in every saved song.
std::pair<std::array<int, 4>, bool> decoded_row(const Bytes& row, bool last) {
  // Song data opens with one 0x00 before the first row, so a bare row needs it in front to be
  // decoded.
  Bytes data{0x00};
  data.insert(data.end(), row.begin(), row.end());
  if (!last) {
    // Pattern 0, no chords, END. Without this row the decoder would run out of data after the row
    // under test.
    data.insert(data.end(), {0x00, 0xE4, 0xFF});
  }
  // A minimal header: 256 blanks for the name area, the size, then tempo 96 with the other three
  // settings 0. The rows start after these 264 bytes.
  Bytes record(256, 0x20);
  append_i32le(record, static_cast<std::int32_t>(data.size()));
  record.insert(record.end(), {96, 0, 0, 0});
  record.insert(record.end(), data.begin(), data.end());
  SongTable table;
  ByteReader reader{ByteView(record)};
  decode_song(reader, table);
  const SongRow& first = table.row(1);
  return {{first.chord1, first.chord2, first.chord3, first.chord4}, first.has_end()};
}

// Builds the full 256 bytes: 6 of name, 6 of 0x3F, 4 blanks and 240 zeros. The caller must pass
// exactly six bytes, or everything behind them shifts.
Bytes name_area_with(const Bytes& first_six) {
  Bytes area = first_six;
  area.insert(area.end(), 6, 0x3F);
  area.insert(area.end(), 4, 0x20);
  area.insert(area.end(), 240, 0x00);
  return area;
}

TEST(Encoder, WorkedExampleRecordByteForByte) {
  SongTable table;
  put_row(table, 1, 3, {0x19, N, 0x09, N}, 0);
  put_row(table, 2, 3, {N, N, N, N}, 0);
  table.row(2).chord5 = 0x10;  // left by a decoder; never written
  put_row(table, 3, 7, {N, N, N, 0x29}, 0xE0);
  // Row 3 already ends the song, so this row must not appear in the record, although it has END
  // too.
  put_row(table, 4, 2, {0x00, N, N, N}, 0xE0);
  SongSettings settings;
  settings.name = "JIG";
  settings.bpm = "96";
  settings.repeat = false;
  settings.kitsel = 7;
  settings.bassel = -1;

  Bytes expected = name_area_with({0x4A, 0x49, 0x47, 0x20, 0x20, 0x20});
  const Bytes rest{0x0E, 0x00, 0x00, 0x00, 0x60, 0x00, 0x07, 0xFF, 0x00, 0x03, 0x20,
                   0x19, 0x22, 0x09, 0x02, 0x03, 0x04, 0x07, 0x23, 0x29, 0xE1, 0xFF};
  expected.insert(expected.end(), rest.begin(), rest.end());

  // The leading 0x00 and the final 0xFF make 2 bytes, each row adds 2 for pattern and closing
  // byte, and each chord adds 2: 2 + 3 * 2 + 3 * 2 = 14, the 0x0E in the size field.
  EXPECT_EQ(count_song_data(table), 14);
  EXPECT_TRUE(test::same_bytes(expected, encode_song_record(table, settings)));
}

TEST(Encoder, FileFormatExampleRecordByteForByte) {
  SongTable table;
  put_row(table, 1, 3, {0x00, N, 0x07, N}, 0x02);
  put_row(table, 2, 5, {N, 0x19, N, N}, 0xE3);
  SongSettings settings{"INTRO", "120", true, 0, 2};
  const Bytes record = encode_song_record(table, settings);
  // The name with one trailing blank, the fixed filler, S = 12, the settings
  // and the song data as the file format describes them.
  Bytes expected = name_area_with({0x49, 0x4E, 0x54, 0x52, 0x4F, 0x20});
  const Bytes rest{0x0C, 0, 0, 0, 0x78, 0x01, 0x00, 0x02};
  expected.insert(expected.end(), rest.begin(), rest.end());
  const Bytes data = test::intro_song_data();
  expected.insert(expected.end(), data.begin(), data.end());
  EXPECT_TRUE(test::same_bytes(expected, record));
  // 256 of name area, 4 of size, 4 of settings and 12 of song data.
  EXPECT_EQ(record.size(), 276u);
}

TEST(Encoder, RowsByWhichBeatsHoldChords) {
  struct Case {
    std::array<int, 4> beats;
    bool last;
    Bytes bytes;  // after the pattern byte 0x05
  };
  // A step byte is 0x20 plus the distance from the current position, which starts at 1. The
  // closing byte is 5 minus the last beat with a chord, or 4 if there is none; the END row adds
  // 0xE0 to it and a 0xFF after it. For chords on beats 1 and 3 in an END row the steps are 0x20
  // and 0x22, and the closing byte is 0xE0 + 5 - 3 = 0xE2.
  const Case cases[] = {
      {{N, N, N, N}, false, {0x04}},
      {{N, N, N, N}, true, {0xE4, 0xFF}},
      {{1, N, N, N}, false, {0x20, 1, 0x04}},  // beat 1 leaves the position at 1
      {{1, N, N, N}, true, {0x20, 1, 0xE4, 0xFF}},
      {{1, 2, 3, 4}, false, {0x20, 1, 0x21, 2, 0x21, 3, 0x21, 4, 0x01}},
      {{N, 2, N, N}, false, {0x21, 2, 0x03}},
      {{N, N, 3, N}, false, {0x22, 3, 0x02}},
      {{N, N, N, 4}, false, {0x23, 4, 0x01}},
      {{N, N, N, 4}, true, {0x23, 4, 0xE1, 0xFF}},
      {{N, 2, N, 4}, false, {0x21, 2, 0x22, 4, 0x01}},
      {{1, N, 3, N}, true, {0x20, 1, 0x22, 3, 0xE2, 0xFF}},
      {{0x27, N, N, N}, false, {0x20, 0x27, 0x04}},  // a chord in the step range
  };
  for (const Case& c : cases) {
    std::string chords;
    for (const int beat : c.beats) {
      chords += beat == N ? " -" : " " + std::to_string(beat);
    }
    SCOPED_TRACE("chords" + chords + (c.last ? ", the END row" : ""));
    SongRow row;
    row.pattern = 5;
    row.command = 0xE3;  // the closing byte as read plays no part
    for (int beat = 1; beat <= 4; ++beat) {
      row.chord(beat) = c.beats[static_cast<std::size_t>(beat - 1)];
    }
    // Slots 5 and 6 are not written, so this chord must leave the bytes unchanged.
    row.chord6 = 0x44;
    Bytes expected{0x05};
    expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
    const Bytes encoded = encode_row(row, c.last);
    EXPECT_EQ(encoded, expected);
    // The decoder finds every chord on its beat again, and the END where
    // it was, whatever the steps the encoder chose.
    const auto [beats, end] = decoded_row(encoded, c.last);
    EXPECT_EQ(beats, c.beats);
    EXPECT_EQ(end, c.last);
  }
}

// Values too large or negative are cut down without an error: 0x1234 becomes 0x34, tempo 300
// (0x12C) becomes 0x2C, -1 becomes 0xFF and 263 (0x107) becomes 0x07. The test for a missing chord
// comes before the cut, so 0x1FF still counts as a chord.
TEST(Encoder, OneByteFieldsTakeTheLowEightBits) {
  SongRow row;
  row.pattern = 255;
  EXPECT_EQ(encode_row(row, true), (Bytes{0xFF, 0xE4, 0xFF}));
  row.pattern = 0x1234;
  row.chord2 = 0x1FF;  // not 255, so a chord; written as 0xFF
  EXPECT_EQ(encode_row(row, false), (Bytes{0x34, 0x21, 0xFF, 0x03}));

  SongSettings settings;
  settings.bpm = "300";
  settings.kitsel = -1;
  settings.bassel = 263;
  EXPECT_EQ(encode_settings(settings), (SettingsBytes{0x2C, 0x00, 0xFF, 0x07}));
}

TEST(Encoder, NameAreaPadsWithBlanksAndCutsAtSix) {
  EXPECT_TRUE(
      test::same_bytes(name_area_with({0x20, 0x20, 0x20, 0x20, 0x20, 0x20}), encode_name_area("")));
  EXPECT_TRUE(test::same_bytes(name_area_with({0x41, 0x42, 0x20, 0x20, 0x20, 0x20}),
                               encode_name_area("AB")));
  EXPECT_TRUE(test::same_bytes(name_area_with({'S', 'I', 'X', 'S', 'I', 'X'}),
                               encode_name_area("SIXSIXTY")));
  // Bytes are written unchanged: no case change, no check.
  EXPECT_EQ(encode_name_area("a\xE9")[1], 0xE9);
}

TEST(Encoder, SongEndsAtTheFirstEndRow) {
  SongTable table;
  for (int k = 1; k <= 255; ++k) {
    // k % 200 stays below 255, so beat 1 holds a chord in each row and the length can be worked
    // out.
    put_row(table, k, k % 7, {k % 200, N, 3, N}, 0);
  }
  // The later row is marked first, so the result depends on the row's place in the table and not
  // on the order of the calls. Rows 4 to 255 are left out.
  set_row_end(table, 7, true);
  set_row_end(table, 3, true);
  const Bytes data = encode_song_data(table);
  EXPECT_EQ(count_song_data(table), 2 + 3 * (2 + 2 * 2));
  EXPECT_EQ(data.size(), static_cast<std::size_t>(count_song_data(table)));
  EXPECT_EQ(data.front(), 0x00);
  EXPECT_EQ(data.back(), 0xFF);
  // The last chord of row 3 is on beat 3, so the closing byte is 0xE0 + 2.
  EXPECT_EQ(data[data.size() - 2], 0xE2);
}

TEST(Encoder, LongestSongIs2552Bytes) {
  SongTable table;
  for (int k = 1; k <= 255; ++k) {
    put_row(table, k, 1, {1, 2, 3, 4}, 0);
  }
  set_row_end(table, 255, true);
  // With all four beats filled a row takes 2 + 4 * 2 = 10 bytes, and 255 rows plus the first and
  // last byte make 2552.
  EXPECT_EQ(count_song_data(table), 2552);
  EXPECT_EQ(encode_song_data(table).size(), 2552u);
}

TEST(Encoder, SmallestSongIsFourBytes) {
  SongTable table;
  set_row_end(table, 1, true);
  // The row was never filled in: its pattern goes out as 0xFF, and having no chords it closes with
  // 0xE4.
  EXPECT_EQ(encode_song_data(table), (Bytes{0x00, 0xFF, 0xE4, 0xFF}));
}

TEST(Encoder, WithoutAnEndRowTheSongDataIsRefused) {
  SongTable table;
  put_row(table, 1, 1, {1, N, N, N}, 0x02);
  // Counting refuses as well as encoding, so even asking for the length needs an END row first.
  EXPECT_THROW(count_song_data(table), std::logic_error);
  EXPECT_THROW(encode_song_data(table), std::logic_error);
  EXPECT_THROW(encode_song_record(table, SongSettings{"X", "1", false, 0, 0}), std::logic_error);
}

TEST(Tempo, DecimalIntegersOnly) {
  struct Good {
    const char* text;
    std::int32_t value;
  };
  // Leading blanks, a sign and leading zeros are accepted over the full 32-bit range. The lowest
  // value is written as a subtraction because 2147483648 does not fit an int before the minus
  // applies.
  for (const Good& g : {Good{"96", 96}, Good{"300", 300}, Good{"-1", -1}, Good{" 120", 120},
                        Good{"   +7", 7}, Good{"0", 0}, Good{"007", 7},
                        Good{"2147483647", 2147483647}, Good{"-2147483648", -2147483647 - 1}}) {
    EXPECT_EQ(parse_tempo(g.text), g.value) << g.text;
  }
  // Blanks may only lead: one after the number, inside it or behind the sign is an error, and so
  // is a tab. The two values just outside the 32-bit range must fail rather than wrap around.
  for (const char* bad : {"", "   ", "120 ", "1 20", "12 0", "0x10", "$10", "+", "-", "- 1", "+-1",
                          "12a", "\t12", "2147483648", "-2147483649", "99999999999"}) {
    try {
      parse_tempo(bad);
      // Records the failure without leaving the loop, so the remaining texts are still tried.
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const TempoConversionError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid integer value");
    }
  }
}

TEST(Tempo, SettingsFailWithTheConversionMessage) {
  SongSettings settings{"X", "12 0", true, 0, 0};
  EXPECT_THROW(encode_settings(settings), TempoConversionError);
  SongTable table;
  // With an END row in place, the tempo is the only thing left for the encoder to refuse.
  set_row_end(table, 1, true);
  EXPECT_THROW(encode_song_record(table, settings), TempoConversionError);
}

}  // namespace
}  // namespace varnelo
