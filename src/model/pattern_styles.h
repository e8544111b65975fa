#pragma once

// Which backing style a row plays: the one its pattern's name announces, or
// the one the user chose for that name.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/backing_styles.h"
#include "model/pattern_catalogue.h"

namespace varnelo {

// A word a pattern's name may hold, in any case and anywhere in it, and the
// style it announces.
struct StyleWord {
  std::string_view word;
  StyleId style;
};

// The first word a name holds decides, so a fill or an ending of any style
// is a fill or an ending. A name that holds none plays the 8-beat.
inline constexpr std::array<StyleWord, 16> style_words{{
    {"FILL", StyleId::fill},
    {"ENDING", StyleId::ending},
    {"END", StyleId::ending},
    {"INTRO", StyleId::light_eight_beat},
    {"ROCK", StyleId::rock},
    {"BALLAD", StyleId::ballad},
    {"BOSSA", StyleId::bossa_nova},
    {"SAMBA", StyleId::samba},
    {"BLUES", StyleId::shuffle},
    {"SHUF", StyleId::shuffle},
    {"SWING", StyleId::swing},
    {"JAZZ", StyleId::swing},
    {"DISCO", StyleId::disco},
    {"REGG", StyleId::reggae},
    {"FUNK", StyleId::sixteen_beat},
    {"16B", StyleId::sixteen_beat},
}};
inline constexpr StyleId unannounced_style = StyleId::eight_beat;

StyleId default_style(std::string_view pattern_name);

// The styles the user chose, by pattern name matched byte for byte; every
// pattern of that name plays it, in every file.
using StyleChoices = std::map<std::string, StyleId, std::less<>>;

// The style a pattern of that name plays: the one chosen for it, else its
// default.
StyleId pattern_style(std::string_view pattern_name, const StyleChoices& choices);

// A pattern of a file with the style it plays by default and with the
// user's choices.
struct PatternStyle {
  int number = 0;  // 0 to the catalogue's size - 1, as a row's pattern byte
  std::string name;
  StyleId default_style = unannounced_style;
  StyleId style = unannounced_style;

  friend bool operator==(const PatternStyle& a, const PatternStyle& b) {
    return a.number == b.number && a.name == b.name && a.default_style == b.default_style &&
           a.style == b.style;
  }
};

// Every pattern of the catalogue, in its order.
std::vector<PatternStyle> pattern_styles(const PatternCatalogue& catalogue,
                                         const StyleChoices& choices);

}  // namespace varnelo
