// The player on the memory output: it follows the rows at the song's tempo,
// starts from a row, loops, and stops.

#include "audio/song_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

#include "audio/memory_output.h"
#include "audio/synthesiser.h"
#include "sound_checks.h"

namespace varnelo::audio {
namespace {

constexpr int c_major = 0x00;
constexpr int a_minor = 0x19;
constexpr int g_major = 0x07;

// Silence, for these tests: nothing louder than 1/1000 of full scale.
constexpr int silent = 33;

class SongPlayerTest : public ::testing::Test {
 protected:
  SongPlayerTest() : output_(synth_), player_(synth_) {}

  // Renders up to `seconds` after the start of the test.
  void render_until(double seconds) { output_.render(frame(seconds) - output_.frames()); }

  // The loudest sample rendered between two times, in seconds.
  int loudest_between(double from, double to) const {
    return test::loudest_between(output_.samples(), from, to);
  }

  static std::size_t frame(double seconds) {
    return static_cast<std::size_t>(seconds * Synthesiser::sample_rate);
  }

  Synthesiser synth_{test::test_sound_font};
  MemoryOutput output_;
  SongPlayer player_;
};

// Three rows at 100 BPM: a quarter note is 0.6 s, a row 2.4 s.
SongTable three_rows() {
  SongTable table;
  set_beat_chord(table, 1, 1, c_major);
  set_beat_chord(table, 2, 1, a_minor);
  set_beat_chord(table, 3, 1, g_major);
  set_row_end(table, 3, true);
  return table;
}

TEST_F(SongPlayerTest, FollowsTheRowsAtTheTempoUntilTheEnd) {
  EXPECT_EQ(player_.row(), 0);
  player_.play(song_music({1, "ROWS", 100}, three_rows()));
  EXPECT_TRUE(player_.playing());
  EXPECT_EQ(player_.row(), 1);

  struct Check {
    double seconds;
    int row;
    bool playing;
  };
  const std::vector<Check> checks{{1.2, 1, true},   {2.35, 1, true}, {2.45, 2, true},
                                  {4.75, 2, true},  {4.85, 3, true}, {7.15, 3, true},
                                  {7.25, 3, false}, {9.0, 3, false}};
  for (const Check& check : checks) {
    SCOPED_TRACE(check.seconds);
    render_until(check.seconds);
    EXPECT_EQ(player_.row(), check.row);
    EXPECT_EQ(player_.playing(), check.playing);
    if (check.playing) {
      // 480 ticks a quarter note, 0.6 s: 800 ticks a second, give or take
      // the period of 64 frames in which the player moves on.
      EXPECT_NEAR(player_.tick(), check.seconds * 800, 2);
    }
  }
}

TEST_F(SongPlayerTest, StopSilencesAndKeepsThePosition) {
  player_.play(song_music({1, "ROWS", 100}, three_rows()));
  render_until(3.0);
  ASSERT_GT(loudest_between(2, 3), 10 * silent);
  player_.stop();
  EXPECT_FALSE(player_.playing());
  EXPECT_EQ(player_.row(), 2);
  EXPECT_NEAR(player_.tick(), 3.0 * 800, 2);

  // The chord dies away within half a second, and nothing follows.
  render_until(8.0);
  EXPECT_LE(loudest_between(3.5, 8), silent);
  EXPECT_EQ(player_.row(), 2);

  // And it plays again.
  player_.play(song_music({1, "ROWS", 100}, three_rows()), 3);
  render_until(8.5);
  EXPECT_TRUE(player_.playing());
  EXPECT_EQ(player_.row(), 3);
  EXPECT_GT(loudest_between(8, 8.5), 10 * silent);
}

TEST_F(SongPlayerTest, StartsFromARowWithTheChordItHolds) {
  // Row 2 has no chord of its own: C goes on from row 1.
  SongTable table;
  set_beat_chord(table, 1, 1, c_major);
  set_beat_chord(table, 3, 1, g_major);
  set_row_end(table, 3, true);
  player_.play(song_music({1, "HELD", 100}, table), 2);
  EXPECT_EQ(player_.row(), 2);
  EXPECT_EQ(player_.tick(), 1920U);
  render_until(0.5);
  EXPECT_GT(loudest_between(0, 0.5), 10 * silent);
  render_until(2.45);
  EXPECT_EQ(player_.row(), 3);

  EXPECT_THROW(player_.play(song_music({1, "HELD", 100}, table), 4), std::out_of_range);
  EXPECT_THROW(player_.play(song_music({1, "HELD", 100}, table), 0), std::out_of_range);
}

TEST_F(SongPlayerTest, LoopsFromRowOneUntilStopped) {
  player_.play(song_music({1, "ROWS", 100}, three_rows()), 3, true);
  render_until(2.45);  // the end of row 3, and 0.05 s into row 1
  EXPECT_TRUE(player_.playing());
  EXPECT_EQ(player_.row(), 1);
  render_until(2.4 + 7.2 + 0.05);  // once more through the song
  EXPECT_TRUE(player_.playing());
  EXPECT_EQ(player_.row(), 1);
  player_.stop();
  EXPECT_FALSE(player_.playing());
}

TEST_F(SongPlayerTest, TheRealTimeOutputDrivesThePlayer) {
  // 240 BPM: a row a second.
  output_.start_real_time();
  const std::size_t before_play = output_.frames();
  player_.play(song_music({1, "FAST", 240}, three_rows()));
  while (player_.row() == 1 && output_.frames() < before_play + frame(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const std::size_t frames = output_.frames();
  output_.stop_real_time();
  EXPECT_GE(player_.row(), 2);
  // Not before a row's worth of sound had been made (how soon after is up to
  // how busy the machine is).
  EXPECT_GE(frames, before_play + frame(1.0));
}

}  // namespace
}  // namespace varnelo::audio
