#pragma once

// A song as music: which chords sound when, and the Standard MIDI File of
// its chord track, to hear a progression without the device.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/midi_file.h"
#include "model/pattern_catalogue.h"
#include "model/pattern_styles.h"
#include "model/song_model.h"

namespace varnelo {

inline constexpr std::uint16_t midi_ticks_per_quarter = 480;
// Every row is one bar, a quarter note per beat.
inline constexpr std::uint32_t midi_ticks_per_row = beats_per_row * midi_ticks_per_quarter;
inline constexpr int midi_chord_channel = 0;  // channel 1
inline constexpr int midi_chord_velocity = 80;
inline constexpr int midi_drum_channel = 9;  // channel 10, General MIDI's drums
// The metronome click: a high wood block on the first beat of every bar and
// a low one on the other beats, each a sixteenth note long.
inline constexpr int midi_click_channel = midi_drum_channel;
inline constexpr int midi_click_bar_note = 76;
inline constexpr int midi_click_beat_note = 77;
inline constexpr int midi_click_velocity = 100;
inline constexpr std::uint32_t midi_click_length = midi_ticks_per_quarter / 4;
// A MIDI tempo is 24 bits of microseconds per quarter note: 4 BPM is the
// slowest it holds.
inline constexpr int slowest_midi_tempo = 4;
inline constexpr int most_midi_repeats = 99;

// Where row `row` (1 to 255) starts in the song's MIDI file, on its first pass.
constexpr std::uint32_t row_start_tick(int row) {
  return static_cast<std::uint32_t>(row - 1) * midi_ticks_per_row;
}

// The row (1 to `rows`) that sounds at `tick` of the MIDI file of a song that
// plays `rows` rows, on whichever pass of the song the tick falls.
int row_at_tick(std::uint32_t tick, int rows);

// The song's tempo as its MIDI file holds it: microseconds per quarter note,
// rounded to the nearest. `bpm` is 4 or more.
std::uint32_t midi_microseconds_per_quarter(int bpm);

// One chord from the tick it starts to the tick it stops.
struct SoundingChord {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::vector<int> notes;  // MIDI note numbers, lowest first

  friend bool operator==(const SoundingChord& a, const SoundingChord& b) {
    return a.start == b.start && a.end == b.end && a.notes == b.notes;
  }
};

// The chords of the first `rows` rows played `times` times in a row. A chord
// starts on its beat and sounds until the next chord starts, in its row or a
// later one (across the repeats too), or the last pass ends: a row without
// chords goes on with the chord before it, and an empty slot changes
// nothing. A chord with a root number 12 to 15 sounds nothing and stops the
// chord before it.
std::vector<SoundingChord> sounding_chords(const SongTable& table, int rows, int times);

// What the file says about the song besides its rows.
struct MidiSong {
  int number = 0;    // 1 to 99, to name the song when it is refused
  std::string name;  // single-byte text; the name of the tempo track
  // The tempo as a number, as the song file holds it: the decoded byte, or
  // what a save would write from the tempo box.
  int bpm = 0;
  // The kit and bass selects as the song holds them: the band's sounds
  // (model/select_sounds.h).
  std::int32_t kit_select = -1;
  std::int32_t bass_select = -1;
};

// How a song is named when its music is refused: Song 4 "BLUES " (the name
// as UTF-8 text, its blanks kept).
std::string named_song(const MidiSong& song);

// A song that cannot be written as MIDI: the message names it and says why,
// in UTF-8 text (the song's single-byte name read as Latin-1), so that a
// catcher shows it as it stands.
class UnplayableSong : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MidiOptions {
  int times = 1;       // the song's rows this many times in a row, 1 to 99
  bool click = false;  // a metronome click on every beat, in a track of its own
  // The band under the chords: bass and drums in the style of each row's
  // pattern (model/song_backing.h). Without it the file holds the chords
  // alone.
  bool backing = false;
  StyleChoices styles{};  // over the style a pattern's name announces
};

// The Standard MIDI File (format 1, 480 ticks a quarter note) of the song's
// rows (played_row_count) played `times` times: a tempo track with the tempo,
// 4/4 time and a marker with the pattern's name at the start of every row
// that has a pattern; the track "Chords" on channel 1, velocity 80; with
// `backing`, the tracks "Bass" and "Drums"; with `click`, last, the track
// "Click" with the click on every beat of every row.
// Throws UnplayableSong for a tempo below 4 (0 above all) or a song without
// rows, std::invalid_argument for `times` out of range.
MidiBytes song_midi_file(const MidiSong& song, const SongTable& table,
                         const PatternCatalogue& catalogue, const MidiOptions& options);

inline MidiBytes song_midi_file(const MidiSong& song, const SongTable& table,
                                const PatternCatalogue& catalogue, int times) {
  return song_midi_file(song, table, catalogue, MidiOptions{times, false});
}

}  // namespace varnelo
