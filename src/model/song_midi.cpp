/*
 * Turns a song's rows into timed music and packs it as a MIDI file. song_midi_file checks the
 * request, settles how many rows play, then builds the tracks from that one row count and repeat
 * count, so the tracks built here end on the same tick. sounding_chords does the timing for both
 * the chord track and the bass, walking the beats of each pass and closing one chord as the next
 * begins. Ticks count from the start of the first pass and do not restart on a repeat.
 */
#include "model/song_midi.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "model/chord.h"
#include "model/chord_voicings.h"
#include "model/latin1.h"
#include "model/song_backing.h"
#include "model/song_rows.h"

namespace varnelo {

namespace {

constexpr std::uint32_t microseconds_per_minute = 60'000'000;

// The notes of a chord code; none for a root number 12 to 15.
std::vector<int> chord_notes(ChordCode code) {
  // Tested before the type is looked up; the empty list tells sounding_chords that this code is
  // silent.
  if (!has_root_name(code)) {
    return {};
  }
  const ChordVoicing& voicing = chord_voicings[static_cast<std::size_t>(chord_type(code))];
  std::vector<int> notes;
  for (std::size_t i = 0; i < voicing.count; ++i) {
    notes.push_back(chord_root_note + chord_root(code) + voicing.semitones[i]);
  }
  return notes;
}

// Has to pass before any track is built: midi_microseconds_per_quarter divides by the tempo, and
// at 3 BPM it would give 20,000,000, more than the 16,777,215 that 24 bits hold. Zero and below
// are caught first to get a message of their own.
void check_playable(const MidiSong& song, int rows) {
  if (song.bpm <= 0) {
    throw UnplayableSong(named_song(song) + " has tempo " + std::to_string(song.bpm) +
                         ", which cannot be played: set a tempo for it first");
  }
  if (song.bpm < slowest_midi_tempo) {
    throw UnplayableSong(named_song(song) + " has tempo " + std::to_string(song.bpm) +
                         ", slower than a MIDI file can hold: set a tempo of " +
                         std::to_string(slowest_midi_tempo) + " or more for it first");
  }
  if (rows == 0) {
    throw UnplayableSong(named_song(song) + " has no rows: there is nothing to play");
  }
}

MidiTrack tempo_track(const MidiSong& song, const SongTable& table, int rows, int times,
                      const PatternCatalogue& catalogue) {
  constexpr auto beats_in_bar = static_cast<std::uint8_t>(beats_per_row);
  constexpr std::uint8_t quarter_notes = 2;  // the denominator 4 as a power of two
  MidiTrack track;
  track.events.push_back({0, meta_text(track_name_text, song.name)});
  track.events.push_back({0, meta_tempo(midi_microseconds_per_quarter(song.bpm))});
  track.events.push_back({0, meta_time_signature(beats_in_bar, quarter_notes)});
  std::uint32_t tick = 0;
  for (int pass = 0; pass < times; ++pass) {
    for (int k = 1; k <= rows; ++k, tick += midi_ticks_per_row) {
      const std::int32_t pattern = table.row(k).pattern;
      if (pattern != no_pattern) {
        // Markers are written again on each pass: with 2 rows played twice, a pattern on row 2 is
        // marked at ticks 1920 and 5760.
        track.events.push_back({tick, meta_text(marker_text, catalogue.label(pattern))});
      }
    }
  }
  track.end_tick = tick;
  return track;
}

MidiTrack chord_track(const SongTable& table, int rows, int times) {
  MidiTrack track;
  track.events.push_back({0, meta_text(track_name_text, "Chords")});
  for (const SoundingChord& chord : sounding_chords(table, rows, times)) {
    for (const int note : chord.notes) {
      track.events.push_back({chord.start, note_on(midi_chord_channel, note, midi_chord_velocity)});
    }
    // One chord's offs go in ahead of the next chord's ons at the same tick; the other way round,
    // a note shared by both would be cut off as it starts.
    for (const int note : chord.notes) {
      track.events.push_back({chord.end, note_off(midi_chord_channel, note)});
    }
  }
  track.end_tick =
      static_cast<std::uint32_t>(rows) * static_cast<std::uint32_t>(times) * midi_ticks_per_row;
  return track;
}

MidiTrack click_track(int rows, int times) {
  MidiTrack track;
  track.events.push_back({0, meta_text(track_name_text, "Click")});
  const std::uint32_t end =
      static_cast<std::uint32_t>(rows) * static_cast<std::uint32_t>(times) * midi_ticks_per_row;
  for (std::uint32_t tick = 0; tick < end; tick += midi_ticks_per_quarter) {
    const int note = tick % midi_ticks_per_row == 0 ? midi_click_bar_note : midi_click_beat_note;
    track.events.push_back({tick, note_on(midi_click_channel, note, midi_click_velocity)});
    track.events.push_back({tick + midi_click_length, note_off(midi_click_channel, note)});
  }
  track.end_tick = end;
  return track;
}

}  // namespace

std::string named_song(const MidiSong& song) {
  return "Song " + std::to_string(song.number) + " \"" + latin1_to_utf8(song.name) + "\"";
}

// Needs `rows` of 1 or more, as it divides by it. With 3 rows, tick 7680 is 4 whole rows in and 4
// mod 3 is 1, so row 2 sounds.
int row_at_tick(std::uint32_t tick, int rows) {
  return static_cast<int>(tick / midi_ticks_per_row % static_cast<std::uint32_t>(rows)) + 1;
}

std::uint32_t midi_microseconds_per_quarter(int bpm) {
  const auto tempo = static_cast<std::uint32_t>(bpm);
  // Adding half the divisor rounds to the nearest: 7 BPM gives 60,000,003 / 7 = 8,571,429, where
  // plain division gives 8,571,428.
  return (microseconds_per_minute + tempo / 2) / tempo;
}

std::vector<SoundingChord> sounding_chords(const SongTable& table, int rows, int times) {
  std::vector<SoundingChord> chords;
  std::optional<SoundingChord> playing;
  const auto stop = [&](std::uint32_t tick) {
    if (playing) {
      playing->end = tick;
      chords.push_back(std::move(*playing));
      playing.reset();
    }
  };
  std::uint32_t row_start = 0;
  for (int pass = 0; pass < times; ++pass) {
    for (int k = 1; k <= rows; ++k, row_start += midi_ticks_per_row) {
      for (int beat = 1; beat <= beats_per_row; ++beat) {
        const std::optional<ChordCode> code = slot_chord(table.row(k).chord(beat));
        if (!code) {
          continue;
        }
        const std::uint32_t tick =
            row_start + static_cast<std::uint32_t>(beat - 1) * midi_ticks_per_quarter;
        // Closes the old chord before the new code is examined, so a code without notes leaves
        // silence, and the same chord in two slots is struck twice.
        stop(tick);
        std::vector<int> notes = chord_notes(*code);
        if (!notes.empty()) {
          playing = SoundingChord{tick, tick, std::move(notes)};
        }
      }
    }
  }
  stop(row_start);
  return chords;
}

MidiBytes song_midi_file(const MidiSong& song, const SongTable& table,
                         const PatternCatalogue& catalogue, const MidiOptions& options) {
  const int times = options.times;
  // The limit on `times` also bounds the ticks: 255 rows played 99 times end at 48,470,400, well
  // within 32 bits.
  if (times < 1 || times > most_midi_repeats) {
    throw std::invalid_argument("a song is written 1 to " + std::to_string(most_midi_repeats) +
                                " times, not " + std::to_string(times));
  }
  const int rows = played_row_count(table);
  check_playable(song, rows);
  // The tempo track comes first, where a format 1 file keeps its tempo map.
  std::vector<MidiTrack> tracks{tempo_track(song, table, rows, times, catalogue),
                                chord_track(table, rows, times)};
  if (options.backing) {
    const std::vector<std::optional<StyleId>> styles =
        row_styles(table, rows, catalogue, options.styles);
    tracks.push_back(
        bass_track(styles, times, sounding_chords(table, rows, times), song.bass_select));
    tracks.push_back(drum_track(styles, times, song.kit_select));
  }
  if (options.click) {
    tracks.push_back(click_track(rows, times));
  }
  return standard_midi_file(tracks, midi_ticks_per_quarter);
}

}  // namespace varnelo
