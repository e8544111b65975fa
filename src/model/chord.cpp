/*
 * Turns chord codes into the texts of the grid, the menu, the chart and the screen reader, and
 * turns a grid text back into its code. The name functions split a code into root and type and
 * look each up in a table, with a numbered form or an empty result for roots that have no name.
 * The reverse lookup is built from chord_text() itself, so a change to the grid's texts carries
 * over to it.
 */
#include "model/chord.h"

#include <cstddef>
#include <functional>
#include <map>

namespace varnelo {

namespace {

// The root as every name of a chord starts: its name, or "?" and the root
// number for 12 to 15.
std::string root_text(ChordCode code) {
  // Guards the lookup below: root_names has 12 entries, while a root number can be as high as 15.
  if (has_root_name(code)) {
    return std::string(root_names[static_cast<std::size_t>(chord_root(code))]);
  }
  return "?" + std::to_string(chord_root(code));
}

// The types in chord_type_names' order.
constexpr std::array<std::string_view, 16> spoken_types{"major",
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

std::string_view type_caption(ChordCode code) {
  // A one-byte code divided by 16 gives at most 15, so the index stays within the 16 captions.
  return chord_type_captions[static_cast<std::size_t>(chord_type(code))];
}

}  // namespace

// Code 25 has root 25 % 16 = 9 and type 25 / 16 = 1, which gives "A MIN".
std::string chord_text(ChordCode code) {
  std::string text = root_text(code);
  text += ' ';
  text += chord_type_names[static_cast<std::size_t>(chord_type(code))];
  return text;
}

std::string chord_caption(ChordCode code) {
  if (!has_root_name(code)) {
    return {};
  }
  std::string text = root_text(code);
  text += ' ';
  text += type_caption(code);
  return text;
}

std::string chart_chord_name(ChordCode code) {
  if (!has_root_name(code)) {
    return chord_text(code);
  }
  std::string name = root_text(code);
  if (chord_type(code) != 0) {
    name += ' ';
    name += type_caption(code);
  }
  return name;
}

std::string spoken_chord(ChordCode code) {
  std::string words;
  if (has_root_name(code)) {
    const std::string_view root = root_names[static_cast<std::size_t>(chord_root(code))];
    words = std::string(root.substr(0, 1));
    // A second character in a root name is always "#". Code 38, root 6 and type 2, is spoken as "F
    // sharp seventh".
    if (root.size() > 1) {
      words += " sharp";
    }
  } else {
    words = "root " + std::to_string(chord_root(code));
  }
  words += ' ';
  words += spoken_types[static_cast<std::size_t>(chord_type(code))];
  return words;
}

std::optional<ChordCode> chord_of_text(std::string_view text) {
  // Made once: a screen reader asks for a cell's words each time it reads
  // the cell, and making the 255 texts each time cost more than the rest.
  static const std::map<std::string, ChordCode, std::less<>> codes = [] {
    // The transparent std::less<> lets find() compare a string_view directly, without building a
    // std::string for each lookup.
    std::map<std::string, ChordCode, std::less<>> made;
    // Stops before 255, whose text would be "?15 NON", so that text finds no chord.
    for (int code = 0; code < no_chord; ++code) {
      made.emplace(chord_text(static_cast<ChordCode>(code)), static_cast<ChordCode>(code));
    }
    return made;
  }();
  // The match is exact in case and blanks: "C" followed by four blanks is found, "C" alone is not.
  const auto found = codes.find(text);
  return found != codes.end() ? std::optional<ChordCode>(found->second) : std::nullopt;
}

}  // namespace varnelo
