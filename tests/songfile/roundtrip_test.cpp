/*
 * Encodes 300 random songs and decodes each record again, expecting the song back except for what
 * the format drops. The generator plants values that must not survive, and the test checks both
 * what is kept and what is lost.
 */
#include <gtest/gtest.h>

#include <random>

#include "songfile/decoder.h"
#include "songfile/encoder.h"

namespace varnelo {
namespace {

// Random songs: any pattern number (also beyond one byte), each beat empty
// or any chord code, stray END flags after the last row, and leftovers in
// chord5/chord6 and in the command's low bits.
SongTable random_song(std::mt19937& rng, int& last) {
  std::uniform_int_distribution<int> any(0, 0x3FF);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> coin(0, 2);
  // `last` is the first row with END and is handed back to the caller, since rows after it may
  // carry the flag too.
  last = std::uniform_int_distribution<int>(1, 255)(rng);
  SongTable table;
  for (int k = 1; k <= 255; ++k) {
    SongRow& row = table.row(k);
    row.pattern = any(rng);
    for (int beat = 1; beat <= 4; ++beat) {
      // The coin gives 0, 1 or 2, so about a third of the beats are empty.
      row.chord(beat) = coin(rng) == 0 ? no_chord : byte(rng);
    }
    row.chord5 = byte(rng);
    row.chord6 = byte(rng);
    // The mask clears the three bits of 0xE0, so no row before `last` can end the song early.
    row.command = byte(rng) & 0x1F;
    if (k > last && coin(rng) == 0) {
      row.command |= 0xE0;
    }
  }
  table.row(last).command |= 0xE0;
  return table;
}

TEST(RoundTrip, DecodingWhatTheEncoderWroteGivesTheSongBack) {
  // The fixed seed repeats the same songs on every run, so a failing trial can be run again.
  std::mt19937 rng(20261215);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int last = 0;
    const SongTable original = random_song(rng, last);
    SongSettings settings{"R" + std::to_string(trial), std::to_string(trial), trial % 2 == 0,
                          trial % 8, 7 - trial % 8};
    const Bytes record = encode_song_record(original, settings);

    ByteReader reader{ByteView(record)};
    SongTable decoded;
    const DecodedSong song = decode_song(reader, decoded);

    EXPECT_EQ(song.row_count, last);
    EXPECT_FALSE(song.data_cut);
    // The decoder must stop exactly at the record's end, with no byte left over.
    EXPECT_EQ(reader.position(), record.size());
    EXPECT_EQ(song.size, static_cast<std::int32_t>(record.size() - 264));
    for (int k = 1; k <= last; ++k) {
      SCOPED_TRACE("row " + std::to_string(k));
      const SongRow& a = original.row(k);
      const SongRow& b = decoded.row(k);
      // Only the low byte of a pattern number is stored: 0x123 comes back as 0x23.
      EXPECT_EQ(b.pattern, a.pattern & 0xFF);
      for (int beat = 1; beat <= 4; ++beat) {
        EXPECT_EQ(b.chord(beat), a.chord(beat)) << "beat " << beat;
      }
      EXPECT_EQ(b.chord5, no_chord);
      EXPECT_EQ(b.chord6, no_chord);
      EXPECT_EQ(b.has_end(), k == last);
    }
    // A stray END in the row after `last` must not come back. With 255 rows there is no next row,
    // so row 255 itself is checked.
    EXPECT_EQ(decoded.row(last == 255 ? 255 : last + 1).has_end(), last == 255);

    SongSettings back;
    apply_decoded_settings(song, back);
    // The tempo is kept in one byte, so trial 299 comes back as "43".
    EXPECT_EQ(back.bpm, std::to_string(trial % 256));
    EXPECT_EQ(back.repeat, settings.repeat);
    EXPECT_EQ(back.kitsel, settings.kitsel);
    EXPECT_EQ(back.bassel, settings.bassel);
  }
}

}  // namespace
}  // namespace varnelo
