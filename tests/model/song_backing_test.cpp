// The band in a song's MIDI file: the styles' drums where each style puts
// them, the bass on the chord that sounds, the selects' sounds, the rows
// without a pattern left to the chords.

#include "model/song_backing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "midi_reading.h"
#include "model/song_midi.h"

namespace varnelo {
namespace {

using test::ReadNote;
using test::ReadTrack;

constexpr std::uint32_t bar = midi_ticks_per_row;

constexpr int c_major = 0x00;
constexpr int f_major = 0x05;
constexpr int g_major = 0x07;
constexpr int g_seventh = 0x27;
constexpr int a_minor = 0x19;

// The tick of a place in a bar: beat 1 to 4 and how far into it (2.5 is
// the eighth after beat 2).
std::uint32_t tick_of(double beat) {
  return static_cast<std::uint32_t>(std::lround((beat - 1) * midi_ticks_per_quarter));
}

std::set<std::uint32_t> ticks_of(const std::vector<double>& beats) {
  std::set<std::uint32_t> ticks;
  for (const double beat : beats) {
    ticks.insert(tick_of(beat));
  }
  return ticks;
}

// Every place `apart` beats apart, from beat 1 to the bar's end.
std::vector<double> every(double apart) {
  std::vector<double> beats;
  for (double beat = 1; beat < 5 - 1e-9; beat += apart) {
    beats.push_back(beat);
  }
  return beats;
}

std::vector<double> on_and_after(const std::vector<double>& offsets) {
  std::vector<double> beats;
  for (int beat = 1; beat <= 4; ++beat) {
    for (const double offset : offsets) {
      beats.push_back(beat + offset);
    }
  }
  return beats;
}

MidiOptions with_band(int times = 1) {
  MidiOptions options;
  options.times = times;
  options.backing = true;
  return options;
}

std::vector<ReadTrack> band_tracks(const MidiSong& song, const SongTable& table,
                                   const PatternCatalogue& catalogue,
                                   const MidiOptions& options = with_band()) {
  return test::read_midi_tracks(song_midi_file(song, table, catalogue, options));
}

std::vector<ReadNote> notes_of(const std::vector<ReadTrack>& tracks, const std::string& name) {
  return test::track_notes(test::track_named(tracks, name));
}

// One row of the pattern named `pattern`, C on beat 1.
std::vector<ReadNote> one_bar_drums(const std::string& pattern) {
  SongTable table;
  set_row_pattern(table, 1, 0);
  set_beat_chord(table, 1, 1, c_major);
  set_row_end(table, 1, true);
  return notes_of(band_tracks({1, "BAR", 120}, table, {pattern}), "Drums");
}

TEST(SongBacking, EachStyleHitsWhereItsFormPutsThem) {
  struct Case {
    std::string pattern;
    int note;
    std::vector<double> beats;
  };
  const double third = 1.0 / 3;
  const std::vector<Case> cases{
      {"POP1", drum::snare, {2, 4}},
      {"POP1", drum::kick, {1, 3, 3.5}},
      {"INTRO", drum::snare, {2, 4}},
      {"ROCK1", drum::snare, {2, 4}},
      {"ROCK1", drum::closed_hat, every(0.5)},
      {"16BEAT", drum::closed_hat, every(0.25)},
      {"BALLAD", drum::side_stick, {2, 4}},
      {"BALLAD", drum::snare, {}},
      {"BLUES", drum::snare, {2, 4}},
      {"BLUES", drum::closed_hat, on_and_after({0, 2 * third})},
      {"SWING", drum::ride, {1, 2, 2 + 2 * third, 3, 4, 4 + 2 * third}},
      {"SWING", drum::pedal_hat, {2, 4}},
      {"BOSSA", drum::side_stick, {1, 1.75, 2.5, 3.5, 4.25}},
      {"SAMBA", drum::kick, on_and_after({0, 0.75})},
      {"DISCO", drum::kick, {1, 2, 3, 4}},
      {"DISCO", drum::open_hat, {1.5, 2.5, 3.5, 4.5}},
      {"REGGAE", drum::kick, {3}},
      {"REGGAE", drum::side_stick, {3}},
      {"FILL1", drum::closed_hat, {1, 1.5, 2, 2.5}},
      {"FILL1", drum::low_tom, {4.5, 4.75}},
      {"ENDING", drum::crash, {1}},
      {"ENDING", drum::kick, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern + ", drum note " + std::to_string(c.note));
    std::set<std::uint32_t> hits;
    for (const ReadNote& note : one_bar_drums(c.pattern)) {
      EXPECT_EQ(note.channel, midi_drum_channel);
      if (note.note == c.note) {
        hits.insert(note.start);
      }
    }
    EXPECT_EQ(hits, ticks_of(c.beats));
  }
}

TEST(SongBacking, AnIntroPlaysTheEightBeatLighter) {
  const std::vector<ReadNote> full = one_bar_drums("POP1");
  const std::vector<ReadNote> intro = one_bar_drums("INTRO");
  ASSERT_EQ(intro.size(), full.size());
  for (std::size_t i = 0; i < full.size(); ++i) {
    EXPECT_EQ(intro[i].start, full[i].start);
    EXPECT_EQ(intro[i].note, full[i].note);
    EXPECT_LT(intro[i].velocity, full[i].velocity);
  }
}

// Row 1 BALLAD (root held from beat 1, fifth on 3, approach on the "and" of
// 4): C on beat 1, G on beat 2. Row 2 ROCK (a root every eighth, the
// approach last): G held into it, A MIN on beat 3.
TEST(SongBacking, TheBassPlaysTheChordThatSoundsAtEachStep) {
  SongTable table;
  set_row_pattern(table, 1, 0);
  set_beat_chord(table, 1, 1, c_major);
  set_beat_chord(table, 1, 2, g_major);
  set_row_pattern(table, 2, 1);
  set_beat_chord(table, 2, 3, a_minor);
  set_row_end(table, 2, true);

  // The bass's roots lie from E1 (28) up: C is 36, G 31, A 33; D (38) is
  // G's fifth, F# (30) leads to G.
  struct Note {
    std::uint32_t start;
    std::uint32_t end;
    int note;
  };
  const std::vector<Note> expected{
      {0, 480, 36},  // C's root, struck again as G's when G comes on beat 2
      {480, 960, 31},
      {960, 1680, 38},
      {1680, 1920, 30},  // a semitone below G, which goes on into row 2
      {bar, bar + 240, 31},
      {bar + 240, bar + 480, 31},
      {bar + 480, bar + 720, 31},
      {bar + 720, bar + 960, 31},
      {bar + 960, bar + 1200, 33},
      {bar + 1200, bar + 1440, 33},
      {bar + 1440, bar + 1680, 33},
      {bar + 1680, bar + 1920, 33},  // nothing follows: the root again
  };
  const std::vector<ReadNote> bass =
      notes_of(band_tracks({1, "BASS", 100}, table, {"BALLAD", "ROCK"}), "Bass");
  ASSERT_EQ(bass.size(), expected.size());
  for (std::size_t i = 0; i < bass.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bass[i].channel, midi_bass_channel);
    EXPECT_EQ(bass[i].start, expected[i].start);
    EXPECT_EQ(bass[i].end, expected[i].end);
    EXPECT_EQ(bass[i].note, expected[i].note);
  }
}

// Every style over chords that change in the middle of rows and across the
// repeat: each bass note is a tone of the chord sounding while it sounds,
// or, in a row's last beat, a semitone below the root of the chord that
// starts the next row.
TEST(SongBacking, EveryStylesBassKeepsToTheChords) {
  SongTable table;
  set_row_pattern(table, 1, 0);
  set_beat_chord(table, 1, 1, c_major);
  set_beat_chord(table, 1, 3, a_minor);
  set_row_pattern(table, 2, 0);
  set_beat_chord(table, 2, 2, f_major);
  set_beat_chord(table, 2, 4, g_seventh);
  set_row_end(table, 2, true);
  const int times = 2;
  const std::vector<SoundingChord> chords = sounding_chords(table, 2, times);
  const auto chord_at = [&](std::uint32_t tick) -> const SoundingChord* {
    for (const SoundingChord& chord : chords) {
      if (chord.start <= tick && tick < chord.end) {
        return &chord;
      }
    }
    return nullptr;
  };

  for (const BackingStyle& style : backing_styles) {
    SCOPED_TRACE(std::string(style.name));
    MidiOptions options = with_band(times);
    options.styles = {{"P", style.id}};
    const std::vector<ReadNote> bass =
        notes_of(band_tracks({1, "B", 120}, table, {"P"}, options), "Bass");
    EXPECT_FALSE(bass.empty());
    for (const ReadNote& note : bass) {
      SCOPED_TRACE(note.start);
      const SoundingChord* chord = chord_at(note.start);
      ASSERT_NE(chord, nullptr);
      EXPECT_LE(note.end, chord->end);
      EXPECT_GE(note.note, bass_lowest_root - 1);
      bool chord_tone = false;
      for (const int tone : chord->notes) {
        chord_tone = chord_tone || (note.note - tone) % 12 == 0;
      }
      const std::uint32_t next_row = (note.start / bar + 1) * bar;
      const SoundingChord* next = chord_at(next_row);
      const bool approach = next_row - note.start <= midi_ticks_per_quarter && next != nullptr &&
                            (note.note + 1 - next->notes.front()) % 12 == 0;
      EXPECT_TRUE(chord_tone || approach) << "note " << note.note;
    }
  }
}

TEST(SongBacking, TheSelectsChooseTheKitAndTheBass) {
  struct Case {
    std::int32_t kit_select;
    std::int32_t bass_select;
    int kit;   // on channel 10, a kit of bank 128
    int bass;  // on channel 2
  };
  const std::vector<Case> cases{
      {-1, -1, 0, 32},  // none chosen: Standard, Acoustic Bass
      {0, 0, 0, 32},   {1, 1, 8, 33},  {3, 3, 24, 35},
      {4, 4, 25, 36},  {7, 7, 48, 39},  // Orchestra, Synth Bass 2
      {8, 200, 0, 32},                  // bytes that name no item: the first
  };
  SongTable table;
  set_row_pattern(table, 1, 0);
  set_beat_chord(table, 1, 1, c_major);
  set_row_end(table, 1, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kit_select) + ", " + std::to_string(c.bass_select));
    const MidiSong song{1, "SEL", 120, c.kit_select, c.bass_select};
    const std::vector<ReadTrack> tracks = band_tracks(song, table, {"POP1"});
    const ReadTrack& drums = test::track_named(tracks, "Drums");
    const ReadTrack& bass = test::track_named(tracks, "Bass");
    ASSERT_GE(drums.events.size(), 2U);
    ASSERT_GE(bass.events.size(), 2U);
    EXPECT_EQ(drums.events[1].message, (MidiBytes{0xC9, static_cast<std::uint8_t>(c.kit)}));
    EXPECT_EQ(bass.events[1].message, (MidiBytes{0xC1, static_cast<std::uint8_t>(c.bass)}));
    EXPECT_EQ(test::track_programs(drums).size(), 1U);
    EXPECT_EQ(test::track_programs(bass).size(), 1U);
  }
}

// The band adds its tracks after the chords, named for a sequencer, and
// leaves the tempo and chord tracks as they are without it.
TEST(SongBacking, TracksNamedAfterTheChordsThatStayAsTheyWere) {
  SongTable table;
  set_row_pattern(table, 1, 0);
  set_beat_chord(table, 1, 1, c_major);
  set_beat_chord(table, 2, 3, g_major);
  set_row_end(table, 2, true);
  const MidiSong song{1, "NAMES", 120};
  MidiOptions clicking = with_band(2);
  clicking.click = true;
  const std::vector<ReadTrack> chords_only =
      test::read_midi_tracks(song_midi_file(song, table, {"ROCK1"}, 2));
  const std::vector<ReadTrack> band = band_tracks(song, table, {"ROCK1"}, clicking);

  std::vector<std::string> names;
  names.reserve(band.size());
  for (const ReadTrack& track : band) {
    names.push_back(track.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"NAMES", "Chords", "Bass", "Drums", "Click"}));
  ASSERT_EQ(chords_only.size(), 2U);
  for (std::size_t t = 0; t < 2; ++t) {
    ASSERT_EQ(band[t].events.size(), chords_only[t].events.size());
    for (std::size_t i = 0; i < band[t].events.size(); ++i) {
      EXPECT_EQ(band[t].events[i].tick, chords_only[t].events[i].tick);
      EXPECT_EQ(band[t].events[i].message, chords_only[t].events[i].message);
    }
  }
}

TEST(SongBacking, ARowWithoutAPatternPlaysItsChordsAlone) {
  SongTable table;
  set_row_pattern(table, 1, 0);
  set_beat_chord(table, 1, 1, c_major);
  set_beat_chord(table, 2, 1, a_minor);  // row 2: no pattern
  set_row_pattern(table, 3, 0);
  set_row_end(table, 3, true);
  const std::vector<ReadTrack> tracks = band_tracks({1, "GAP", 120}, table, {"ROCK1"});
  for (const char* name : {"Bass", "Drums"}) {
    SCOPED_TRACE(name);
    const std::vector<ReadNote> notes = notes_of(tracks, name);
    std::set<std::uint32_t> rows;
    for (const ReadNote& note : notes) {
      rows.insert(note.start / bar + 1);
      EXPECT_LE(note.end, note.start / bar * bar + bar) << "a note into the next row";
    }
    EXPECT_EQ(rows, (std::set<std::uint32_t>{1, 3}));
  }
}

}  // namespace
}  // namespace varnelo
