// The committed examples/demo.pts is what examples/make_demo makes now, and
// it is a sound file that shows what the demo promises.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli/reports.h"
#include "file_helpers.h"
#include "same_bytes.h"
#include "songfile/song_file.h"

namespace varnelo::cli {
namespace {

TEST(DemoFile, CommittedFileIsWhatTheGeneratorMakes) {
  test::TempDir dir;
  const std::string made = dir.file("demo.pts");
  // The single quotes keep paths with blanks in one piece for the shell, and the generator's own
  // output is thrown away.
  const std::string command = std::string("'") + MAKE_DEMO_PATH + "' '" + made + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(test::same_bytes(test::read_file(DEMO_FILE_PATH), test::read_file(made)))
      << "run: cmake --build BUILD --target demo_file, and commit examples/demo.pts";
}

TEST(DemoFile, ScansAndShowsEveryKindOfRow) {
  const SongFile demo = SongFile::open(DEMO_FILE_PATH);
  EXPECT_TRUE(song_damage(demo).empty());
  // The thresholds here are minimums, so the demo may grow without a change to this test.
  EXPECT_GE(demo.scan().patterns.size(), 10u);
  for (const PatternBlock& block : demo.scan().patterns) {
    EXPECT_FALSE(block.name.empty());
    EXPECT_GT(block.data_length, 0) << block.name;
  }
  // The demo must also carry bytes after the song area.
  EXPECT_GT(demo.bytes().size, demo.scan().song_area_end);

  // Each flag is set once any row or song of the demo shows its case, and stays set through the
  // remaining songs.
  bool empty_song = false, no_chord = false, every_beat = false, beats_2_and_4 = false,
       end_with_chords = false;
  for (int number = 1; number <= layout::song_count; ++number) {
    // Songs are loaded by index from 0, while the loop and its messages use numbers from 1.
    const LoadedSong song = demo.load_song(number - 1);
    EXPECT_FALSE(song.decoded.rows_cut || song.decoded.data_cut) << "song " << number;
    empty_song = empty_song || song.decoded.size == 0;
    // Table rows count from 1, up to and including row_count.
    for (int r = 1; r <= song.decoded.row_count; ++r) {
      const SongRow& row = song.table.row(r);
      // 255 stands for no chord on that beat.
      const bool on[4] = {row.chord1 != 255, row.chord2 != 255, row.chord3 != 255,
                          row.chord4 != 255};
      no_chord = no_chord || (!on[0] && !on[1] && !on[2] && !on[3]);
      every_beat = every_beat || (on[0] && on[1] && on[2] && on[3]);
      beats_2_and_4 = beats_2_and_4 || (!on[0] && on[1] && !on[2] && on[3]);
      // An END row may be bare, so this asks for one that also has a chord on one of its four
      // beats.
      end_with_chords = end_with_chords || (row.has_end() && (on[0] || on[1] || on[2] || on[3]));
    }
  }
  EXPECT_TRUE(empty_song);
  EXPECT_TRUE(no_chord);
  EXPECT_TRUE(every_beat);
  EXPECT_TRUE(beats_2_and_4);
  EXPECT_TRUE(end_with_chords);
}

}  // namespace
}  // namespace varnelo::cli
