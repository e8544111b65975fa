/*
 * Checks the values a song is built from: chord codes, select bytes, song numbers and the table of
 * rows. A chord code packs type and root into one byte, and the chord tests compare its different
 * renderings: padded grid text, menu caption, chart name and spoken words, plus the way back from
 * text to code. The table tests then edit rows through the free functions and read the fields
 * back. Rows, beats and song numbers count from 1, while codes and indexes count from 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "model/chord.h"
#include "model/select_captions.h"
#include "model/song_model.h"
#include "model/song_number.h"

namespace varnelo {
namespace {

TEST(ChordText, RootBlankAndTypeName) {
  struct Case {
    int code;
    const char* text;
  };
  // code = type * 16 + root; roots count from C, types from the major chord.
  const Case cases[] = {
      {0, "C    "},     // C major: the letter, the blank, three blanks
      {25, "A MIN"},    // type 1, root 9
      {38, "F# 7TH"},   // type 2, root 6
      {251, "B NON"},   // type 15, root 11
      {0x27, "G 7TH"},  // a chord byte in the step-byte range is just a chord
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chord_text(static_cast<ChordCode>(c.code)), c.text) << "code " << c.code;
  }
}

// Four bits hold 16 root numbers but only 12 are notes. The rest show as a question mark and the
// number, so make_chord(12, 0) reads "?12" plus blanks.
TEST(ChordText, RootNumbersTwelveToFifteenNeverPassForARealChord) {
  for (int type = 0; type < 16; ++type) {
    for (int root = 12; root < 16; ++root) {
      const std::string text = chord_text(make_chord(root, type));
      EXPECT_EQ(text.front(), '?') << text;
      EXPECT_NE(text.find(std::to_string(root)), std::string::npos) << text;
    }
  }
}

TEST(ChordCaption, MenuCaptionsSayMajForTypeZero) {
  EXPECT_EQ(chord_caption(9), "A MAJ");
  EXPECT_EQ(chord_caption(0x19), "A MIN");
  EXPECT_EQ(chord_caption(0xF8), "G# NON");
  // Root 13 has no note name, and unlike the grid text the caption is then empty.
  EXPECT_EQ(chord_caption(make_chord(13, 1)), "");
}

// For roots 0 to 11 the name follows the caption, less MAJ. Roots from 12 up have an empty
// caption, so the name takes the grid text instead, trailing blanks included.
TEST(ChordName, TheChartsNameIsTheCaptionWithoutMaj) {
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {
      {0x00, "C"},        // type 0 is the root alone, no blanks after it
      {0x09, "A"},        //
      {0x19, "A MIN"},    // type 1, root 9
      {0x26, "F# 7TH"},   // type 2, root 6
      {0xFB, "B NON"},    // type 15, root 11
      {0x1D, "?13 MIN"},  // root number 13: read as the grid shows it
      {0x0C, "?12    "},  // root number 12 of the major type, as the grid
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chart_chord_name(static_cast<ChordCode>(c.code)), c.name) << "code " << c.code;
  }
}

// Every type in words, as the chord menu's captions mean them, and the
// sharps said, never spelled.
TEST(SpokenChord, RootThenTypeInWords) {
  // The position in this list is the type number, so the order matters: type 3 on root 9 is 3 * 16
  // + 9 = 57, "A minor seventh".
  const char* const types[] = {"major",
                               "minor",
                               "seventh",
                               "minor seventh",
                               "major seventh",
                               "augmented",
                               "diminished",
                               "seventh suspended fourth",
                               "suspended fourth",
                               "minor seventh flat five",
                               "minor sixth",
                               "major sixth",
                               "minor ninth",
                               "major ninth",
                               "minor major seventh",
                               "ninth"};
  for (int type = 0; type < 16; ++type) {
    EXPECT_EQ(spoken_chord(make_chord(9, type)), std::string("A ") + types[type])
        << chord_caption(make_chord(9, type));
  }
  struct Case {
    int code;
    const char* words;
  };
  const Case cases[] = {
      {0x00, "C major"},       {0x31, "C sharp minor seventh"}, {0x26, "F sharp seventh"},
      {0xFA, "A sharp ninth"}, {0x1D, "root 13 minor"},  // no root name: still not a chord of
                                                         // another root
  };
  for (const Case& c : cases) {
    EXPECT_EQ(spoken_chord(static_cast<ChordCode>(c.code)), c.words) << "code " << c.code;
  }
}

TEST(ChordText, EveryChordsTextLeadsBackToIt) {
  // Covers roots 12 to 15 as well, so their question mark texts must parse back too, and no two
  // codes may share a text.
  for (int code = 0; code < no_chord; ++code) {
    EXPECT_EQ(chord_of_text(chord_text(static_cast<ChordCode>(code))), code) << "code " << code;
  }
  // Only the exact grid text matches: "A" lacks the blanks of the major type, "A MIN " has one too
  // many, and root 16 does not fit in four bits.
  for (const char* text : {"", "A MIN ", "A MINOR", "a MIN", "Am", "A", "?16 MIN"}) {
    EXPECT_EQ(chord_of_text(text), std::nullopt) << text;
  }
}

TEST(ChordSlot, OnlyCodesZeroTo254AreChords) {
  struct Case {
    std::int32_t slot;
    std::optional<ChordCode> chord;
  };
  // A slot is wider than a chord byte, so the range must be checked before narrowing: 0x119 cut to
  // a byte would pass as 0x19, A MIN, and 256 as 0, C major.
  const Case cases[] = {{0, 0},
                        {0x27, 0x27},
                        {254, 254},
                        {255, std::nullopt},
                        {-1, std::nullopt},
                        {256, std::nullopt},
                        {0x119, std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(slot_chord(c.slot), c.chord) << "slot " << c.slot;
  }
}

// The stored byte counts from 0 and the caption from 1, so byte 7 is "Kitsel 8"; other values give
// no caption rather than the nearest item.
TEST(SelectCaption, OnlyBytesZeroToSevenNameAnItem) {
  EXPECT_EQ(select_caption(SelectKind::kit, 0), "Kitsel 1");
  EXPECT_EQ(select_caption(SelectKind::kit, 7), "Kitsel 8");
  EXPECT_EQ(select_caption(SelectKind::bass, 3), "Bassel 4");
  for (const std::int32_t value : {-1, 8, 255}) {
    EXPECT_EQ(select_caption(SelectKind::kit, value), std::nullopt) << value;
    EXPECT_EQ(select_caption(SelectKind::bass, value), std::nullopt) << value;
  }
}

TEST(SongNumber, NumbersOneTo99AreIndexesZeroTo98) {
  EXPECT_EQ(SongNumber::from_number(1).index(), 0);
  EXPECT_EQ(SongNumber::from_number(99).index(), 98);
  EXPECT_EQ(SongNumber::from_index(0).number(), 1);
  EXPECT_EQ(SongNumber::from_index(41).number(), 42);
  EXPECT_EQ(SongNumber(), SongNumber::from_number(1));
  for (const int number : {0, 100, -1}) {
    EXPECT_THROW(SongNumber::from_number(number), std::out_of_range) << number;
  }
  for (const int index : {-1, 99}) {
    EXPECT_THROW(SongNumber::from_index(index), std::out_of_range) << index;
  }
  try {
    // The loop above already shows that index 99 is refused; this checks the wording, which gives
    // the number, 99 + 1, and not the index.
    SongNumber::from_index(99);
  } catch (const std::out_of_range& refused) {
    EXPECT_STREQ(refused.what(), "song 100 is not 1 to 99");
  }

  const auto songs = SongNumber::every_song();
  ASSERT_EQ(songs.size(), 99u);
  for (std::size_t i = 0; i < songs.size(); ++i) {
    EXPECT_EQ(songs[i].number(), static_cast<int>(i) + 1);
  }
}

TEST(SongModel, NewTableIsInTheResetState) {
  const SongTable table;
  for (const SongRow& row : table) {
    EXPECT_EQ(row.index, 0);
    // Empty is 255 here and in the chord slots, because 0 is a valid pattern number and a valid
    // chord, C major.
    EXPECT_EQ(row.pattern, 255);
    for (int slot = 1; slot <= 6; ++slot) {
      EXPECT_EQ(row.chord(slot), 255);
    }
    EXPECT_EQ(row.command, 0);
  }
  EXPECT_FALSE(has_end_row(table));
}

TEST(SongModel, EndFlagNeedsTheTopThreeBits) {
  for (int command : {0xE0, 0xE1, 0xE4, 0xFF}) {
    EXPECT_TRUE(has_end_flag(command)) << command;
  }
  // 0xC4, 0xA0 and 0x60 each lack a different one of the three bits, and 0x1F has just the five
  // low ones, so a check that skips any of the three fails.
  for (int command : {0x00, 0x04, 0x1F, 0xC4, 0xA0, 0x60}) {
    EXPECT_FALSE(has_end_flag(command)) << command;
  }
}

TEST(SongModel, FirstEndRowIsTheLowestOne) {
  SongTable table;
  // The higher row is marked first, so the answer must follow row order and not the order of the
  // calls.
  set_row_end(table, 7, true);
  set_row_end(table, 3, true);
  EXPECT_TRUE(has_end_row(table));
  EXPECT_EQ(first_end_row(table), 3);
  set_row_end(table, 255, true);
  set_row_end(table, 3, false);
  set_row_end(table, 7, false);
  EXPECT_EQ(first_end_row(table), 255);
}

TEST(SongModel, EditOperationsChangeOneField) {
  SongTable table;
  // set_row_end writes the whole byte rather than just the flag bits: clearing turns 0x02 into 0,
  // and setting turns 0xE3 into 0xE0.
  table.row(4).command = 0x02;
  set_row_end(table, 4, false);
  EXPECT_EQ(table.row(4).command, 0);
  table.row(5).command = 0xE3;
  set_row_end(table, 5, true);
  EXPECT_EQ(table.row(5).command, 0xE0);

  set_beat_chord(table, 4, 2, 9);
  EXPECT_EQ(table.row(4).chord2, 9);
  // Storing 255 is how a beat is emptied again.
  set_beat_chord(table, 4, 2, 255);
  EXPECT_EQ(table.row(4).chord2, 255);
  // Beats outside 1 to 4 store nothing: slots 5 and 6 are not editable.
  const SongRow before = table.row(4);
  set_beat_chord(table, 4, 5, 7);
  set_beat_chord(table, 4, 0, 7);
  EXPECT_EQ(table.row(4), before);

  set_row_pattern(table, 9, 12);
  EXPECT_EQ(table.row(9).pattern, 12);

  reset_song_table(table);
  EXPECT_EQ(table.row(9), SongRow{});
  EXPECT_EQ(table.row(5), SongRow{});
}

TEST(SongModel, RowNumbersOutsideTheTableAreRefused) {
  SongTable table;
  // Rows run from 1 to 255, so 0 is refused and not taken as the first row.
  EXPECT_THROW(table.row(0), std::out_of_range);
  EXPECT_THROW(table.row(256), std::out_of_range);
  EXPECT_NO_THROW(table.row(255));
}

}  // namespace
}  // namespace varnelo
