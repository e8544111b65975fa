/*
 * Checks the texts a song grid shows for its rows and the sentences spoken for single cells. Most
 * cases fill one SongRow, pass it with pattern names to song_row_texts and compare the resulting
 * texts: the pattern name at 0, the beats at 1 to 4, the command at 5. The whole-table case goes
 * through song_grid_texts instead. Tests share no state; each builds its own rows.
 */
#include "model/grid_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace varnelo {
namespace {

// Names each number the catalogue can hold after itself, so an empty pattern text in a test never
// comes from a missing name.
PatternCatalogue sample_names() {
  std::vector<std::string> names(PatternCatalogue::capacity);
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i] = "PAT" + std::to_string(i);
  }
  return names;
}

SongRow empty_row() {
  return SongRow{};
}

TEST(GridTexts, HeaderRowAndRowNumbers) {
  const auto& header = grid_header_texts();
  EXPECT_EQ(header[0], "");
  EXPECT_EQ(header[pattern_column], "Pattern");
  EXPECT_EQ(header[first_beat_column], "Beat 1");
  EXPECT_EQ(header[first_beat_column + 1], "Beat 2");
  EXPECT_EQ(header[first_beat_column + 2], "Beat 3");
  EXPECT_EQ(header[last_beat_column], "Beat 4");
  EXPECT_EQ(header[command_column], "Command");
  EXPECT_EQ(row_number_text(1), "1");
  EXPECT_EQ(row_number_text(10), "10");
  EXPECT_EQ(row_number_text(255), "255");
}

// The display rules' own example: pattern 3, A minor on beat 1, C major on
// beat 3, END from a closing byte whose low bits are set.
TEST(GridTexts, WorkedExampleRow) {
  SongRow row;
  row.pattern = 3;
  // 25 is 1 * 16 + 9: type 1, MIN, on root 9, A. chord2 and chord4 keep their default of 255,
  // which is why texts 2 and 4 are empty.
  row.chord1 = 25;
  row.chord3 = 0;
  row.command = 0xE3;
  const SongRowTexts texts = song_row_texts(row, sample_names());
  EXPECT_EQ(texts[0], "PAT3");
  EXPECT_EQ(texts[1], "A MIN");
  EXPECT_EQ(texts[2], "");
  EXPECT_EQ(texts[3], "C    ");
  EXPECT_EQ(texts[4], "");
  EXPECT_EQ(texts[5], "END");
}

TEST(GridTexts, CommandShowsEndOnlyWhenTheTopThreeBitsAreSet) {
  struct Case {
    std::int32_t command;
    const char* shown;
  };
  // 0xC4 sets only two of the top three bits and 0x80 only one, so accepting any high bit would
  // fail here.
  for (const Case& c :
       {Case{0xE0, "END"}, Case{0xE3, "END"}, Case{0xE4, "END"}, Case{0xFF, "END"}, Case{0x00, ""},
        Case{0x03, ""}, Case{0x02, ""}, Case{0xC4, ""}, Case{0x80, ""}}) {
    SongRow row;
    row.command = c.command;
    EXPECT_EQ(song_row_texts(row, sample_names())[5], c.shown) << "command " << c.command;
  }
}

TEST(GridTexts, ChordTextsByCode) {
  struct Case {
    std::int32_t code;
    const char* shown;
  };
  // 251 is 15 * 16 + 11, so B NON. 255 means an empty beat, although the same sum would read it as
  // type 15, root 15.
  for (const Case& c : {Case{0, "C    "}, Case{25, "A MIN"}, Case{38, "F# 7TH"}, Case{251, "B NON"},
                        Case{9, "A    "}, Case{255, ""}}) {
    SongRow row;
    row.chord2 = c.code;
    EXPECT_EQ(song_row_texts(row, sample_names())[2], c.shown) << "code " << c.code;
  }
}

TEST(GridTexts, EmptyRowAndHiddenFieldsShowNothing) {
  const SongRowTexts reset = song_row_texts(empty_row(), sample_names());
  for (const std::string& text : reset) {
    EXPECT_EQ(text, "");
  }

  // index, chord5 and chord6 are never shown.
  SongRow hidden;
  hidden.index = 7;
  hidden.chord5 = 25;
  // 0 is a real chord, C major, so this slot would show a text if it reached the grid.
  hidden.chord6 = 0;
  EXPECT_EQ(song_row_texts(hidden, sample_names()), reset);
}

TEST(GridTexts, PatternNameByNumber) {
  const PatternCatalogue names({"", "ROCK"});
  SongRow row;
  row.pattern = 254;
  EXPECT_EQ(song_row_texts(row, sample_names())[0], "PAT254");
  row.pattern = 0;
  EXPECT_EQ(song_row_texts(row, names)[0], "");
  row.pattern = 1;
  EXPECT_EQ(song_row_texts(row, names)[0], "ROCK");
  // A number beyond the catalogue shows nothing, as no pattern does.
  row.pattern = 2;
  EXPECT_EQ(song_row_texts(row, names)[0], "");
  row.pattern = no_pattern;
  EXPECT_EQ(song_row_texts(row, sample_names())[0], "");
}

TEST(GridTexts, GridRowKShowsTableRowK) {
  SongTable table;
  table.row(1).pattern = 1;
  table.row(2).chord4 = 0x19;
  table.row(255).pattern = 2;
  table.row(255).command = 0xE0;
  const SongGridTexts texts = song_grid_texts(table, sample_names());
  EXPECT_EQ(texts[0][0], "PAT1");
  EXPECT_EQ(texts[1][4], "A MIN");
  EXPECT_EQ(texts[254][0], "PAT2");
  EXPECT_EQ(texts[254][5], "END");
  // Grid entries count from 0 and table rows from 1, so row k is entry k - 1. Rows 3 to 254 were
  // never written and must match a default row.
  for (int k = 3; k < 255; ++k) {
    EXPECT_EQ(texts[static_cast<std::size_t>(k - 1)], song_row_texts(SongRow{}, sample_names()))
        << "row " << k;
  }
}

// What a screen reader hears on a cell of each kind.
TEST(GridTexts, SpokenCellsAreSentences) {
  struct Case {
    int row;
    int column;
    const char* text;
    const char* spoken;
  };
  // The texts come as the grid shows them, so C with its trailing blanks must still be spoken as C
  // major.
  const Case cases[] = {
      {3, beat_column(1), "A MI7", "Row 3, Beat 1, A minor seventh"},
      {4, beat_column(4), "F# MA7", "Row 4, Beat 4, F sharp major seventh"},
      {5, beat_column(3), "C    ", "Row 5, Beat 3, C major"},
      {3, pattern_column, "BALLAD", "Row 3, Pattern, BALLAD"},
      {8, command_column, "END", "Row 8, Command, END"},
      {9, beat_column(2), "", "Row 9, Beat 2, empty"},
      {255, pattern_column, "", "Row 255, Pattern, empty"},
      // A pattern named like a chord is still a pattern's name.
      {1, pattern_column, "A MIN", "Row 1, Pattern, A MIN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(spoken_cell(c.row, c.column, c.text), c.spoken);
  }
}

}  // namespace
}  // namespace varnelo
