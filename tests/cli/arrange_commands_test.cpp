// clear and move: the songs of a file emptied and put in another order.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/song_choice.h"
#include "cli/song_diff.h"
#include "command_outcome.h"
#include "file_helpers.h"
#include "same_bytes.h"
#include "sample_file.h"
#include "songfile/song_file.h"
#include "songfile/song_slots.h"

namespace varnelo::cli {
namespace {

using test::Outcome;
using test::outcome_of;
using test::same_bytes;

// Runs the clear and move commands on a sample file and compares what they write with a save made
// directly from SongSlots. The fixture puts the sample file in a temporary directory, the commands
// write beside it, and core_save produces the bytes to expect. Names and loaded songs are then
// read back, so that a mistake shared by both ways of saving can still show. Parsing a song range
// is tested apart, without a file.
class ArrangeCommandsTest : public ::testing::Test {
 protected:
  ArrangeCommandsTest() : source_(test::sample_file().build()), path_(dir_.file("sample.pts")) {
    test::write_file(path_, source_);
  }

  // What the one save writes for `slots` of the sample file.
  Bytes core_save(const SongSlots& slots) { return core_save(SongFile::open(path_), slots); }
  // Each call overwrites core.pts, so compare the returned bytes, not the file.
  Bytes core_save(const SongFile& opened, const SongSlots& slots) {
    const std::string target = dir_.file("core.pts");
    NoMessages quiet;
    opened.write_song_file(slots, target, quiet);
    return test::read_file(target);
  }

  std::vector<std::string> names_of(const std::string& path) {
    const SongFile file = SongFile::open(path);
    std::vector<std::string> names;
    for (const SongListEntry& entry : file.scan().song_list) {
      names.push_back(entry.name);
    }
    return names;
  }

  // Drops what the save reports: only the bytes it writes matter here.
  struct NoMessages : MessageSink {
    void show(const std::string& /*message*/) override {}
  };

  // Must stay declared before path_: members are initialised in this order, and path_ is built
  // from dir_.
  test::TempDir dir_;
  Bytes source_;
  std::string path_;
};

TEST_F(ArrangeCommandsTest, ClearEmptiesOneSongAndWritesWhatTheCoreWrites) {
  const std::string target = dir_.file("cleared.pts");
  const Outcome outcome = outcome_of(ClearCommand({path_, test::sample_odd_song, target}));
  ASSERT_EQ(outcome.code, exit_done) << outcome.err;
  EXPECT_EQ(outcome.out, "Total bytes: 0\nFile saved: " + target + "\n");

  const SongFile opened = SongFile::open(path_);
  const Bytes written = test::read_file(target);
  // The command takes a song number counted from 1, while clear_slot and load_song count from 0,
  // hence the - 1.
  EXPECT_TRUE(same_bytes(
      core_save(opened, clear_slot(SongSlots(), opened, test::sample_odd_song - 1)), written));

  const LoadedSong cleared = SongFile::open(target).load_song(test::sample_odd_song - 1);
  EXPECT_FALSE(cleared.decoded.has_data());
  EXPECT_EQ(cleared.name, "EMPTY ");
  // Clearing takes the chords and the name but leaves the tempo setting as it was.
  EXPECT_EQ(cleared.settings.bpm, opened.load_song(test::sample_odd_song - 1).settings.bpm);
  const FileDifference difference = compare_song_files(opened, SongFile::open(target));
  // Asserted, because front() on an empty list is undefined.
  ASSERT_EQ(difference.songs.size(), 1U);
  EXPECT_EQ(difference.songs.front().number, test::sample_odd_song);
  EXPECT_TRUE(same_bytes(source_, test::read_file(path_)));
}

TEST_F(ArrangeCommandsTest, MoveShiftsTheSongsBetweenAndCopiesEveryRecordAsItIs) {
  const std::vector<std::string> before = names_of(path_);
  // `to` is where the first song of the range lands: 4 to 6 moved to 5 puts them at 5, 6 and 7.
  // Keep "onto itself" last, as the check after the loop reads the file it leaves.
  const struct {
    const char* what;
    SongRange from;
    int to;
  } cases[] = {
      {"the first to the last", {1, 1}, 99},
      {"the last to the first", {99, 99}, 1},
      {"a range across the target", {4, 6}, 5},
      {"onto itself", {5, 5}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = dir_.file("moved.pts");
    const Outcome outcome = outcome_of(MoveCommand({path_, c.from, c.to, target}));
    ASSERT_EQ(outcome.code, exit_done) << outcome.err;
    EXPECT_EQ(outcome.out, "File saved: " + target + "\n");
    EXPECT_TRUE(
        same_bytes(core_save(move_slots(SongSlots(), c.from.first - 1, c.from.last - 1, c.to - 1)),
                   test::read_file(target)));
    const std::vector<std::string> after = names_of(target);
    for (int song = c.from.first; song <= c.from.last; ++song) {
      const int landed = c.to + (song - c.from.first);
      EXPECT_EQ(after[static_cast<std::size_t>(landed - 1)],
                before[static_cast<std::size_t>(song - 1)])
          << "song " << song;
    }
  }
  // Each case overwrites moved.pts, so this is the result of the last one, which must leave the
  // order unchanged.
  EXPECT_EQ(names_of(dir_.file("moved.pts")), before);

  // Three songs from 98 on would need 98, 99 and 100. The move is refused whole, and no file is
  // left behind.
  const Outcome past = outcome_of(MoveCommand({path_, {97, 99}, 98, dir_.file("no.pts")}));
  EXPECT_EQ(past.code, exit_failed);
  EXPECT_EQ(past.err,
            std::string(error_prefix) + "songs 97 to 99 moved to 98 would run past song 99\n");
  EXPECT_FALSE(test::file_exists(dir_.file("no.pts")));
}

TEST(SongRange, IsOneSongOrTwoJoinedByADashInOrder) {
  const struct {
    const char* text;
    std::optional<std::pair<int, int>> range;
  } cases[] = {
      {"7", std::pair{7, 7}},  {"3-5", std::pair{3, 5}}, {"99-99", std::pair{99, 99}},
      {"5-3", std::nullopt},   {"0-3", std::nullopt},    {"3-100", std::nullopt},
      {"3-", std::nullopt},    {"-5", std::nullopt},     {"all", std::nullopt},
      {"3-4-5", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<SongRange> range = parse_song_range(c.text);
    // Asserted first, so that *c.range below is read only when it holds a pair.
    ASSERT_EQ(range.has_value(), c.range.has_value());
    if (range) {
      EXPECT_EQ(std::pair(range->first, range->last), *c.range);
    }
  }
}

}  // namespace
}  // namespace varnelo::cli
