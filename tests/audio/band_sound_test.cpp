// The band as it is heard: drums between the chords, and the kit and bass
// selects choosing the sounds wherever the music starts.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/memory_output.h"
#include "audio/song_player.h"
#include "audio/song_render.h"
#include "audio/synthesiser.h"
#include "sound_checks.h"

namespace varnelo::audio {
namespace {

constexpr int c_major = 0x00;
// Silence, for these tests: nothing louder than 1/1000 of full scale.
constexpr int silent = 33;
// 100 BPM: a beat lasts 0.6 s, a row 2.4 s.
constexpr double beat_seconds = 0.6;

MidiOptions band_options(bool band) {
  MidiOptions options;
  options.backing = band;
  return options;
}

// Rows 1 and 2 ROCK1, no chord until beat 3 of row 2 (3.6 s), then C.
SongTable late_chord() {
  SongTable table;
  set_row_pattern(table, 1, 0);
  set_row_pattern(table, 2, 0);
  set_beat_chord(table, 2, 3, c_major);
  set_row_end(table, 2, true);
  return table;
}

TEST(BandSound, TheBandPlaysWhereNoChordIsStruck) {
  Synthesiser synth(test::test_sound_font);
  const MidiSong song{1, "LATE", 100};
  const std::vector<std::int16_t> chords =
      render_song(synth, song_music(song, late_chord(), {"ROCK1"}, band_options(false)));
  const std::vector<std::int16_t> band =
      render_song(synth, song_music(song, late_chord(), {"ROCK1"}, band_options(true)));

  const double first_chord = 6 * beat_seconds;
  EXPECT_LE(test::loudest_between(chords, 0, first_chord), silent);
  const std::vector<double> onsets = test::sound_onsets(band, 10 * silent);
  for (int beat = 0; beat < 6; ++beat) {
    SCOPED_TRACE(beat + 1);
    const double at = beat * beat_seconds;
    EXPECT_GT(test::loudest_between(band, at, at + beat_seconds), 10 * silent);
    bool struck = false;
    for (const double onset : onsets) {
      struck = struck || (onset >= at - 0.01 && onset <= at + 0.02);
    }
    EXPECT_TRUE(struck) << "nothing struck on the beat";
  }
  EXPECT_GT(test::loudest_between(band, first_chord, first_chord + 1), 10 * silent);
}

// Renders `music` on a fresh synthesiser from `from_row`, for two seconds.
std::vector<std::int16_t> heard(const SongMusic& music, int from_row) {
  Synthesiser synth(test::test_sound_font);
  MemoryOutput output(synth);
  SongPlayer player(synth);
  player.play(music, from_row);
  output.render(std::size_t{2} * Synthesiser::sample_rate);
  return output.take_samples();
}

TEST(BandSound, TheSelectsChooseTheSoundsFromAnyRow) {
  SongTable table;
  for (int row = 1; row <= 2; ++row) {
    set_row_pattern(table, row, 0);
    set_beat_chord(table, row, 1, c_major);
  }
  set_row_end(table, 2, true);
  const auto music = [&](std::int32_t kit, std::int32_t bass) {
    return song_music({1, "SEL", 100, kit, bass}, table, {"DISCO"}, band_options(true));
  };
  for (const int from_row : {1, 2}) {
    SCOPED_TRACE(from_row);
    const std::vector<std::int16_t> first = heard(music(0, 0), from_row);
    ASSERT_GT(test::loudest(first), 10 * silent);
    EXPECT_EQ(heard(music(-1, -1), from_row), first) << "none chosen plays the first";
    EXPECT_NE(heard(music(4, 0), from_row), first) << "the kit select is not heard";
    EXPECT_NE(heard(music(0, 4), from_row), first) << "the bass select is not heard";
  }
}

}  // namespace
}  // namespace varnelo::audio
