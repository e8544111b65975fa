#pragma once

// What midi and render play under the chords: the band by default, each
// row in the style its pattern's name announces or the one --style NAME=STYLE
// gives it; --chords-only for the chords alone.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

#include "model/pattern_catalogue.h"
#include "model/pattern_styles.h"
#include "model/song_midi.h"

namespace varnelo::cli {

struct BandOptions {
  bool chords_only = false;
  std::vector<std::string> styles;  // NAME=STYLE as given, NAME as UTF-8 text
};

// A --style value read: the pattern name (UTF-8, as typed) and the style.
struct StyleOption {
  std::string pattern;
  StyleId style = unannounced_style;
};

// NAME=STYLE, split at its last '=' (no style's name holds one), the style
// named in any case; nothing for any other text.
std::optional<StyleOption> parse_style_option(const std::string& text);

// Why a --style value was not taken: no '=' or no name before it, or a
// style that is not one of ours, with the list of those that are.
std::string style_option_problem(const std::string& text);

// The style names, as the user chooses them, comma-separated.
std::string style_names();

// --chords-only and the repeatable --style, which exclude each other.
void add_band_options(CLI::App& command, BandOptions& band);

// The MIDI options midi and render play: `times` passes, the band unless
// chords only, the styles chosen by pattern name. A name that no pattern of
// the catalogue holds is refused (CommandFailure), the file named by `file`;
// for a name given twice, the last style counts.
MidiOptions band_midi_options(const BandOptions& band, int times, const PatternCatalogue& catalogue,
                              const std::string& file);

}  // namespace varnelo::cli
