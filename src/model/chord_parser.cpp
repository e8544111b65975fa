#include "model/chord_parser.h"

#include <array>
#include <cstddef>

namespace varnelo {

namespace {

// One lead-sheet name of a chord type. `lone_m` marks names that start with
// the m (minor) or M (major) of chord symbols: that first letter's case
// decides the chord, so it is compared exactly and only the rest ignores
// case.
struct TypeName {
  std::string_view text;
  int type;
  bool lone_m;
};

// Grouped by chord type, in the order of chord_type_captions.
constexpr std::array<TypeName, 39> lead_sheet_names{{
    {"", 0, false},      {"maj", 0, false},   {"M", 0, true},         // MAJ
    {"m", 1, true},      {"min", 1, false},   {"-", 1, false},        // MIN
    {"7", 2, false},     {"dom7", 2, false},                          // 7TH
    {"m7", 3, true},     {"min7", 3, false},  {"-7", 3, false},       // MI7
    {"maj7", 4, false},  {"M7", 4, true},     {"Δ", 4, false},        // MA7
    {"Δ7", 4, false},                                                 //
    {"aug", 5, false},   {"+", 5, false},                             // AUG
    {"dim", 6, false},   {"°", 6, false},     {"o", 6, false},        // DIM
    {"7sus4", 7, false}, {"7sus", 7, false},                          // 7S4
    {"sus4", 8, false},  {"sus", 8, false},                           // SU4
    {"m7b5", 9, true},   {"m7-5", 9, true},   {"ø", 9, false},        // M75
    {"m6", 10, true},    {"min6", 10, false},                         // MI6
    {"6", 11, false},    {"maj6", 11, false},                         // MA6
    {"m9", 12, true},    {"min9", 12, false},                         // MI9
    {"maj9", 13, false}, {"M9", 13, true},                            // MA9
    {"mmaj7", 14, true}, {"mM7", 14, true},   {"m(maj7)", 14, true},  // MM7
    {"9", 15, false},                                                 // NON
}};

constexpr bool is_lower(char c) {
  return c >= 'a' && c <= 'z';
}
constexpr bool is_upper(char c) {
  return c >= 'A' && c <= 'Z';
}
constexpr char folded(char c) {
  return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII letters only: the other characters of a chord (Δ, °, ø) have no
// second case to ignore.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (folded(a[i]) != folded(b[i])) {
      return false;
    }
  }
  return true;
}

bool matches_loosely(std::string_view typed, const TypeName& name) {
  if (name.lone_m) {
    return !typed.empty() && !name.text.empty() && typed.front() == name.text.front() &&
           same_ignoring_case(typed.substr(1), name.text.substr(1));
  }
  return same_ignoring_case(typed, name.text);
}

// Capitals with no small letter are how the grid writes a type.
bool written_in_capitals(std::string_view text) {
  bool has_capital = false;
  for (char c : text) {
    if (is_lower(c)) {
      return false;
    }
    has_capital = has_capital || is_upper(c);
  }
  return has_capital;
}

std::optional<int> type_of(std::string_view typed) {
  for (const TypeName& name : lead_sheet_names) {
    if (typed == name.text) {
      return name.type;
    }
  }
  for (std::size_t type = 0; type < chord_type_captions.size(); ++type) {
    if (typed == chord_type_captions[type]) {
      return static_cast<int>(type);
    }
  }
  if (written_in_capitals(typed)) {
    return std::nullopt;
  }
  for (const TypeName& name : lead_sheet_names) {
    if (matches_loosely(typed, name)) {
      return name.type;
    }
  }
  for (std::size_t type = 0; type < chord_type_captions.size(); ++type) {
    if (same_ignoring_case(typed, chord_type_captions[type])) {
      return static_cast<int>(type);
    }
  }
  return std::nullopt;
}

// Semitones above C of the natural notes A to G.
std::optional<int> natural_root(char letter) {
  constexpr std::array<int, 7> from_a{9, 11, 0, 2, 4, 5, 7};
  const char lower = folded(letter);
  if (lower < 'a' || lower > 'g') {
    return std::nullopt;
  }
  return from_a[static_cast<std::size_t>(lower - 'a')];
}

}  // namespace

std::optional<ChordCode> parse_chord(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  const std::optional<int> natural = natural_root(text.front());
  if (!natural) {
    return std::nullopt;
  }
  constexpr int notes = static_cast<int>(root_names.size());
  int root = *natural;
  std::size_t at = 1;
  if (at < text.size() && (text[at] == '#' || text[at] == 'b')) {
    root = (root + (text[at] == '#' ? 1 : notes - 1)) % notes;
    ++at;
  }
  const std::size_t type_start = text.find_first_not_of(' ', at);
  if (type_start == std::string_view::npos) {
    // A root alone is the major chord; a root with blanks after it is not
    // a whole chord text.
    return at == text.size() ? std::optional<ChordCode>(make_chord(root, 0)) : std::nullopt;
  }
  const std::optional<int> type = type_of(text.substr(type_start));
  if (!type) {
    return std::nullopt;
  }
  return make_chord(root, *type);
}

std::string chord_forms_text() {
  std::string text =
      "A root, then a type, with or without spaces between them.\n"
      "Roots: C C# Db D D# Eb E F F# Gb G G# Ab A A# Bb B (E# Fb B# Cb too).\n"
      "Types:";
  constexpr std::size_t types_a_line = 4;
  for (std::size_t type = 0; type < chord_type_captions.size(); ++type) {
    text += type == 0 ? "" : ";";
    text += type % types_a_line == 0 ? "\n  " : " ";
    bool first = true;
    for (const TypeName& name : lead_sheet_names) {
      if (name.type != static_cast<int>(type)) {
        continue;
      }
      text += first ? "" : ", ";
      text += name.text.empty() ? std::string_view("nothing") : name.text;
      first = false;
    }
    text += " (";
    text += chord_type_captions[type];
    text += ")";
  }
  text +=
      ".\n"
      "The grid's names as well: A MIN, AMIN, A MI7, C MAJ, G# NON.\n"
      "Case does not matter, except m (minor) against M (major); "
      "in capitals only the grid's names are read.";
  return text;
}

}  // namespace varnelo
