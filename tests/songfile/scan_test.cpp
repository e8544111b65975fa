#include <gtest/gtest.h>

#include <functional>

#include "file_helpers.h"
#include "song_file_builder.h"
#include "songfile/errors.h"
#include "songfile/scan.h"
#include "songfile/song_file.h"

namespace varnelo {
namespace {

using test::PlannedPatternBlock;
using test::PlannedSongRecord;
using test::SongFileBuilder;

PlannedSongRecord song_with_data(std::string name, Bytes data) {
  PlannedSongRecord song;
  song.name = std::move(name);
  song.data = std::move(data);
  return song;
}

// A file with something in every region: three patterns (one with L = 0),
// both name groups, empty and non-empty songs, and bytes after the songs.
SongFileBuilder varied_file() {
  SongFileBuilder file;
  file.pattern({"BEAT01", 40, std::nullopt})
      .pattern({"ROCK", 0, std::nullopt})
      .pattern({"SWING", 3, std::nullopt})
      .first_group(2)
      .second_group(0)
      .song(1, test::intro_song())
      // A chord byte 0x27 (G 7TH) lies in the step-byte range; it must not be
      // taken for a step byte, so the row goes on after it.
      .song(2, song_with_data("STEPS", {0x00, 0x01, 0x20, 0x27, 0x21, 0x27, 0xE3, 0xFF}))
      .song(3, song_with_data("", {}))
      // Closing bytes 0x80 and 0x28 end rows without END.
      .song(50, song_with_data("MID", {0x00, 0x02, 0x80, 0x03, 0x28, 0x04, 0xE4, 0xFF}))
      .song(99, song_with_data("LAST", {0x00, 0xFF, 0xFF, 0xFF}))
      .after_songs({0xDE, 0xAD, 0xBE, 0xEF});
  return file;
}

TEST(Scan, FindsEveryRecordNameAndTheEndOfTheSongArea) {
  const SongFileBuilder builder = varied_file();
  const Bytes bytes = builder.build();
  const ScanResult scan = scan_song_file(bytes);

  ASSERT_EQ(scan.patterns.size(), 3u);
  EXPECT_EQ(scan.patterns[0].name, "BEAT01");
  EXPECT_EQ(scan.patterns[1].name, "ROCK");
  EXPECT_EQ(scan.patterns[1].offset, 596u + 273 + 40);
  EXPECT_EQ(scan.patterns[2].data_length, 3);
  for (int k = 1; k <= 99; ++k) {
    EXPECT_EQ(static_cast<std::size_t>(scan.song_list[k - 1].offset), builder.record_offset(k))
        << k;
  }
  EXPECT_EQ(scan.song_list[0].name, "INTRO ");
  EXPECT_EQ(scan.song_list[2].name, "");
  EXPECT_EQ(scan.song_list[3].name, "SONG4");
  EXPECT_EQ(scan.song_area_end, builder.song_area_end());
  EXPECT_EQ(scan.song_area_end, bytes.size() - 4);
  const SongFile file = SongFile::from_bytes(bytes);
  EXPECT_EQ(file.record_bounds(98).end, scan.song_area_end);
  EXPECT_EQ(file.record_bounds(0).end, builder.record_offset(2));
  // An empty record is the name area, S and the settings bytes only.
  EXPECT_EQ(builder.record_offset(5) - builder.record_offset(4), 264u);

  EXPECT_EQ(
      scan_trace(scan),
      (std::vector<std::string>{"Name pattern: BEAT01", "Name pattern: ROCK", "Name pattern: SWING",
                                "Number in 1st group: 2", "Number in 2nd group: 0"}));
}

TEST(Scan, NameFieldsStopAtTheFirstNulAndHoldAtMostSixBytes) {
  SongFileBuilder builder;
  builder.song(1, song_with_data(std::string("AB\0CD", 5), {}))
      .song(2, song_with_data("SIXSIX", {}))
      .song(3, song_with_data(std::string("\0XYZ", 4), {}))
      .song(4, song_with_data("  x   ", {}));
  const ScanResult scan = scan_song_file(builder.build());
  EXPECT_EQ(scan.song_list[0].name, "AB");
  EXPECT_EQ(scan.song_list[1].name, "SIXSIX");
  EXPECT_EQ(scan.song_list[2].name, "");
  EXPECT_EQ(scan.song_list[3].name, "  x   ");
}

TEST(Scan, ZeroOrNegativePatternCountMeansNoBlocks) {
  for (std::int32_t count : {0, -1, -2147483647 - 1}) {
    SCOPED_TRACE("pattern count " + std::to_string(count));
    SongFileBuilder builder;
    builder.pattern_count(count);
    const ScanResult scan = scan_song_file(builder.build());
    EXPECT_TRUE(scan.patterns.empty());
    EXPECT_EQ(static_cast<std::size_t>(scan.song_list[0].offset), 596u + 768 + 2);
    EXPECT_EQ(scan_trace(scan).front(), "Number in 1st group: 0");
  }
}

TEST(Scan, MoreThan255PatternsAreWalkedButOnly255NamesKept) {
  SongFileBuilder builder;
  for (int i = 0; i < 258; ++i) {
    builder.pattern({"P" + std::to_string(i), i % 3, std::nullopt});
  }
  builder.song(1, test::intro_song());
  const ScanResult scan = scan_song_file(builder.build());
  EXPECT_EQ(scan.patterns.size(), 258u);
  EXPECT_EQ(static_cast<std::size_t>(scan.song_list[0].offset), builder.record_offset(1));

  const PatternCatalogue catalogue = catalogue_of(scan);
  ASSERT_EQ(catalogue.size(), 255);
  EXPECT_EQ(catalogue.name(254), "P254");
}

TEST(Scan, ASecondFilesPatternNamesClearTheFirstFilesNames) {
  SongModel model;
  model.patterns = catalogue_of(scan_song_file(varied_file().build()));
  EXPECT_EQ(model.patterns.grid_text(1), "ROCK");

  SongFileBuilder second;
  second.pattern({"ONLY", 1, std::nullopt});
  model.patterns = catalogue_of(scan_song_file(second.build()));
  EXPECT_EQ(model.patterns.grid_text(0), "ONLY");
  EXPECT_EQ(model.patterns.grid_text(1), "");  // the first file's ROCK must not show
  EXPECT_EQ(model.patterns.grid_text(2), "");
}

struct DamageCase {
  const char* what;
  std::function<Bytes()> make;
  const char* problem;  // part of the message
  std::function<std::size_t(const Bytes&)> offset;
};

TEST(Scan, DamageIsReportedWithWhatAndWhere) {
  const auto intro = [] { return test::intro_song(); };
  const DamageCase cases[] = {
      {"file shorter than the header", [] { return Bytes(300, 0); }, "before the pattern count",
       [](const Bytes& b) { return b.size(); }},
      {"negative pattern data length",
       [] {
         return SongFileBuilder().pattern({"NEG", -5, Bytes{}}).build();
       },
       "negative data length (-5)", [](const Bytes&) { return std::size_t{596 + 269}; }},
      {"pattern data longer than the file",
       [] {
         return SongFileBuilder().pattern({"BIG", 2147483647, Bytes{}}).build();
       },
       "runs past the end of the file", [](const Bytes&) { return std::size_t{596 + 273}; }},
      {"pattern count far above the blocks present",
       [] { return SongFileBuilder().pattern_count(2147483647).build(); }, "pattern block",
       [](const Bytes&) -> std::size_t { return std::size_t(-1); }},
      {"reserved block cut",
       [] {
         Bytes b = SongFileBuilder().build();
         b.resize(596 + 700);
         return b;
       },
       "reserved block", [](const Bytes&) { return std::size_t{596}; }},
      {"name group entries cut",
       [] {
         Bytes b = SongFileBuilder().first_group(255).build();
         b.resize(596 + 768 + 1 + 100);
         return b;
       },
       "first name group", [](const Bytes&) { return std::size_t{596 + 768}; }},
      {"song record cut",
       [] {
         SongFileBuilder f;
         Bytes b = f.build();
         b.resize(f.record_offset(40) + 100);
         return b;
       },
       "song record 40 of 99", [](const Bytes&) { return SongFileBuilder().record_offset(40); }},
      {"song data without END row",
       [intro] {
         PlannedSongRecord s = intro();
         s.data = {0x00, 0x03, 0x20, 0x00, 0x04, 0x05, 0x03};
         SongFileBuilder f;
         Bytes b = f.song(99, s).build();
         return b;
       },
       "song 99", [](const Bytes& b) { return b.size(); }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes bytes = c.make();
    try {
      scan_song_file(bytes);
      ADD_FAILURE() << "no damage reported";
    } catch (const FileDamage& e) {
      EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
      const std::size_t expected = c.offset(bytes);
      if (expected != std::size_t(-1)) {
        EXPECT_EQ(e.offset(), expected);
      }
      EXPECT_NE(std::string(e.what()).find(std::to_string(e.offset())), std::string::npos);
    }
  }
}

// Every prefix of a sound file either scans to the same result (when the cut
// lies at or after the song area's end) or reports damage; none crashes.
TEST(Scan, FileCutAtEveryLengthScansOrReportsDamage) {
  const Bytes whole = varied_file().build();
  const ScanResult full = scan_song_file(whole);
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    if (length >= full.song_area_end) {
      const ScanResult scan = scan_song_file(cut);
      EXPECT_EQ(scan.song_area_end, full.song_area_end) << "cut at " << length;
    } else {
      EXPECT_THROW(scan_song_file(cut), FileDamage) << "cut at " << length;
    }
  }
}

}  // namespace
}  // namespace varnelo
