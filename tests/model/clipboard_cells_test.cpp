/*
 * Checks the two ways a block of song cells travels as text. Plain text holds what the grid shows
 * and is read back by column, so patterns go by name alone. The form text keeps exact pattern
 * numbers and byte values along with its source: read with the same non-empty source the numbers
 * stand, otherwise patterns are looked up by name in the receiving catalogue. Both readers refuse
 * by throwing ClipboardRefused, with a row and column counted from 1 within the text, or 0 and 0
 * when the text as a whole is refused.
 */
#include "model/clipboard_cells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace varnelo {
namespace {

// Index = pattern number. TWIN is shared; the last name is Latin-1 "ÉTÉ".
const PatternCatalogue this_file{"ROCK1", "ROCK2", "BALLAD", "TWIN", "TWIN", "\xC9T\xC9"};

// Two rows of every column: BALLAD, A MIN, -, C major, -, END; then -,
// F# 7TH, A# MA7, -, -, -.
CellRectangle two_full_rows() {
  // The arguments are the first column, the number of rows and the number of columns; column 1 is
  // Pattern, 2 to 5 are the beats and 6 is Command. at() counts from 0 within the block, and a
  // cell not set stays empty.
  CellRectangle cells(1, 2, 6);
  cells.at(0, 0) = CellValue::pattern(2);
  cells.at(0, 1) = CellValue::chord(0x19);
  cells.at(0, 3) = CellValue::chord(0x00);
  cells.at(0, 5) = CellValue::end();
  cells.at(1, 1) = CellValue::chord(0x26);
  cells.at(1, 2) = CellValue::chord(0x4A);
  return cells;
}

// Runs the reader and expects a ClipboardRefused at that place whose message contains part. Any
// other exception passes through and fails the test. The checks are non-fatal, so a loop over
// cases goes on to the next one.
void expect_refused(const std::function<void()>& read, int row, int column,
                    const std::string& part) {
  try {
    read();
    ADD_FAILURE() << "not refused";
  } catch (const ClipboardRefused& refused) {
    EXPECT_EQ(refused.row(), row);
    EXPECT_EQ(refused.column(), column);
    EXPECT_NE(std::string(refused.what()).find(part), std::string::npos) << refused.what();
  }
}

std::string repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    text += line;
  }
  return text;
}

TEST(PlainTextCells, WrittenAsTheGridShowsThemATabBetweenCellsALineARow) {
  // Six columns need five tabs in each row, empty cells included, and the last row ends in a line
  // feed as well. C major, byte 0x00, shows as C and is distinct from an empty cell.
  EXPECT_EQ(cells_to_plain_text(two_full_rows(), this_file),
            "BALLAD\tA MIN\t\tC\t\tEND\n"
            "\tF# 7TH\tA# MA7\t\t\t\n");
  // A Latin-1 name comes out as UTF-8; a pattern beyond the catalogue shows
  // nothing, as in the grid.
  CellRectangle patterns(1, 2, 1);
  patterns.at(0, 0) = CellValue::pattern(5);
  patterns.at(1, 0) = CellValue::pattern(40);
  EXPECT_EQ(cells_to_plain_text(patterns, this_file), "\xC3\x89T\xC3\x89\n\n");
}

TEST(PlainTextCells, ReadByColumnAsTheGridAndTheChordMenuNameThem) {
  // Line ends of both kinds, a short line, blanks around a chord and END, a
  // lead sheet's chord, an empty line.
  const std::string text =
      "ROCK2\t Bb7 \t\tAMIN\r\n"
      "\n"
      "\xC3\x89T\xC3\x89\tC\tc#m7\tG# NON\t \t END\n";
  // The widest line sets the six columns, and shorter ones are filled up with empty cells. The
  // empty second line still counts as a row, so the third line lands at index 2.
  CellRectangle expected(1, 3, 6);
  expected.at(0, 0) = CellValue::pattern(1);
  expected.at(0, 1) = CellValue::chord(0x2A);  // A# 7TH: type 2, root 10
  expected.at(0, 3) = CellValue::chord(0x19);
  expected.at(2, 0) = CellValue::pattern(5);
  expected.at(2, 1) = CellValue::chord(0x00);
  expected.at(2, 2) = CellValue::chord(0x31);  // C# MI7: type 3, root 1
  expected.at(2, 3) = CellValue::chord(0xF8);  // G# NON: type 15, root 8
  expected.at(2, 5) = CellValue::end();
  EXPECT_TRUE(cells_from_plain_text(text, this_file, 1) == expected);

  // Read for beat 3 on: two columns, chords, then END.
  CellRectangle for_beat_3(4, 1, 3);
  // The reader's last argument, 4, is the column of the first cell: G falls on beat 3, the empty
  // cell on beat 4 and END on column 6, where it is read as a command.
  for_beat_3.at(0, 0) = CellValue::chord(0x07);
  for_beat_3.at(0, 2) = CellValue::end();
  EXPECT_TRUE(cells_from_plain_text("G\t\tEND", this_file, 4) == for_beat_3);
}

// A pasted name matches as a typed one: its own case first, else the one
// name that is the same ignoring case; two such names are both refused.
TEST(PlainTextCells, APatternNameMatchesAsTyped) {
  const PatternCatalogue cased{"Ballad", "BALLAD", "ROCK1", "Intro", "INTRO"};
  struct Case {
    const char* text;
    int pattern;
  };
  const Case cases[] = {{"Ballad", 0}, {"BALLAD", 1}, {"rock1", 2}, {"Rock1", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CellRectangle expected(1, 1, 1);
    expected.at(0, 0) = CellValue::pattern(c.pattern);
    EXPECT_TRUE(cells_from_plain_text(c.text, cased, 1) == expected);
  }
  expect_refused([&cased] { cells_from_plain_text("ROCK1\nintro", cased, 1); }, 2, 1,
                 "patterns 3 and 4 of this file are named \"Intro\" and \"INTRO\", both "
                 "\"intro\" ignoring case");
}

TEST(PlainTextCells, WhatIsWrittenReadsBack) {
  const CellRectangle cells = two_full_rows();
  // Holds here because BALLAD is the name of one pattern only; a shared name or a number beyond
  // the catalogue would not come back from plain text.
  EXPECT_TRUE(cells_from_plain_text(cells_to_plain_text(cells, this_file), this_file, 1) == cells);
  // As tall as a song: the last line feed ends row 255.
  CellRectangle song_high(2, SongTable::row_count, 1);
  // The text is 254 empty lines and then A MIN, with 255 line feeds. Were the last one taken to
  // open another row, the count would be 256, over the limit.
  song_high.at(SongTable::row_count - 1, 0) = CellValue::chord(0x19);
  EXPECT_TRUE(cells_from_plain_text(cells_to_plain_text(song_high, this_file), this_file, 2) ==
              song_high);
}

TEST(PlainTextCells, EmptyCellsPastTheLastColumnAreDropped) {
  // Trailing tabs: a seventh column, empty; and at beat 4, only two columns
  // are left.
  CellRectangle expected(1, 1, 6);
  expected.at(0, 1) = CellValue::chord(0x19);
  EXPECT_TRUE(cells_from_plain_text("\tA MIN\t\t\t\t\t\t \n", this_file, 1) == expected);
  CellRectangle at_beat_4(5, 1, 2);
  at_beat_4.at(0, 0) = CellValue::chord(0x19);
  EXPECT_TRUE(cells_from_plain_text("A MIN\t\t\t", this_file, 5) == at_beat_4);
}

TEST(PlainTextCells, TheFirstCellItCannotReadIsNamedByRowAndColumn) {
  struct Case {
    const char* what;
    std::string text;
    int first_column;
    int row;
    int column;
    const char* part;
  };
  // The column counts from the first pasted cell, not from the song's Pattern column: with
  // first_column 5 the C past Command is column 3. Where several cells are bad the first is named,
  // as with JAZZ before H7. Blanks are trimmed from chords and END but belong to a pattern name.
  const Case cases[] = {
      {"an unknown pattern", "ROCK1\nJAZZ\tH7", 1, 2, 1,
       "no pattern of this file is named \"JAZZ\""},
      {"a shared pattern", "TWIN", 1, 1, 1,
       "patterns 3 and 4 of this file are both named \"TWIN\""},
      {"a pattern name padded with a blank", "ROCK1 ", 1, 1, 1, "\"ROCK1 \""},
      {"a character beyond single bytes", "\xE2\x82\xAC", 1, 1, 1, "named \"\xE2\x82\xAC\""},
      {"an unknown chord", "\tA MIN\nROCK1\tH7", 1, 2, 2, "\"H7\" is not a chord"},
      {"a chord in capitals that is no grid name", "A MIN7", 2, 1, 1, "\"A MIN7\" is not a chord"},
      {"a pattern name in a beat column", "ROCK1", 3, 1, 1, "\"ROCK1\" is not a chord"},
      {"a command other than END", "\t\t\t\t\tSTOP", 1, 1, 6, "\"STOP\" is not a command"},
      {"a seventh column", "\t\t\t\t\t\tEND", 1, 1, 7, "only six columns"},
      {"past Command when read for beat 4", "A MIN\tEND\tC", 5, 1, 3, "right of the Command"},
      {"no cells at all", "", 1, 0, 0, "no cells"},
      {"more rows than a song has", repeated("\tC\n", 256), 1, 0, 0,
       "The pasted text has 256 rows; a song has at most 255."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_refused([&c]() { cells_from_plain_text(c.text, this_file, c.first_column); }, c.row,
                   c.column, c.part);
  }
}

TEST(FormCells, WritesVersionSourceBlockPatternNamesAndExactValues) {
  CellRectangle cells(1, 2, 3);
  cells.at(0, 0) = CellValue::pattern(5);
  cells.at(0, 1) = CellValue::chord(0x19);
  cells.at(1, 0) = CellValue::pattern(2);
  cells.at(1, 2) = CellValue::chord(0xFE);
  CellRectangle end_cell(6, 1, 1);
  end_cell.at(0, 0) = CellValue::end(0xE3);
  // The block line gives rows, columns and first column. Pattern lines list the numbers in use, 2
  // before 5 although 5 comes first in the block, with the name's own bytes in hex. Cells are p, c
  // or e with a decimal value, 0x19 becoming c25, and a dash is an empty cell.
  EXPECT_EQ(cells_to_form(cells, this_file, "/a/b.pts"),
            "varnelo-cells 1\n"
            "source 2F612F622E707473\n"
            "block 2 3 1\n"
            "pattern 2 42414C4C4144\n"
            "pattern 5 C954C9\n"
            "row p5 c25 -\n"
            "row p2 - c254\n");
  // END keeps its exact byte, 0xE3 as e227, where plain text would have only the word.
  EXPECT_EQ(cells_to_form(end_cell, this_file, ""),
            "varnelo-cells 1\nsource \nblock 1 1 6\nrow e227\n");
}

TEST(FormCells, FromTheSameSourceEveryPatternKeepsItsNumber) {
  // Patterns 3 and 4 share a name, and pattern 40 has none: only the
  // numbers tell them apart, and in their own file the numbers are right.
  CellRectangle cells(1, 3, 2);
  cells.at(0, 0) = CellValue::pattern(3);
  cells.at(1, 0) = CellValue::pattern(4);
  cells.at(2, 0) = CellValue::pattern(40);
  cells.at(2, 1) = CellValue::chord(0xFD);  // root 13: no note, kept as it is
  const std::string form = cells_to_form(cells, this_file, "/a/b.pts");
  // The equal source skips the lookup by name, which would refuse TWIN as shared.
  EXPECT_TRUE(cells_from_form(form, this_file, "/a/b.pts") == cells);
}

TEST(FormCells, IntoAnotherFilePatternsAreFoundByName) {
  CellRectangle cells(1, 2, 2);
  cells.at(0, 0) = CellValue::pattern(2);  // BALLAD
  cells.at(0, 1) = CellValue::chord(0x19);
  cells.at(1, 0) = CellValue::pattern(5);  // ÉTÉ
  const std::string form = cells_to_form(cells, this_file, "/a/b.pts");

  const PatternCatalogue other{"\xC9T\xC9", "POP", "BALLAD"};
  CellRectangle expected = cells;
  expected.at(0, 0) = CellValue::pattern(2);
  expected.at(1, 0) = CellValue::pattern(0);
  EXPECT_TRUE(cells_from_form(form, other, "/c/d.pts") == expected);
  // An empty source is never the same as another.
  EXPECT_TRUE(cells_from_form(cells_to_form(cells, this_file, ""), other, "") == expected);

  expect_refused(
      [&form]() {
        cells_from_form(form, {"BALLAD", "POP"}, "/c/d.pts");
      },
      2, 1, "no pattern of this file is named \"\xC3\x89T\xC3\x89\"");
  expect_refused(
      [&form]() {
        cells_from_form(form, {"\xC9T\xC9", "BALLAD", "BALLAD", "BALLAD"}, "x");
      },
      1, 1, "patterns 1, 2 and 3 of this file are all named \"BALLAD\"");
  CellRectangle beyond(1, 1, 1);
  // The form has no name to carry for pattern 40, so only a reader with the same source can accept
  // it.
  beyond.at(0, 0) = CellValue::pattern(40);
  expect_refused(
      [&beyond]() { cells_from_form(cells_to_form(beyond, this_file, "a"), this_file, "b"); }, 1, 1,
      "pattern 40 has no name");
}

TEST(FormCells, ATextThatIsNotTheFormIsRefusedWhole) {
  const std::string good = "varnelo-cells 1\nsource \nblock 1 2 1\npattern 0 41\nrow p0 c9\n";
  // The control: 41 is hex for A, the one name in the catalogue. It shows that a well-formed text
  // is accepted by the same call that must refuse the cases below.
  ASSERT_NO_THROW(cells_from_form(good, {"A"}, ""));
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"plain text", "BALLAD\tA MIN\n"},
      {"empty", ""},
      {"a row too few", "varnelo-cells 1\nsource \nblock 2 2 1\nrow p0 c9\n"},
      {"a row too many", good + "row p0 c9\n"},
      {"a cell too few", "varnelo-cells 1\nsource \nblock 1 2 1\nrow p0\n"},
      {"past the Command column", "varnelo-cells 1\nsource \nblock 1 2 6\nrow e224 -\n"},
      {"a chord in the Pattern column", "varnelo-cells 1\nsource \nblock 1 1 1\nrow c9\n"},
      {"no chord 255", "varnelo-cells 1\nsource \nblock 1 1 2\nrow c255\n"},
      {"a command without END", "varnelo-cells 1\nsource \nblock 1 1 6\nrow e3\n"},
      {"an odd hex source", "varnelo-cells 1\nsource 4\nblock 1 1 6\nrow -\n"},
      {"a pattern named twice",
       "varnelo-cells 1\nsource \nblock 1 1 1\npattern 0 41\n"
       "pattern 0 42\nrow p0\n"},
      {"256 rows", "varnelo-cells 1\nsource \nblock 256 1 1\n"},
      {"a sign", "varnelo-cells 1\nsource \nblock 1 1 1\nrow p+1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_refused([&c]() { cells_from_form(c.text, {"A"}, ""); }, 0, 0, "not in a form");
  }
  // The version is judged before the rest: the second line is no form line either, yet the message
  // speaks of a later version.
  expect_refused([]() { cells_from_form("varnelo-cells 2\nwhatever\n", {}, ""); }, 0, 0,
                 "later version");
}

}  // namespace
}  // namespace varnelo
