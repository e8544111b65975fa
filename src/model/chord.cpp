#include "model/chord.h"

namespace varnelo {

std::string chord_text(ChordCode code) {
  std::string text;
  if (has_root_name(code)) {
    text = root_names[chord_root(code)];
  } else {
    text = "?" + std::to_string(chord_root(code));
  }
  text += ' ';
  text += chord_type_names[chord_type(code)];
  return text;
}

std::string chord_caption(ChordCode code) {
  if (!has_root_name(code)) {
    return {};
  }
  std::string text{root_names[chord_root(code)]};
  text += ' ';
  text += chord_type_captions[chord_type(code)];
  return text;
}

}  // namespace varnelo
