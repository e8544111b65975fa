#include "model/song_midi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "same_bytes.h"

namespace varnelo {
namespace {

constexpr int c_major = 0x00;
constexpr int a_minor = 0x19;
constexpr int g_major = 0x07;

// One row with pattern 0, C on beat 1, A MIN on beat 3, and END; tempo 120.
TEST(SongMidi, SmallSongByteForByte) {
  SongTable table;
  set_row_pattern(table, 1, 0);
  set_beat_chord(table, 1, 1, c_major);
  set_beat_chord(table, 1, 3, a_minor);
  set_row_end(table, 1, true);

  const MidiBytes expected{
      'M',  'T',  'h',  'd',  0x00, 0x00, 0x00, 0x06,  // header chunk, 6 bytes
      0x00, 0x01, 0x00, 0x02, 0x01, 0xE0,              // format 1, two tracks, 480 a quarter
      'M',  'T',  'r',  'k',  0x00, 0x00, 0x00, 0x21,  // tempo track, 33 bytes
      0x00, 0xFF, 0x03, 0x02, 'A',  'B',               // track name "AB"
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,        // 500000 us a quarter = 120 BPM
      0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08,  // 4/4
      0x00, 0xFF, 0x06, 0x03, 'P',  'O',  'P',         // marker of row 1
      0x8F, 0x00, 0xFF, 0x2F, 0x00,                    // end of track after 1920 ticks
      'M',  'T',  'r',  'k',  0x00, 0x00, 0x00, 0x40,  // chord track, 64 bytes
      0x00, 0xFF, 0x03, 0x06, 'C',  'h',  'o',  'r',  'd',  's',  0x00, 0x90, 0x30,
      0x50, 0x00, 0x90, 0x34, 0x50, 0x00, 0x90, 0x37, 0x50,                          // C E G
      0x87, 0x40, 0x80, 0x30, 0x40, 0x00, 0x80, 0x34, 0x40, 0x00, 0x80, 0x37, 0x40,  // at 960
      0x00, 0x90, 0x39, 0x50, 0x00, 0x90, 0x3C, 0x50, 0x00, 0x90, 0x40, 0x50,        // A C E
      0x87, 0x40, 0x80, 0x39, 0x40, 0x00, 0x80, 0x3C, 0x40, 0x00, 0x80, 0x40, 0x40,  // at 1920
      0x00, 0xFF, 0x2F, 0x00};
  EXPECT_TRUE(test::same_bytes(expected, song_midi_file({1, "AB", 120}, table, {"POP"}, 1)));

  // Chords only, whatever the band would have played.
  MidiOptions chords_only;
  chords_only.styles = {{"POP", StyleId::samba}};
  const MidiSong with_selects{1, "AB", 120, 3, 5};
  EXPECT_TRUE(
      test::same_bytes(expected, song_midi_file(with_selects, table, {"POP"}, chords_only)));
}

// The click is a third track; the tempo and chord tracks stay as they are.
TEST(SongMidi, ClickOnEveryBeatOfEveryPassInATrackOfItsOwn) {
  SongTable table;
  set_beat_chord(table, 1, 1, c_major);
  set_row_end(table, 1, true);
  const MidiSong song{1, "AB", 120};

  MidiBytes expected = song_midi_file(song, table, {}, MidiOptions{2, false});
  expected[11] = 0x03;                                               // three tracks
  const MidiBytes beat_1{0x99, 0x4C, 0x64, 0x78, 0x89, 0x4C, 0x40};  // high block, off at 120
  const MidiBytes beat{0x99, 0x4D, 0x64, 0x78, 0x89, 0x4D, 0x40};    // low block, off at 120
  const MidiBytes after_360{0x82, 0x68};                             // 480 - 120 ticks later
  MidiBytes click{'M',  'T',  'r',  'k',  0x00, 0x00, 0x00, 0x55,    // 85 bytes
                  0x00, 0xFF, 0x03, 0x05, 'C',  'l',  'i',  'c',  'k', 0x00};
  for (int pass = 0; pass < 2; ++pass) {
    if (pass > 0) {
      click.insert(click.end(), after_360.begin(), after_360.end());
    }
    click.insert(click.end(), beat_1.begin(), beat_1.end());
    for (int b = 2; b <= 4; ++b) {
      click.insert(click.end(), after_360.begin(), after_360.end());
      click.insert(click.end(), beat.begin(), beat.end());
    }
  }
  click.insert(click.end(), {0x82, 0x68, 0xFF, 0x2F, 0x00});  // end of track at 3840
  expected.insert(expected.end(), click.begin(), click.end());

  EXPECT_TRUE(test::same_bytes(expected, song_midi_file(song, table, {}, MidiOptions{2, true})));
}

TEST(SongMidi, RowAtATickOnEveryPass) {
  struct Case {
    std::uint32_t tick;
    int row;
  };
  // A song of three rows, 1920 ticks each.
  const std::vector<Case> cases{{0, 1},    {1919, 1}, {1920, 2},  {5759, 3},
                                {5760, 1}, {9600, 3}, {11519, 3}, {11520, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    EXPECT_EQ(row_at_tick(c.tick, 3), c.row);
  }
  EXPECT_EQ(row_start_tick(1), 0U);
  EXPECT_EQ(row_start_tick(255), 254U * 1920U);
}

TEST(SongMidi, ChordIsHeldAcrossRowsAndRepeats) {
  SongTable table;
  set_beat_chord(table, 1, 1, c_major);
  // Row 2 has no chords: C goes on.
  set_beat_chord(table, 3, 1, 255);  // an empty slot changes nothing
  set_beat_chord(table, 3, 3, g_major);
  set_row_end(table, 3, true);
  const std::vector<int> c{48, 52, 55};
  const std::vector<int> g{55, 59, 62};
  const std::uint32_t bar = 1920;
  const std::vector<SoundingChord> expected{{0, 2 * bar + 960, c},
                                            {2 * bar + 960, 3 * bar, g},
                                            {3 * bar, 5 * bar + 960, c},
                                            {5 * bar + 960, 6 * bar, g}};
  EXPECT_EQ(sounding_chords(table, 3, 2), expected);
}

TEST(SongMidi, RootTwelveToFifteenSoundsNothingAndEndsTheChordBefore) {
  SongTable table;
  set_beat_chord(table, 1, 1, c_major);
  set_beat_chord(table, 1, 3, 0x1C);  // root number 12
  set_beat_chord(table, 2, 2, 0xEF);  // root number 15
  set_beat_chord(table, 3, 4, a_minor);
  set_row_end(table, 3, true);
  const std::vector<SoundingChord> expected{{0, 960, {48, 52, 55}}, {5280, 5760, {57, 60, 64}}};
  EXPECT_EQ(sounding_chords(table, 3, 1), expected);
}

TEST(SongMidi, RefusesWhatCannotBePlayed) {
  SongTable table;
  set_beat_chord(table, 1, 1, c_major);
  set_row_end(table, 1, true);
  struct Case {
    int bpm;
    bool rows;
    const char* message;
  };
  const std::vector<Case> cases{
      {0, true, "Song 4 \"BLUES \" has tempo 0, which cannot be played: set a tempo for it first"},
      {3, true,
       "Song 4 \"BLUES \" has tempo 3, slower than a MIDI file can hold: set a tempo of 4 or "
       "more for it first"},
      {120, false, "Song 4 \"BLUES \" has no rows: there is nothing to play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      song_midi_file({4, "BLUES ", c.bpm}, c.rows ? table : SongTable{}, {}, 1);
      ADD_FAILURE() << "not refused";
    } catch (const UnplayableSong& refused) {
      EXPECT_EQ(std::string(refused.what()), c.message);
    }
  }
  // The message is text: a single-byte name comes out as its Latin-1 letters.
  try {
    song_midi_file({5, "\xE9T\xC9", 0}, table, {}, 1);
    ADD_FAILURE() << "not refused";
  } catch (const UnplayableSong& refused) {
    EXPECT_EQ(std::string(refused.what()).rfind("Song 5 \"\xC3\xA9T\xC3\x89\" has tempo 0", 0), 0u);
  }
  EXPECT_NO_THROW(song_midi_file({4, "BLUES ", 4}, table, {}, 1));
  EXPECT_THROW(song_midi_file({4, "BLUES ", 120}, table, {}, 0), std::invalid_argument);
}

}  // namespace
}  // namespace varnelo
