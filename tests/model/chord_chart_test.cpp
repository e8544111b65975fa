/*
 * Checks the path from a song to its printed chart: chord_chart turns a song number, settings, a
 * song table and a pattern catalogue into texts and bars, and chord_chart_html turns that chart
 * into a page. One sample table feeds both stages, so the bars compared field by field in the
 * first test are the ones followed in order through the markup. A song without an END row and one
 * with no rows used are checked apart.
 */
#include "model/chord_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/chart_html.h"

namespace varnelo {
namespace {

// The index is the pattern number, so 0 is INTRO and 1 is R&B. The ampersand matters to the page
// test, which needs a section name that must be escaped.
const std::vector<std::string> catalogue{"INTRO", "R&B"};

// Rows 1 to 5 show every kind of row; row 6 lies after the END row.
SongTable every_kind_of_row() {
  SongTable table;
  set_row_pattern(table, 1, 0);  // no chords
  set_row_pattern(table, 2, 1);  // all four beats
  set_beat_chord(table, 2, 1, make_chord(0, 0));
  set_beat_chord(table, 2, 2, make_chord(9, 1));
  set_beat_chord(table, 2, 3, make_chord(6, 2));
  set_beat_chord(table, 2, 4, make_chord(11, 15));
  // The byte holds the type in its high four bits and the root in the low four: 0x1D is type 1
  // (MIN) and root 13. Named roots run from 0 to 11, so the chart must show ?13 MIN.
  set_beat_chord(table, 3, 2, 0x1D);  // no pattern; a root number 13
  set_row_pattern(table, 4, 200);     // beyond the catalogue
  set_beat_chord(table, 4, 3, make_chord(7, 0));
  set_row_pattern(table, 5, 1);
  set_beat_chord(table, 5, 1, make_chord(4, 4));
  table.row(5).command = 0xE3;             // END as a file closes a row
  table.row(5).chord5 = make_chord(2, 0);  // beat position 5 is no beat
  set_row_pattern(table, 6, 0);
  set_beat_chord(table, 6, 1, make_chord(2, 0));
  return table;
}

SongSettings settings_of(const std::string& name) {
  SongSettings settings;
  settings.name = name;
  settings.bpm = "96";
  settings.repeat = true;
  // Kitsel is shown counted from 1, so 3 becomes Kitsel 4; the bassel value 200 is shown as the
  // raw byte instead.
  settings.kitsel = 3;
  settings.bassel = 200;
  return settings;
}

TEST(ChordChart, EveryKindOfRowGivesItsBarUpToTheEndRow) {
  const ChordChart chart = chord_chart(7, settings_of("SONG"), every_kind_of_row(), catalogue);
  EXPECT_EQ(chart.song_number, 7);
  EXPECT_EQ(chart.name, "SONG");
  EXPECT_EQ(chart.tempo, "Tempo 96 BPM");
  EXPECT_EQ(chart.repeat, "Repeat on");
  EXPECT_EQ(chart.kit, "Kitsel 4");
  EXPECT_EQ(chart.bass, "Bassel byte 200");
  EXPECT_FALSE(chart.no_end_row);

  using Beats = std::array<std::string, 4>;
  // A major chord shows its root alone, so make_chord(0, 0) gives C. Bar 5 keeps its own chord
  // beside the END mark, while its chord5 and the D major of row 6 must not appear.
  const std::vector<ChartBar> expected{
      {1, "INTRO", Beats{}, false},
      {2, "R&B", Beats{"C", "A MIN", "F# 7TH", "B NON"}, false},
      {3, "", Beats{"", "?13 MIN", "", ""}, false},
      {4, "pattern 200", Beats{"", "", "G", ""}, false},
      {5, "R&B", Beats{"E MA7", "", "", ""}, true},
  };
  ASSERT_EQ(chart.bars.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("bar " + std::to_string(i + 1));
    EXPECT_EQ(chart.bars[i].row, expected[i].row);
    EXPECT_EQ(chart.bars[i].section, expected[i].section);
    EXPECT_EQ(chart.bars[i].beats, expected[i].beats);
    EXPECT_EQ(chart.bars[i].end, expected[i].end);
  }
}

TEST(ChordChart, WithoutAnEndRowTheBarsRunToTheLastRowUsed) {
  SongTable table;
  // Only beat 4 of row 3 is set, yet the empty rows 1 and 2 count as bars too, which makes three.
  set_beat_chord(table, 3, 4, make_chord(0, 1));
  ChordChart chart = chord_chart(1, settings_of("X"), table, catalogue);
  EXPECT_TRUE(chart.no_end_row);
  ASSERT_EQ(chart.bars.size(), 3u);
  EXPECT_EQ(chart.bars[2].beats[3], "C MIN");

  chart = chord_chart(1, settings_of("X"), SongTable{}, catalogue);
  EXPECT_TRUE(chart.bars.empty());
  EXPECT_NE(chord_chart_html(chart).find("The song has no rows."), std::string::npos);
}

TEST(ChordChartHtml, NamesAreEscapedAndTheBarsComeInOrder) {
  const std::string html =
      chord_chart_html(chord_chart(12, settings_of("<A&B\xE9"), every_kind_of_row(), catalogue));
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<A&B"), std::string::npos);
  // Each byte of a name is the character of its code, in UTF-8.
  EXPECT_NE(html.find("<h1>Song 12: &lt;A&amp;B\xC3\xA9</h1>"), std::string::npos);
  EXPECT_NE(html.find("Tempo 96 BPM &middot; Repeat on &middot; Kitsel 4 &middot; Bassel byte 200"),
            std::string::npos);
  EXPECT_EQ(html.find("R&B"), std::string::npos);

  // Row marks, section names and chords, in the order of the song.
  const std::vector<std::string> in_order{">1&nbsp;&nbsp;<b>INTRO</b>",
                                          ">2&nbsp;&nbsp;<b>R&amp;B</b>",
                                          ">C<",
                                          "A <span",
                                          "F# <span",
                                          ">3<",
                                          "?13 <span",
                                          ">4&nbsp;&nbsp;<b>pattern 200</b>",
                                          ">G<",
                                          ">5&nbsp;&nbsp;<b>R&amp;B</b>",
                                          ">END<",
                                          "E <span",
                                          "</body>"};
  // Each search starts just past the last match, so a text that occurs only earlier in the page
  // fails. The check is fatal because npos plus a length would wrap round and restart the search
  // near the top.
  std::size_t at = 0;
  for (const std::string& text : in_order) {
    SCOPED_TRACE(text);
    const std::size_t found = html.find(text, at);
    ASSERT_NE(found, std::string::npos);
    at = found + text.size();
  }
  // Five bars: one full line and a line of one bar.
  std::size_t lines = 0;
  for (std::size_t i = html.find("<table class=\"line\""); i != std::string::npos;
       i = html.find("<table class=\"line\"", i + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 2u);
}

}  // namespace
}  // namespace varnelo
