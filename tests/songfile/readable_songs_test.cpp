/*
 * Cuts a well-formed song file short at chosen places and compares what can still be read with the
 * uncut file. The builder supplies both the bytes and the record offsets, so a cut can be aimed at
 * a given record. By default such a file is refused with FileDamage; with
 * SongDamage::keep_readable it opens if the damage lies in the song area. Further tests cover
 * damage before that area, the refusal to save and the wording of the damage message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "file_helpers.h"
#include "song_file_builder.h"
#include "songfile/errors.h"
#include "songfile/scan.h"
#include "songfile/song_file.h"

// A file damaged in its song area: the songs before the damage, intact and
// read as from the whole file; the damaged song and those after it refused.

namespace varnelo {
namespace {

using test::PlannedSongRecord;
using test::SongFileBuilder;

// Collects what a save shows, so that a test can tell that a refused save showed nothing.
class Messages : public MessageSink {
 public:
  void show(const std::string& message) override { lines.push_back(message); }
  std::vector<std::string> lines;
};

// The songs sit at both ends and in the middle, and each has its own name and tempo, so a load
// from the wrong record shows up: song 50 is "SONG50" at tempo 110.
SongFileBuilder songs_in_places() {
  SongFileBuilder file;
  file.pattern({"BEAT01", 5, std::nullopt}).pattern({"ROCK", 0, std::nullopt});
  for (int number : {1, 2, 49, 50, 98, 99}) {
    PlannedSongRecord song = test::intro_song();
    song.name = "SONG" + std::to_string(number);
    song.bpm = static_cast<std::uint8_t>(60 + number);
    file.song(number, song);
  }
  return file;
}

// `make` gets the builder for its offsets and the whole file's bytes, and returns the damaged
// copy. `damaged_song` is the first song that can no longer be read.
struct DamageCase {
  const char* what;
  std::function<Bytes(const SongFileBuilder&, const Bytes&)> make;
  int damaged_song;  // 1 to 99
};

// `length` must not exceed the size of `whole`, or the end iterator would run past the data.
Bytes cut_at(const Bytes& whole, std::size_t length) {
  return Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
}

const std::vector<DamageCase>& song_area_damage() {
  static const std::vector<DamageCase> cases = {
      {"cut inside a record's name area",
       [](const SongFileBuilder& f, const Bytes& b) {
         // No song was put at 40, so this case shows that a record left unfilled must be complete
         // as well.
         return cut_at(b, f.record_offset(40) + 100);
       },
       40},
      {"cut inside a song's data",
       [](const SongFileBuilder& f, const Bytes& b) {
         // 266 is two bytes past the 264-byte record header, so the header is whole and only the
         // song's data is cut.
         return cut_at(b, f.record_offset(50) + 266);
       },
       50},
      {"cut where the last song's terminator byte should be",
       [](const SongFileBuilder& f, const Bytes& b) { return cut_at(b, f.song_area_end() - 1); },
       99},
      {"cut inside the first record",
       [](const SongFileBuilder& f, const Bytes& b) { return cut_at(b, f.record_offset(1) + 10); },
       1},
  };
  return cases;
}

TEST(ReadableSongs, DamageInTheSongAreaKeepsEverySongBeforeIt) {
  const SongFileBuilder builder = songs_in_places();
  const Bytes whole_bytes = builder.build();
  const SongFile whole = SongFile::from_bytes(whole_bytes);
  for (const DamageCase& c : song_area_damage()) {
    SCOPED_TRACE(c.what);
    const Bytes bytes = c.make(builder, whole_bytes);
    const SongNumber damaged = SongNumber::from_number(c.damaged_song);

    // Without keep_readable the same bytes must be refused outright, with the damaged song named
    // in the exception.
    try {
      SongFile::from_bytes(bytes);
      ADD_FAILURE() << "the damaged file opened whole";
    } catch (const FileDamage& damage) {
      ASSERT_TRUE(damage.song().has_value());
      EXPECT_EQ(damage.song()->number(), c.damaged_song);
    }

    const SongFile file = SongFile::from_bytes(bytes, SongDamage::keep_readable);
    ASSERT_TRUE(file.damage().has_value());
    EXPECT_EQ(file.damage()->song(), damaged);
    // The index is one less than the number and so equals the count of songs before the damage:
    // damage at song 50 leaves 49 readable, damage at song 1 leaves none.
    EXPECT_EQ(file.readable_songs(), damaged.index());
    // The scanned song area stops where the damaged record starts, not where the bytes run out.
    EXPECT_EQ(file.scan().song_area_end, builder.record_offset(c.damaged_song));
    EXPECT_EQ(file.patterns().size(), whole.patterns().size());
    for (const SongNumber song : SongNumber::every_song()) {
      SCOPED_TRACE(song.number());
      if (song < damaged) {
        EXPECT_TRUE(file.is_readable(song));
        const LoadedSong read = file.load_song(song);
        const LoadedSong expected = whole.load_song(song);
        EXPECT_EQ(read.name, expected.name);
        EXPECT_EQ(read.table, expected.table);
        EXPECT_EQ(read.settings, expected.settings);
        EXPECT_EQ(read.decoded.bpm, expected.decoded.bpm);
        EXPECT_EQ(file.record_bounds(song).start, whole.record_bounds(song).start);
        EXPECT_EQ(file.record_bounds(song).end, whole.record_bounds(song).end);
      } else {
        // Later songs are refused along with the damaged one, and their entries carry offset 0.
        EXPECT_FALSE(file.is_readable(song));
        EXPECT_THROW(file.load_song(song), FileDamage);
        EXPECT_THROW(file.record_bounds(song), FileDamage);
        EXPECT_EQ(file.song_entry(song.index()).offset, 0);
      }
    }
  }
}

TEST(ReadableSongs, DamageBeforeTheSongAreaLeavesNothingReadable) {
  const SongFileBuilder builder = songs_in_places();
  const Bytes whole = builder.build();
  // Inside the second pattern block, and inside the reserved block.
  for (const std::size_t length :
       {std::size_t{596 + 273 + 5 + 10}, std::size_t{596 + 2 * 273 + 5 + 100}}) {
    // The lengths are 884 and 1247. The first counts 273 + 5 bytes for the BEAT01 block, then goes
    // ten bytes into the next.
    SCOPED_TRACE(length);
    try {
      SongFile::from_bytes(cut_at(whole, length), SongDamage::keep_readable);
      ADD_FAILURE() << "opened";
    } catch (const FileDamage& damage) {
      // keep_readable does not help here: the open still throws, and the damage names no song.
      EXPECT_FALSE(damage.song().has_value());
    }
  }
}

TEST(ReadableSongs, ADamagedFileIsNeverSaved) {
  const SongFileBuilder builder = songs_in_places();
  // Losing just the final byte costs only song 99, yet it must be enough to block saving.
  const SongFile file = SongFile::from_bytes(cut_at(builder.build(), builder.song_area_end() - 1),
                                             SongDamage::keep_readable);
  // Song 2 loads without trouble, so the refusal is due to the state of the file and not to the
  // song being saved.
  const LoadedSong song = file.load_song(SongNumber::from_number(2));
  test::TempDir dir;
  Messages messages;
  try {
    file.write_song_file(song.song.index(), song.table, song.settings, dir.file("out.pts"),
                         messages);
    ADD_FAILURE() << "saved";
  } catch (const SaveRefused& refused) {
    EXPECT_EQ(std::string(refused.what()), damaged_file_message);
  }
  // The refusal has to come before any message is shown and before the target is created.
  EXPECT_TRUE(messages.lines.empty());
  EXPECT_FALSE(test::file_exists(dir.file("out.pts")));
}

// The offsets 999 and 1000 stand on either side of the first thousands comma. Damage without a
// song takes the shorter "at offset" form.
TEST(DamageMessage, NamesTheFileTheSongAndTheOffsetAsPeopleReadThem) {
  const struct {
    FileDamage damage;
    const char* expected;
  } cases[] = {
      {FileDamage("the song data runs out", 32398, SongNumber::from_number(99)),
       "demo.pts is damaged at song 99 (offset 32,398): the song data runs out"},
      {FileDamage("a bad count", 1234567, SongNumber::from_number(1)),
       "demo.pts is damaged at song 1 (offset 1,234,567): a bad count"},
      {FileDamage("the file ends before the pattern count", 0),
       "demo.pts is damaged at offset 0: the file ends before the pattern count"},
      {FileDamage("a block", 999), "demo.pts is damaged at offset 999: a block"},
      {FileDamage("a block", 1000), "demo.pts is damaged at offset 1,000: a block"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(damage_message("demo.pts", c.damage), c.expected);
  }
}

}  // namespace
}  // namespace varnelo
