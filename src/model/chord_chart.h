#pragma once

// What a printed chord chart of a song says, as plain texts: the title and
// settings line, and one bar per row up to the END row. The HTML document is
// made from this (chart_html.h); tests read it directly.

#include <array>
#include <string>
#include <vector>

#include "model/chord.h"
#include "model/pattern_catalogue.h"
#include "model/song_model.h"

namespace varnelo {

// One row of the song as a bar of its beats.
struct ChartBar {
  int row = 0;                                   // the row's number in the grid, 1 to 255
  std::string section;                           // the label of the row's pattern
  std::array<std::string, beats_per_row> beats;  // chart_chord_name; empty for no chord
  bool end = false;                              // the END row, the song's last bar
};

struct ChordChart {
  int song_number = 0;  // 1 to 99, as on the device
  std::string name;     // single-byte text, as the song's name box holds it
  std::string tempo;    // "Tempo 72 BPM"
  std::string repeat;   // "Repeat on" / "Repeat off"
  std::string kit;      // "Kitsel 4"
  std::string bass;     // "Bassel 5"
  std::vector<ChartBar> bars;
  // Set when no row carries END, so the bars run to the last row used.
  bool no_end_row = false;
};

// The chart of a song: its number, its settings as the window holds them
// (the tempo text as typed), its rows, and the pattern catalogue the rows'
// pattern numbers refer to.
ChordChart chord_chart(int song_number, const SongSettings& settings, const SongTable& table,
                       const PatternCatalogue& catalogue);

}  // namespace varnelo
