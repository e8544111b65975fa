#pragma once

// Chords as people type them: the forms of a lead sheet ("Bb", "F#m7",
// "Ebmaj7", "Cø") and the grid's and the chord menu's own names ("A MIN",
// "AMIN", "C MAJ"). The typed chord box, the JSON song form and a paste of
// plain text all read chords through this one parser, so they accept the
// same forms.

#include <optional>
#include <string>
#include <string_view>

#include "model/chord.h"

namespace varnelo {

// The chord a text names, or nothing when it names none. The text is UTF-8
// (for Δ, ° and ø) and is read whole:
// - a root A to G in either case, optionally followed by # or b; a flat is
//   the sharp that sounds the same, and E#, Fb, B#, Cb are F, E, C, B;
// - then, after any number of spaces, a type: one of the lead sheet's
//   names listed by chord_forms_text(), or the grid's and the menu's
//   three-letter name (MIN, MI7, MAJ, ...); nothing at all is the major chord.
// Case is ignored except where it carries meaning: a lone m is minor and a
// lone M major ("Cm7" is MI7, "CM7" is MA7), and a type written in capitals
// is read only as the grid's name ("A MIN7" is refused rather than guessed
// to be MI7). Blanks before the root or after the last character are not
// part of a chord: callers that read padded text trim it first.
std::optional<ChordCode> parse_chord(std::string_view text);

// What parse_chord reads, in a few lines of UTF-8 text for the tooltip of a
// refused chord. Built from the same table the parser uses.
std::string chord_forms_text();

}  // namespace varnelo
