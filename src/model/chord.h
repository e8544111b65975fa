#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnelo {

// One byte naming a chord: type * 16 + root. Rows hold codes in 32-bit
// fields; the file and the chord menu deal in single bytes.
using ChordCode = std::uint8_t;

// 255 in a chord slot or chord byte means "no chord".
inline constexpr std::int32_t no_chord = 255;

// The chord a row's chord slot holds: codes 0 to 254. Every slot is filled
// from one byte of the file or from the chord menu, so anything else is
// 255, no chord; a value outside 0 to 255 is read as no chord as well, never
// as the chord of its low bits.
constexpr std::optional<ChordCode> slot_chord(std::int32_t slot) {
  if (slot < 0 || slot >= no_chord) {
    return std::nullopt;
  }
  return static_cast<ChordCode>(slot);
}

inline constexpr std::array<std::string_view, 12> root_names{"C",  "C#", "D",  "D#", "E",  "F",
                                                             "F#", "G",  "G#", "A",  "A#", "B"};

// Every type name is three characters; the major chord is three blanks.
inline constexpr std::array<std::string_view, 16> chord_type_names{
    "   ", "MIN", "7TH", "MI7", "MA7", "AUG", "DIM", "7S4",
    "SU4", "M75", "MI6", "MA6", "MI9", "MA9", "MM7", "NON"};

// The chord menu's labels for the same types: the major chord reads "MAJ".
inline constexpr std::array<std::string_view, 16> chord_type_captions{
    "MAJ", "MIN", "7TH", "MI7", "MA7", "AUG", "DIM", "7S4",
    "SU4", "M75", "MI6", "MA6", "MI9", "MA9", "MM7", "NON"};

constexpr int chord_root(ChordCode code) {
  return code % 16;
}
constexpr int chord_type(ChordCode code) {
  return code / 16;
}
constexpr ChordCode make_chord(int root, int type) {
  return static_cast<ChordCode>(type * 16 + root);
}

// True for the 192 codes whose root number names a real root (0 to 11).
constexpr bool has_root_name(ChordCode code) {
  return chord_root(code) < static_cast<int>(root_names.size());
}

// The grid's text of a chord: root name, one blank, type name ("A MIN",
// "C" followed by four blanks). Codes with a root number 12 to 15 exist only
// in damaged or foreign files; they read "?" followed by the root number
// ("?12 MIN"), which no real chord text starts with. Never asked for 255.
std::string chord_text(ChordCode code);

// The chord menu's caption of a chord with a real root ("A MIN", "C MAJ").
// Empty for codes whose root number is 12 to 15.
std::string chord_caption(ChordCode code);

// The chart's short name: the menu's caption with the major chord as its
// root alone ("A MIN", "F# 7TH", "C"). A root number 12 to 15 has no name:
// such a code reads as the grid shows it ("?13 MIN").
std::string chart_chord_name(ChordCode code);

// A chord as a screen reader should say it: the root with "sharp" for "#",
// then the type in words as the chord menu's types mean them ("A minor
// seventh", "F sharp major", "C seventh suspended fourth"). A root number
// 12 to 15 reads "root 12" and so on.
std::string spoken_chord(ChordCode code);

// The chord whose chord_text() is `text`; nothing for any other text.
std::optional<ChordCode> chord_of_text(std::string_view text);

}  // namespace varnelo
