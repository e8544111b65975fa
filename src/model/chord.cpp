#include "model/chord.h"

#include <cstddef>

namespace varnelo {

namespace {

// The root as every name of a chord starts: its name, or "?" and the root
// number for 12 to 15.
std::string root_text(ChordCode code) {
  if (has_root_name(code)) {
    return std::string(root_names[static_cast<std::size_t>(chord_root(code))]);
  }
  return "?" + std::to_string(chord_root(code));
}

std::string_view type_caption(ChordCode code) {
  return chord_type_captions[static_cast<std::size_t>(chord_type(code))];
}

}  // namespace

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

}  // namespace varnelo
