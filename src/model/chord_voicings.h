#pragma once

// The notes each chord type sounds when a song is played as MIDI: the one
// table of voicings, in close position above the root.

#include <array>
#include <cstddef>

namespace varnelo {

struct ChordVoicing {
  std::array<int, 5> semitones{};  // above the root, lowest first
  std::size_t count = 0;           // how many of them the chord uses
};

// The root of every chord sounds in the octave C3 to B3: MIDI note 48 plus
// the root number.
inline constexpr int chord_root_note = 48;

// Index = chord type number, as in chord_type_names.
inline constexpr std::array<ChordVoicing, 16> chord_voicings{{
    {{0, 4, 7}, 3},          // MAJ: major triad
    {{0, 3, 7}, 3},          // MIN: minor triad
    {{0, 4, 7, 10}, 4},      // 7TH: dominant seventh, major triad with minor 7th
    {{0, 3, 7, 10}, 4},      // MI7: minor seventh
    {{0, 4, 7, 11}, 4},      // MA7: major seventh
    {{0, 4, 8}, 3},          // AUG: augmented triad, raised 5th
    {{0, 3, 6}, 3},          // DIM: diminished triad, minor 3rd and flat 5th
    {{0, 5, 7, 10}, 4},      // 7S4: dominant seventh with suspended 4th
    {{0, 5, 7}, 3},          // SU4: suspended 4th, the 4th in place of the 3rd
    {{0, 3, 6, 10}, 4},      // M75: minor seventh flat five (half-diminished)
    {{0, 3, 7, 9}, 4},       // MI6: minor sixth
    {{0, 4, 7, 9}, 4},       // MA6: major sixth
    {{0, 3, 7, 10, 14}, 5},  // MI9: minor ninth, minor seventh with the 9th
    {{0, 4, 7, 11, 14}, 5},  // MA9: major ninth, major seventh with the 9th
    {{0, 3, 7, 11}, 4},      // MM7: minor-major seventh, minor triad with major 7th
    {{0, 4, 7, 10, 14}, 5},  // NON: dominant ninth, dominant seventh with the 9th
}};

}  // namespace varnelo
