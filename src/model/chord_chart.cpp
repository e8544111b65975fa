#include "model/chord_chart.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "model/select_captions.h"
#include "model/song_rows.h"

namespace varnelo {

namespace {

// A kit or bass select as the window's item names it ("Kitsel 4" for 3). A
// byte above 7 names no item; it is kept from the file and shown as it is.
std::string chart_select_text(SelectKind kind, std::int32_t value) {
  if (std::optional<std::string> caption = select_caption(kind, value)) {
    return *caption;
  }
  const std::string label(select_label(kind));
  return value < 0 ? label + " none" : label + " byte " + std::to_string(value);
}

std::string beat_name(std::int32_t slot) {
  const std::optional<ChordCode> chord = slot_chord(slot);
  return chord ? chart_chord_name(*chord) : std::string();
}

}  // namespace

ChordChart chord_chart(int song_number, const SongSettings& settings, const SongTable& table,
                       const PatternCatalogue& catalogue) {
  ChordChart chart;
  chart.song_number = song_number;
  chart.name = settings.name;
  chart.tempo = settings.bpm.empty() ? "Tempo not set" : "Tempo " + settings.bpm + " BPM";
  chart.repeat = settings.repeat ? "Repeat on" : "Repeat off";
  chart.kit = chart_select_text(SelectKind::kit, settings.kitsel);
  chart.bass = chart_select_text(SelectKind::bass, settings.bassel);
  chart.no_end_row = !has_end_row(table);
  const int rows = played_row_count(table);
  for (int k = 1; k <= rows; ++k) {
    const SongRow& row = table.row(k);
    ChartBar bar;
    bar.row = k;
    bar.section = catalogue.label(row.pattern);
    for (int beat = 1; beat <= beats_per_row; ++beat) {
      bar.beats[static_cast<std::size_t>(beat - 1)] = beat_name(row.chord(beat));
    }
    bar.end = row.has_end();
    chart.bars.push_back(std::move(bar));
  }
  return chart;
}

}  // namespace varnelo
