// varnelo-cli render: the WAV file's header and length, where its sound
// starts and where it is silent, and what it refuses.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "file_helpers.h"
#include "sample_file.h"
#include "sound_checks.h"

namespace varnelo::cli {
namespace {

// Song 2, tempo 120 (a quarter note 0.5 s, a row 2 s):
//   row 1: C on beat 1, A MIN on beat 3
//   row 2: a chord of root number 12 on beat 1, which sounds nothing and
//          stops A MIN
//   row 3: G on beat 2; END
test::PlannedSongRecord onsets_song() {
  test::PlannedSongRecord song;
  song.name = "ONSETS";
  song.bpm = 120;
  song.data = {0x00,                                // lead byte
               0x00, 0x20, 0x00, 0x22, 0x19, 0x00,  // row 1
               0x00, 0x20, 0x1C, 0x00,              // row 2
               0x00, 0x21, 0x07, 0xE0,              // row 3, END
               0xFF};
  return song;
}
constexpr int onsets_song_number = 2;

// Song 4: 255 rows without chords at tempo 4, a quarter note 15 s: 4 h 15 min
// a pass.
test::PlannedSongRecord slowest_long_song() {
  test::PlannedSongRecord song;
  song.name = "LONG";
  song.bpm = 4;
  song.data = {0x00};
  for (int row = 1; row <= 255; ++row) {
    song.data.push_back(0x00);
    song.data.push_back(row == 255 ? 0xE0 : 0x00);
  }
  song.data.push_back(0xFF);
  return song;
}
constexpr int slowest_long_song_number = 4;

// The 44 bytes of a 16-bit stereo 44.1 kHz WAV header before `frames`.
Bytes wav_header(std::uint32_t frames) {
  const std::uint32_t data = frames * 4;
  const std::uint32_t riff = data + 36;
  return {'R',
          'I',
          'F',
          'F',
          static_cast<std::uint8_t>(riff),
          static_cast<std::uint8_t>(riff >> 8),
          static_cast<std::uint8_t>(riff >> 16),
          static_cast<std::uint8_t>(riff >> 24),
          'W',
          'A',
          'V',
          'E',
          'f',
          'm',
          't',
          ' ',
          16,
          0,
          0,
          0,  // format chunk, 16 bytes
          1,
          0,
          2,
          0,  // PCM, two channels
          0x44,
          0xAC,
          0x00,
          0x00,  // 44100 frames a second
          0x10,
          0xB1,
          0x02,
          0x00,  // 176400 bytes a second
          4,
          0,
          16,
          0,  // 4 bytes a frame, 16 bits
          'd',
          'a',
          't',
          'a',
          static_cast<std::uint8_t>(data),
          static_cast<std::uint8_t>(data >> 8),
          static_cast<std::uint8_t>(data >> 16),
          static_cast<std::uint8_t>(data >> 24)};
}

std::vector<std::int16_t> samples_of(const Bytes& wav) {
  std::vector<std::int16_t> samples;
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
    samples.push_back(static_cast<std::int16_t>(wav[i] | (wav[i + 1] << 8)));
  }
  return samples;
}

class RenderCommandTest : public ::testing::Test {
 protected:
  RenderCommandTest() : path_(dir_.file("songs.pts")), wav_(dir_.file("song.wav")) {
    test::write_file(path_, test::sample_file()
                                .song(onsets_song_number, onsets_song())
                                .song(slowest_long_song_number, slowest_long_song())
                                .build());
  }

  int render(int song, int times = 1, bool click = false,
             const std::string& sound_font = test::test_sound_font) {
    return RenderCommand({path_, song, wav_, times, click, sound_font}).run(out_, err_);
  }

  test::TempDir dir_;
  std::string path_;
  std::string wav_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(RenderCommandTest, TheSongsRowsAtItsTempoWithSoundWhereTheChordsAre) {
  ASSERT_EQ(render(onsets_song_number), exit_done) << err_.str();
  const Bytes wav = test::read_file(wav_);
  // Three rows of 2 s, and a second for the last chord to die away.
  const std::uint32_t frames = (3 * 2 + 1) * 44100;
  ASSERT_EQ(wav.size(), 44 + 4 * std::size_t{frames});
  EXPECT_EQ(test::slice(wav, 0, 44), wav_header(frames));

  const std::vector<std::int16_t> samples = samples_of(wav);
  // C at 0 s, A MIN at 1 s (beat 3), G at 4.5 s (row 3, beat 2).
  const std::vector<double> beats{0.0, 1.0, 4.5};
  const std::vector<double> onsets = test::sound_onsets(samples, test::loudest(samples) / 10);
  ASSERT_EQ(onsets.size(), beats.size()) << ::testing::PrintToString(onsets);
  for (std::size_t i = 0; i < beats.size(); ++i) {
    SCOPED_TRACE(beats[i]);
    EXPECT_NEAR(onsets[i], beats[i], 0.010);
  }
  // A MIN stops at 2 s and dies away within half a second; silence until G.
  EXPECT_GT(test::loudest_between(samples, 0, 2), 3000);
  EXPECT_LE(test::loudest_between(samples, 2.5, 4.5), 33);
  // After the end, G dies away too.
  EXPECT_LE(test::loudest_between(samples, 6.5, 7), 33);
}

TEST_F(RenderCommandTest, RepeatAndClick) {
  // Twice through, with a click on every beat: an onset every half second.
  ASSERT_EQ(render(onsets_song_number, 2, true), exit_done) << err_.str();
  const std::vector<std::int16_t> samples = samples_of(test::read_file(wav_));
  ASSERT_EQ(samples.size(), std::size_t{2} * (2 * 3 * 2 + 1) * 44100);
  const std::vector<double> onsets = test::sound_onsets(samples, test::loudest(samples) / 10);
  ASSERT_EQ(onsets.size(), 2U * 3 * 4) << ::testing::PrintToString(onsets);
  for (std::size_t beat = 0; beat < onsets.size(); ++beat) {
    SCOPED_TRACE(beat);
    EXPECT_NEAR(onsets[beat], 0.5 * static_cast<double>(beat), 0.010);
  }
}

TEST_F(RenderCommandTest, RefusesAsMidiDoesAndNamesAMissingSoundFont) {
  struct Case {
    int song;
    int times;
    std::string sound_font;
    std::string error;  // empty: as midi's
  };
  const std::string missing = dir_.file("missing.sf2");
  const std::vector<Case> cases{
      {test::sample_odd_song, 1, test::test_sound_font, ""},  // tempo 0
      {3, 1, test::test_sound_font, ""},                      // no rows
      // Twice 4 h 15 min and a second, past the 2^32 bytes of a WAV file:
      // (2^32 - 1 - 36) / 4 frames, 6 h 45 min 47 s.
      {slowest_long_song_number, 2, test::test_sound_font,
       "varnelo-cli: error: Song 4 \"LONG\" played 2 times lasts 8:30:01, longer than a WAV "
       "file holds (6:45:47): render it fewer times\n"},
      {onsets_song_number, 1, missing,
       "varnelo-cli: error: no sound font at " + missing +
           " (No such file or directory): a General MIDI sound font comes with the Debian "
           "package timgm6mb-soundfont (or fluid-soundfont-gm, larger)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    std::string expected = c.error;
    if (expected.empty()) {
      std::ostringstream midi_err;
      ASSERT_EQ(MidiCommand({path_, c.song, dir_.file("song.mid"), c.times}).run(out_, midi_err),
                exit_failed);
      expected = midi_err.str();
    }
    err_.str("");
    EXPECT_EQ(render(c.song, c.times, false, c.sound_font), exit_failed);
    EXPECT_EQ(err_.str(), expected);
    EXPECT_FALSE(test::file_exists(wav_));
  }
}

}  // namespace
}  // namespace varnelo::cli
