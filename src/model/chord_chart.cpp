#include "model/chord_chart.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "model/grid_texts.h"
#include "model/song_rows.h"

namespace varnelo {

namespace {

// The window's item text for a kit or bass select ("Kitsel 4" for 3). A byte
// above 7 names no item; it is kept from the file and shown as it is.
std::string select_text(std::int32_t value, std::string (*caption)(int), const std::string& label) {
  if (value >= 0 && value < select_item_count) {
    return caption(value);
  }
  if (value < 0) {
    return label + " none";
  }
  return label + " byte " + std::to_string(value);
}

std::string beat_name(std::int32_t code) {
  // Every slot holds one byte of the file or a menu choice; anything else is
  // left out as the grid leaves it out.
  if (code < 0 || code >= no_chord) {
    return {};
  }
  return chart_chord_name(static_cast<ChordCode>(code));
}

}  // namespace

std::string chart_chord_name(ChordCode code) {
  if (!has_root_name(code)) {
    return chord_text(code);
  }
  std::string name{root_names[static_cast<std::size_t>(chord_root(code))]};
  if (chord_type(code) != 0) {
    name += ' ';
    name += chord_type_captions[static_cast<std::size_t>(chord_type(code))];
  }
  return name;
}

ChordChart chord_chart(int song_number, const SongSettings& settings, const SongTable& table,
                       const PatternCatalogue& catalogue) {
  ChordChart chart;
  chart.song_number = song_number;
  chart.name = settings.name;
  chart.tempo = settings.bpm.empty() ? "Tempo not set" : "Tempo " + settings.bpm + " BPM";
  chart.repeat = settings.repeat ? "Repeat on" : "Repeat off";
  chart.kit = select_text(settings.kitsel, kit_select_caption, "Kitsel");
  chart.bass = select_text(settings.bassel, bass_select_caption, "Bassel");
  chart.no_end_row = !has_end_row(table);
  const int rows = played_row_count(table);
  for (int k = 1; k <= rows; ++k) {
    const SongRow& row = table.row(k);
    ChartBar bar;
    bar.row = k;
    bar.section = catalogue.label(row.pattern);
    for (int beat = 1; beat <= 4; ++beat) {
      bar.beats[static_cast<std::size_t>(beat - 1)] = beat_name(row.chord(beat));
    }
    bar.end = row.has_end();
    chart.bars.push_back(std::move(bar));
  }
  return chart;
}

}  // namespace varnelo
