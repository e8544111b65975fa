#pragma once

// The band under a song's chords, as MIDI tracks: a bass line on channel 2
// and drums on channel 10, each row played in the style its pattern chooses
// (model/pattern_styles.h) with the sounds of the song's kit and bass
// selects (model/select_sounds.h).

#include <cstdint>
#include <optional>
#include <vector>

#include "model/backing_styles.h"
#include "model/midi_file.h"
#include "model/pattern_catalogue.h"
#include "model/pattern_styles.h"
#include "model/song_midi.h"
#include "model/song_model.h"

namespace varnelo {

inline constexpr int midi_bass_channel = 1;  // channel 2
// Channel volumes (controller 7), below the 100 the chords keep from General
// MIDI: a whole band at 100 buries a piano's chords under itself.
inline constexpr int midi_bass_volume = 70;
inline constexpr int midi_drum_volume = 75;
// The bass's roots sound from E1 to D#2: MIDI note 28 plus the semitones
// from E up to the root.
inline constexpr int bass_lowest_root = 28;

// The style each of the first `rows` rows plays, index 0 for row 1: none for
// a row without a pattern, which plays its chords alone. A pattern number
// beyond the catalogue plays by its label ("pattern N"), as the chart names
// it.
std::vector<std::optional<StyleId>> row_styles(const SongTable& table, int rows,
                                               const PatternCatalogue& catalogue,
                                               const StyleChoices& choices);

// The track "Bass": the rows' styles played `times` times over `chords` (the
// sounding_chords of as many passes), each tone taken from the chord that
// sounds at its step; a step where no chord sounds is silent.
MidiTrack bass_track(const std::vector<std::optional<StyleId>>& styles, int times,
                     const std::vector<SoundingChord>& chords, std::int32_t bass_select);

// The track "Drums": the rows' styles played `times` times, each hit a step
// long.
MidiTrack drum_track(const std::vector<std::optional<StyleId>>& styles, int times,
                     std::int32_t kit_select);

}  // namespace varnelo
