/*
 * Runs the song file commands in-process on a generated sample file and compares exit codes, both
 * output streams and the bytes left on disk. The fixture writes the sample and keeps its builder
 * and bytes, so that expected offsets come from the builder and an untouched source can be proved
 * byte for byte. Export feeds import through JSON files in the same temporary folder, which fixes
 * the order of those calls. The refusal tests check both the message and that nothing was created
 * or replaced. Damaged files are covered by a separate test that builds its own inputs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "cli/commands.h"
#include "command_outcome.h"
#include "file_helpers.h"
#include "same_bytes.h"
#include "sample_file.h"
#include "songfile/errors.h"
#include "songfile/song_file.h"
#include "songfile/song_json.h"
#include "watched_fifo.h"

namespace varnelo::cli {
namespace {

using test::same_bytes;
using test::slice;

using test::Outcome;
using test::outcome_of;

// Each test gets its own folder and sample file, so one that writes extra files or links cannot
// affect another.
class CommandsTest : public ::testing::Test {
 protected:
  // The bytes come from the builder and the path from the folder, so this relies on the members
  // being declared in the order folder, builder, bytes, path. Reordering them would use a member
  // before it is constructed.
  CommandsTest()
      : builder_(test::sample_file()), source_(builder_.build()), path_(dir_.file("sample.pts")) {
    test::write_file(path_, source_);
  }

  Outcome songs_json() { return outcome_of(SongsCommand({path_, OutputForm::json})); }
  // The pair {false, song} picks a single song. With no path given, the form is printed and ends
  // up in the outcome's out.
  Outcome export_song(int song, const std::string& json_path = "") {
    return outcome_of(ExportCommand({path_, {false, song}, json_path}));
  }
  Outcome import_song(int song, const std::string& json_path, const std::string& target) {
    return outcome_of(ImportCommand({path_, {false, song}, json_path, target}));
  }

  test::TempDir dir_;
  test::SongFileBuilder builder_;
  // The bytes as first written, compared with the file after a command to show that it did not
  // change.
  Bytes source_;
  std::string path_;
};

TEST_F(CommandsTest, SongsJsonListsAll99WithTheirValuesAsRead) {
  const Outcome outcome = songs_json();
  ASSERT_EQ(outcome.code, exit_done) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  const Json songs = Json::parse(outcome.out);
  // A fatal check, because the lines below index up to songs[98].
  ASSERT_EQ(songs.size(), 99u);

  // The trailing blank of the name is kept. Size 12 is 2 for the song, 2 + 2 x 2 for row 1 with
  // its two chords, and 2 + 2 x 1 for row 2 with one.
  const Json intro = {{"number", 1},    {"name", "INTRO "}, {"offset", builder_.record_offset(1)},
                      {"size", 12},     {"rows", 2},        {"bpm", 120},
                      {"repeat", true}, {"kitsel", 0},      {"bassel", 2}};
  EXPECT_EQ(songs[0], intro);
  // S as read, not the length of the data; repeat byte 2 is off; raw selects.
  const Json odd = {{"number", 5},
                    {"name", "\u00e9T\u00c9"},
                    {"offset", builder_.record_offset(5)},
                    {"size", 99},
                    {"rows", 3},
                    {"bpm", 0},
                    {"repeat", false},
                    {"kitsel", 200},
                    {"bassel", 255}};
  EXPECT_EQ(songs[4], odd);
  // Index 1 is song 2, which is empty: it is still listed, with zero rows, so that index and
  // number stay in step.
  EXPECT_EQ(songs[1]["rows"], 0);  // S = 0
  EXPECT_EQ(songs[1]["size"], 0);
  EXPECT_EQ(songs[98]["number"], 99);
  EXPECT_EQ(songs[98]["offset"], builder_.record_offset(99));
}

TEST_F(CommandsTest, PatternsJsonListsEveryBlockWithItsOffsetAndLength) {
  const Outcome outcome = outcome_of(PatternsCommand({path_, OutputForm::json}));
  ASSERT_EQ(outcome.code, exit_done) << outcome.err;
  const Json patterns = Json::parse(outcome.out);
  ASSERT_EQ(patterns.size(), 6u);
  // A block is 273 + L bytes; the first starts at 596. L: 10, 0, 3, 7, 0, 1.
  EXPECT_EQ(patterns[0], Json({{"number", 0}, {"name", "ROCK1"}, {"offset", 596}, {"length", 10}}));
  EXPECT_EQ(patterns[2],
            Json({{"number", 2}, {"name", "POP"}, {"offset", 596 + 283 + 273}, {"length", 3}}));
  // Each term is the 273 + L of one earlier block: 283, 273, 276, 280 and 273 added to 596 put the
  // last block at 1981.
  EXPECT_EQ(patterns[5]["offset"], 596 + 283 + 273 + 276 + 280 + 273);
}

TEST_F(CommandsTest, ShowJsonGivesTheDecodersOwnView) {
  const Outcome outcome = outcome_of(ShowCommand({path_, test::sample_odd_song, OutputForm::json}));
  ASSERT_EQ(outcome.code, exit_done) << outcome.err;
  const Json song = Json::parse(outcome.out);
  // The values are the stored numbers: 255 marks a beat without a chord, and the last row keeps
  // its command byte 227 beside the end flag read from it. Comparing parsed JSON leaves the
  // spacing of the output out of the test.
  const Json expected = Json::parse(R"({
    "number": 5, "name": "\u00e9T\u00c9", "size": 99, "bpm": 0, "repeat": false,
    "kitsel": 200, "bassel": 255,
    "rows": [{"pattern": 200, "chords": [29, 255, 255, 255, 16, 255], "command": 2, "end": false},
             {"pattern": 255, "chords": [255, 233, 255, 255, 255, 255], "command": 0, "end": false},
             {"pattern": 0, "chords": [255, 255, 255, 39, 255, 255], "command": 227, "end": true}]})");
  EXPECT_EQ(song, expected);
}

TEST_F(CommandsTest, ShowTableHasTheGridsTexts) {
  const Outcome outcome = outcome_of(ShowCommand({path_, 1, OutputForm::table}));
  ASSERT_EQ(outcome.code, exit_done) << outcome.err;
  std::vector<std::string> lines;
  std::istringstream text(outcome.out);
  for (std::string line; std::getline(text, line);) {
    lines.push_back(line);
  }
  // The rows are counted back from the end, so fewer than three lines would make the indexes below
  // wrap around.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Song 1: \"INTRO \"");
  // Row 1: pattern 3 (BALLAD), C major on beat 1 (C and four blanks), G
  // major on beat 3, the last text of its line; row 2: pattern 5 (ENDING), A MIN on beat 2, END.
  const std::string& row2 = lines[lines.size() - 1];
  const std::string& row1 = lines[lines.size() - 2];
  const std::string& header = lines[lines.size() - 3];
  EXPECT_EQ(header.find("Row"), 0u);
  // The columns are located through the header instead of fixed positions, so a change of column
  // width does not break the test.
  const std::size_t beat1 = header.find("Beat 1");
  const std::size_t beat2 = header.find("Beat 2");
  const std::size_t beat3 = header.find("Beat 3");
  const std::size_t command = header.find("Command");
  EXPECT_EQ(row1.substr(header.find("Pattern"), 6), "BALLAD");
  // Five characters are compared so that the padding after a short chord name is checked too.
  EXPECT_EQ(row1.substr(beat1, 5), "C    ");
  EXPECT_EQ(row1.substr(beat3), "G");  // blanks at the end of a line are dropped
  EXPECT_EQ(row2.substr(header.find("Pattern"), 6), "ENDING");
  EXPECT_EQ(row2.substr(beat2, 5), "A MIN");
  EXPECT_EQ(row2.substr(command), "END");
  // A line that ends before the Command column cannot have any text in it.
  EXPECT_LT(row1.size(), command);  // no command on row 1
}

TEST_F(CommandsTest, ExportThenImportUnchangedWritesWhatAnUnchangedSaveWrites) {
  // S = 2 + the sum over the rows of 2 + 2 x (chords on beats 1 to 4): the
  // odd song's three rows carry one such chord each.
  struct Case {
    int song;
    int size;
  };
  // Song 5 shows that the size is worked out anew: its stored S is 99, but three rows with one
  // chord each give 2 + 3 x (2 + 2) = 14.
  for (const Case& c : {Case{1, 12}, Case{test::sample_odd_song, 14}, Case{99, 12}}) {
    const std::string number = std::to_string(c.song);
    SCOPED_TRACE("song " + number);
    // Each step needs the file the one before it wrote.
    [&] {
      // A failed ASSERT returns from the lambda only, so the loop still goes on to the next song.
      const std::string json_path = dir_.file("song" + number + ".json");
      const Outcome exported = export_song(c.song, json_path);
      ASSERT_EQ(exported.code, exit_done) << exported.err;
      EXPECT_EQ(exported.out, "");

      const std::string target = dir_.file("imported" + number + ".pts");
      const Outcome imported = import_song(c.song, json_path, target);
      ASSERT_EQ(imported.code, exit_done) << imported.err;
      EXPECT_EQ(imported.out,
                "Total bytes: " + std::to_string(c.size) + "\nFile saved: " + target + "\n");
      // The reference is a save of the same song through the window's helper, so this compares the
      // two ways of writing and not a fixed byte list.
      const Bytes expected =
          test::window_save(path_, c.song, dir_.file("window" + number + ".pts"));
      EXPECT_TRUE(same_bytes(expected, test::read_file(target)));
    }();
  }
  // The three imports wrote to other files, so the source must still be as the fixture wrote it.
  EXPECT_TRUE(same_bytes(source_, test::read_file(path_)));
}

TEST_F(CommandsTest, ImportWritesTheEncodersWorkedExampleIntoAnEmptySong) {
  // JIG, tempo 96, repeat off, kit 7, no bass; A MIN on beat 1 and A major
  // on beat 3 of pattern 3, an empty row of pattern 3, A 7TH on beat 4 of
  // pattern 7 as the END row.
  const std::string json_path = dir_.file("jig.json");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the import reads it. The rows name their pattern both by text and by number:
  // "BALLAD" and 3 are the same pattern.
  std::ofstream(json_path) << R"({"name": "JIG", "bpm": 96, "repeat": false, "kitsel": 7,
    "bassel": 255, "rows": [
      {"pattern": "BALLAD", "beats": ["A MIN", null, "A MAJ", null]},
      {"pattern": 3, "beats": [null, null, null, null]},
      {"pattern": 7, "beats": [null, null, null, "A 7TH"]}]})";
  const std::string target = dir_.file("jig.pts");
  const int song = 6;
  const Outcome outcome = import_song(song, json_path, target);
  ASSERT_EQ(outcome.code, exit_done) << outcome.err;
  // 14 is 2 plus 2 + 2 x 2 for the row with two chords, 2 for the empty row and 2 + 2 for the END
  // row.
  EXPECT_EQ(outcome.out, "Total bytes: 14\nFile saved: " + target + "\n");

  Bytes record{0x4A, 0x49, 0x47, 0x20, 0x20, 0x20, 0x3F, 0x3F,
               0x3F, 0x3F, 0x3F, 0x3F, 0x20, 0x20, 0x20, 0x20};
  // The name area is zero-filled to 256 bytes. The 22 bytes appended next are the remaining 8 of
  // the 264-byte record header and the 14 of song data.
  record.resize(256, 0x00);
  for (std::uint8_t b : {0x0E, 0x00, 0x00, 0x00, 0x60, 0x00, 0x07, 0xFF, 0x00, 0x03, 0x20,
                         0x19, 0x22, 0x09, 0x02, 0x03, 0x04, 0x07, 0x23, 0x29, 0xE1, 0xFF}) {
    record.push_back(b);
  }
  // The expected file is the source with only song 6 replaced: everything before its record, the
  // new record, then everything from song 7 on. The old and new records may differ in length, so
  // the tail is taken from the old offset of song 7.
  const std::size_t start = builder_.record_offset(song);
  const std::size_t next = builder_.record_offset(song + 1);
  Bytes expected = slice(source_, 0, start);
  expected.insert(expected.end(), record.begin(), record.end());
  const Bytes rest = slice(source_, next, source_.size());
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_TRUE(same_bytes(expected, test::read_file(target)));
}

TEST_F(CommandsTest, RefusedImportsNameTheFaultAndWriteNothing) {
  const std::string json_path = dir_.file("song.json");
  // A good form is needed for the later cases, so that their refusal can only come from the
  // target.
  ASSERT_EQ(export_song(1, json_path).code, exit_done);
  const std::string link = dir_.file("link.pts");
  // The link has a different name but leads to the file being read, so comparing path texts would
  // not catch it.
  std::filesystem::create_symlink(path_, link);

  const std::string bad_path = dir_.file("bad.json");
  // The form is valid up to the second beat of the second row. The message counts from 0, hence
  // rows[1].beats[1].
  std::ofstream(bad_path) << R"({"name": "X", "bpm": 1, "repeat": false, "kitsel": 0, "bassel": 0,
    "rows": [{"pattern": 0, "beats": [null, null, null, null]},
             {"pattern": 0, "beats": [null, "H MIN", null, null]}]})";
  const std::string cut_path = dir_.file("cut.json");
  std::ofstream(cut_path) << R"({"name": "X", )";

  struct Case {
    std::string json;
    std::string target;
    std::string message;
  };
  // Shared by the cases with a faulty or missing form, so one check after the loop shows that none
  // of them created it.
  const std::string fresh = dir_.file("new.pts");
  const std::vector<Case> cases{
      {bad_path, fresh, bad_path + ": rows[1].beats[1]: unknown chord 'H MIN'"},
      {cut_path, fresh, cut_path + ": not valid JSON: "},
      {dir_.file("missing.json"), fresh, "Cannot open file \"" + dir_.file("missing.json") + "\""},
      {json_path, path_, "You must save to a file different than the one read"},
      {json_path, link, "You must save to a file different than the one read"},
      {json_path, dir_.file("no/such/folder/new.pts"), "Cannot save file \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome outcome = import_song(1, c.json, c.target);
    EXPECT_EQ(outcome.code, exit_failed);
    EXPECT_EQ(outcome.out, "");
    // rfind with position 0 matches only at the start, which makes this a prefix test. It has to
    // be one, since some of the messages listed are only the beginning of the full text.
    EXPECT_EQ(outcome.err.rfind(std::string(error_prefix) + c.message, 0), 0u) << outcome.err;
  }
  EXPECT_FALSE(test::file_exists(fresh));
  // This also covers the case with the link, where a write would have landed in the source.
  EXPECT_TRUE(same_bytes(source_, test::read_file(path_)));
}

TEST_F(CommandsTest, ExportPrintsTheFormAndNeverWritesTheSongFile) {
  const Outcome printed = export_song(1);
  ASSERT_EQ(printed.code, exit_done) << printed.err;
  EXPECT_EQ(Json::parse(printed.out)["rows"].size(), 2u);

  const std::string link = dir_.file("link.pts");
  std::filesystem::create_symlink(path_, link);
  // Naming the song file directly and through a link must give the same refusal.
  for (const std::string& target : {path_, link}) {
    SCOPED_TRACE(target);
    const Outcome outcome = export_song(1, target);
    EXPECT_EQ(outcome.code, exit_failed);
    EXPECT_EQ(outcome.err,
              std::string(error_prefix) + "You must save to a file different than the one read\n");
  }
  const Outcome empty = export_song(2);  // S = 0: no END row to end the form
  EXPECT_EQ(empty.code, exit_failed);
  EXPECT_EQ(empty.out, "");
  // The message has to say which song could not be exported.
  EXPECT_NE(empty.err.find("song 2: "), std::string::npos) << empty.err;
  EXPECT_TRUE(same_bytes(source_, test::read_file(path_)));
}

// A FIFO or a device is neither read as a song file nor replaced by an
// output: each command says so at once, and the node stays what it was.
TEST_F(CommandsTest, WhatIsNotARegularFileIsRefusedAtOnce) {
  // The import cases need a valid form, so that only the target can be the reason for refusing.
  const std::string json_path = dir_.file("song.json");
  ASSERT_EQ(export_song(1, json_path).code, exit_done);
  test::WatchedFifo fifo(dir_.file("pipe.pts"));
  const std::string device = test::device_for_test(dir_.file("device.pts"));
  ASSERT_FALSE(device.empty());

  const auto check = [](const std::string& file) { return outcome_of(CheckCommand({file})); };
  // The commands run while this array is being initialised, in the order written, and the loop
  // below only inspects their stored outcomes.
  const struct {
    const char* what;
    Outcome outcome;
    std::string message;
  } cases[] = {
      {"check a FIFO", check(fifo.path()), "Cannot open file \"" + fifo.path() + "\""},
      {"export to a FIFO", export_song(1, fifo.path()), "Cannot save file \"" + fifo.path() + "\""},
      {"import to a FIFO", import_song(1, json_path, fifo.path()),
       "Cannot save file \"" + fifo.path() + "\""},
      {"export to a device", export_song(1, device), "Cannot save file \"" + device + "\""},
      {"import to a device", import_song(1, json_path, device),
       "Cannot save file \"" + device + "\""},
  };
  // Opening a FIFO can block until the other end is opened. All five commands have returned by
  // now, so this tells whether one of them got through only because the FIFO was released.
  EXPECT_FALSE(fifo.had_to_release()) << "a command waited for a writer to the FIFO";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.outcome.code, exit_failed);
    EXPECT_EQ(c.outcome.out, "");
    // The whole text is compared, so the reason must be the one for a file that is not regular and
    // not some other failure to open or save.
    EXPECT_EQ(c.outcome.err,
              std::string(error_prefix) + c.message + ". " + not_regular_reason + "\n");
  }
  // An output that replaced its target would have left a regular file under these names.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
  EXPECT_TRUE(std::filesystem::is_character_file(device));
}

TEST_F(CommandsTest, CheckSummarisesASoundFile) {
  const Outcome outcome = outcome_of(CheckCommand({path_}));
  ASSERT_EQ(outcome.code, exit_done) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  // Songs 1, 5 and 99 have data; five bytes follow the song area.
  EXPECT_EQ(outcome.out, path_ + ": 6 patterns, 3 songs with data, the song area ends at offset " +
                             std::to_string(builder_.song_area_end()) + ", 5 bytes after it\n");
}

TEST(CheckCommand, ReportsDamageWithItsOffset) {
  test::TempDir dir;
  test::SongFileBuilder cut = test::sample_file();
  const Bytes whole = cut.build();
  // The file ends inside song 50's record.
  const std::size_t end = cut.record_offset(50) + 100;
  const std::string cut_path = dir.file("cut.pts");
  test::write_file(cut_path, slice(whole, 0, end));

  // A song of 256 rows: the scan walks it, but no table holds it.
  test::SongFileBuilder long_song;
  // This is the only song given to the builder, in a file that is otherwise not cut or altered.
  long_song.song(7, test::overlong_song());
  const std::string long_path = dir.file("long.pts");
  test::write_file(long_path, long_song.build());
  // Row 256 starts after the record's 264 bytes, the lead byte and 255 rows of two bytes.
  const std::size_t row256 = long_song.record_offset(7) + 264 + 1 + std::size_t{255} * 2;

  struct Case {
    std::string path;
    std::vector<std::string> parts;
    std::string out;
  };
  // Only the cut file yields a summary on the output stream: 49 songs come before the damage, and
  // of the three with data, songs 1 and 5 are among them while 99 is not. The other two cases must
  // print nothing there.
  for (const Case& c :
       {Case{cut_path,
             {"song record 50 ", "at song 50 (offset " + grouped_number(cut.record_offset(50))},
             cut_path + ": 49 of 99 songs readable before the damage, 2 with data; songs, show "
                        "and export read them with --readable\n"},
        Case{long_path, {"song 7 ", "255 rows", "offset " + std::to_string(row256)}, ""},
        Case{dir.file("missing.pts"), {"Cannot open file"}, ""}}) {
    SCOPED_TRACE(c.path);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(CheckCommand({c.path}).run(out, err), exit_failed);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str().rfind(error_prefix, 0), 0u) << err.str();
    // The message is checked in parts, so the wording between them may change without breaking the
    // test.
    for (const std::string& part : c.parts) {
      EXPECT_NE(err.str().find(part), std::string::npos)
          << "no \"" << part << "\" in " << err.str();
    }
  }
}

}  // namespace
}  // namespace varnelo::cli
