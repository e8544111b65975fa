// The commands that work on whole song files: transpose, copy, diff, and
// export and import of every song through a folder of forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/form_folder.h"
#include "cli/song_diff.h"
#include "command_outcome.h"
#include "file_helpers.h"
#include "same_bytes.h"
#include "sample_file.h"
#include "songfile/song_file.h"
#include "songfile/song_json.h"

namespace varnelo::cli {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::outcome_of;
using test::same_bytes;

// The flag selects all songs; the 0 beside it is no song's number, as these run from 1 to 99.
constexpr SongChoice all_songs{true, 0};
SongChoice one_song(int number) {
  return SongChoice{false, number};
}

// Takes the song number as the user counts it and passes the index from 0 that load_song wants:
// song 40 is index 39. It opens the file anew, so a check sees what a command left on disk.
LoadedSong song_of(const std::string& path, int number) {
  return SongFile::open(path).load_song(number - 1);
}

// Rows count from 1 up to and including row_count. A row without a pattern gives 255, as row 2 of
// the odd song does.
std::vector<std::int32_t> patterns_of(const LoadedSong& song) {
  std::vector<std::int32_t> patterns;
  for (int row = 1; row <= song.decoded.row_count; ++row) {
    patterns.push_back(song.table.row(row).pattern);
  }
  return patterns;
}

// The chord codes of one row, counted from 1, in beat order; 255 stands for a beat without a
// chord.
std::array<std::int32_t, 4> beats_of(const LoadedSong& song, int row) {
  const SongRow& r = song.table.row(row);
  return {r.chord1, r.chord2, r.chord3, r.chord4};
}

// Keeps the order of the comparison's own list, so the expected lists in the tests must name the
// songs in that order, lowest first.
std::vector<int> song_numbers(const FileDifference& difference) {
  std::vector<int> numbers;
  for (const SongDifference& song : difference.songs) {
    numbers.push_back(song.number);
  }
  return numbers;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Binary mode keeps line ends as given. The stream is a temporary, so the file is flushed and
// closed when the statement ends and a command can read it straight after.
void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The sample file with a song 7 that goes on for 256 rows.
Bytes file_with_overlong_song() {
  test::SongFileBuilder builder = test::sample_file();
  builder.song(7, test::overlong_song());
  return builder.build();
}

// Gives each test a folder of its own with the sample file in it. The helpers fill in a command's
// arguments and hand it to outcome_of, whose result holds the exit code and the text of both
// streams. source_ keeps the bytes as first written, so that a test can prove the file at path_
// was left alone.
class SongbookTest : public ::testing::Test {
 protected:
  SongbookTest() : source_(test::sample_file().build()), path_(dir_.file("sample.pts")) {
    test::write_file(path_, source_);
  }

  Outcome transpose(const std::string& file, SongChoice song, int steps,
                    const std::string& target) {
    return outcome_of(TransposeCommand({file, song, steps, target}));
  }
  // With `to` left at 0 the song goes to the number it had in the source: copying song 1 fills
  // song 1 of the target.
  Outcome copy(const std::string& source, int song, const std::string& dest,
               const std::string& target, int to = 0, bool keep_numbers = false) {
    return outcome_of(CopyCommand({source, song, dest, target, to, keep_numbers}));
  }
  // Song 0 compares the two files as a whole; any other number compares only that song.
  Outcome diff(const std::string& a, const std::string& b, int song = 0,
               OutputForm form = OutputForm::table) {
    return outcome_of(DiffCommand({a, b, song, form}));
  }
  Outcome export_all(const std::string& file, const std::string& folder) {
    return outcome_of(ExportCommand({file, all_songs, folder}));
  }
  // `file` is the song file the forms are applied to, `folder` holds the forms, and the result
  // goes to `target`.
  Outcome import_all(const std::string& file, const std::string& folder,
                     const std::string& target) {
    return outcome_of(ImportCommand({file, all_songs, folder, target}));
  }

  // Calls the comparison directly and not through DiffCommand, so the tests of the other commands
  // get lists they can check and do not depend on printed text.
  FileDifference difference(const std::string& a, const std::string& b) {
    return compare_song_files(SongFile::open(a), SongFile::open(b));
  }

  // Returns the path, so a case table can write its file in the same expression that names it.
  std::string write_bytes(const std::string& name, const Bytes& bytes) {
    std::string path = dir_.file(name);
    test::write_file(path, bytes);
    return path;
  }

  // Must stay declared before path_: members are initialised in the order of declaration, and
  // path_ is made with dir_.file().
  test::TempDir dir_;
  Bytes source_;
  std::string path_;
};

// Checks the result twice: the chords of the three songs with data by value, then the whole file
// by comparison, which would reveal a change anywhere else.
TEST_F(SongbookTest, TransposeAllMovesTheChordsOfEverySongWithDataAndNothingElse) {
  const std::string target = dir_.file("up.pts");
  const Outcome outcome = transpose(path_, all_songs, 2, target);
  ASSERT_EQ(outcome.code, exit_done) << outcome.err;
  // One save: a size for each of songs 1, 5 and 99, then the file.
  EXPECT_EQ(outcome.out,
            "Total bytes: 12\nTotal bytes: 14\nTotal bytes: 12\nFile saved: " + target + "\n");

  // INTRO: C and G on row 1, A MIN on row 2, two whole tones up.
  for (int number : {1, 99}) {
    SCOPED_TRACE(number);
    const LoadedSong song = song_of(target, number);
    // The low four bits of a code are the root and the step count is added there: C 0x00 becomes
    // 0x02, G 0x07 becomes 0x09, and A MIN 0x19 becomes 0x1B on row 2. The empty beats must stay
    // 255 and not be moved as if they were chords.
    EXPECT_EQ(beats_of(song, 1), (std::array<std::int32_t, 4>{0x02, 255, 0x09, 255}));
    EXPECT_EQ(beats_of(song, 2), (std::array<std::int32_t, 4>{255, 0x1B, 255, 255}));
    EXPECT_EQ(patterns_of(song), (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(song.decoded.bpm, 120);
  }
  // The odd song: root number 13 stays, A MM7 becomes B MM7, G 7TH A 7TH.
  const LoadedSong odd = song_of(target, test::sample_odd_song);
  // Roots run from 0 to 11, so 13 has no place to move from and 0x1D must not become 0x1F. The
  // other two gain 2 in the low four bits and keep their chord type above: 0xE9 gives 0xEB, 0x27
  // gives 0x29.
  EXPECT_EQ(beats_of(odd, 1)[0], 0x1D);
  EXPECT_EQ(beats_of(odd, 2)[1], 0xEB);
  EXPECT_EQ(beats_of(odd, 3)[3], 0x29);
  // Pattern 200 lies beyond the six of the catalogue and 255 means none; transposing must carry
  // both through as they are.
  EXPECT_EQ(patterns_of(odd), (std::vector<std::int32_t>{200, 255, 0}));

  const FileDifference changed = difference(path_, target);
  EXPECT_TRUE(changed.patterns.empty());
  EXPECT_EQ(song_numbers(changed), (std::vector<int>{1, test::sample_odd_song, 99}));
  // GoogleTest evaluates the streamed message only when the check fails, so front() is not reached
  // while the list is empty.
  EXPECT_TRUE(changed.other.empty()) << changed.other.front();
  EXPECT_TRUE(same_bytes(source_, test::read_file(path_)));
}

// The cases are an empty song chosen by number, one overlong song among good ones, a file without
// any song data, and a target that is the source itself.
TEST_F(SongbookTest, TransposeRefusesWhatNoSaveCanWriteAndWritesNothing) {
  const std::string overlong = write_bytes("overlong.pts", file_with_overlong_song());
  const std::string empty = write_bytes("empty.pts", test::SongFileBuilder().build());
  struct Case {
    std::string file;
    SongChoice song;
    std::string target;
    std::string message;
  };
  const std::string fresh = dir_.file("new.pts");
  const std::vector<Case> cases{
      {path_, one_song(2), fresh, "song 2: the song has no END row"},
      {overlong, all_songs, fresh, "song 7: the song has more than 255 rows"},
      {empty, all_songs, fresh, empty + ": no song has data"},
      {path_, one_song(1), path_, "You must save to a file different than the one read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome outcome = transpose(c.file, c.song, 3, c.target);
    EXPECT_EQ(outcome.code, exit_failed);
    EXPECT_EQ(outcome.out, "");
    // rfind with position 0 can match only at the start, so this asks whether the error begins
    // with the prefix and message. Text after them is allowed and printed if the check fails.
    EXPECT_EQ(outcome.err.rfind(std::string(error_prefix) + c.message, 0), 0u) << outcome.err;
  }
  // One check after the loop is enough, as the first three cases share this target and a file
  // written by one of them would still be there. The fourth aims at path_, which the next line
  // covers.
  EXPECT_FALSE(test::file_exists(fresh));
  EXPECT_TRUE(same_bytes(source_, test::read_file(path_)));
}

TEST_F(SongbookTest, CopyMapsPatternsByNameOrKeepsTheirNumbers) {
  // INTRO plays BALLAD (3) and ENDING (5) of the sample file; here they are
  // patterns 2 and 0.
  test::SongFileBuilder renumbered;
  // Patterns are numbered from 0 in the order they are added: ENDING is 0, POP 1 and BALLAD 2.
  renumbered.pattern({"ENDING", 4, {}}).pattern({"POP", 0, {}}).pattern({"BALLAD", 2, {}});
  renumbered.song(2, test::intro_song()).after_songs({0x01, 0x02});
  const std::string dest = write_bytes("dest.pts", renumbered.build());

  struct Case {
    int to;
    bool keep_numbers;
    int into;
    std::vector<std::int32_t> patterns;
  };
  // The first case maps by name into song 9, so 3 (BALLAD) becomes 2 and 5 (ENDING) becomes 0. The
  // second keeps 3 and 5 although DEST has only patterns 0 to 2, and with no number given the song
  // lands in 1.
  for (const Case& c : {Case{9, false, 9, {2, 0}}, Case{0, true, 1, {3, 5}}}) {
    SCOPED_TRACE(c.into);
    const std::string target = dir_.file("copy" + std::to_string(c.into) + ".pts");
    const Outcome outcome = copy(path_, 1, dest, target, c.to, c.keep_numbers);
    ASSERT_EQ(outcome.code, exit_done) << outcome.err;
    EXPECT_EQ(outcome.out, "Total bytes: 12\nFile saved: " + target + "\n");
    const LoadedSong copied = song_of(target, c.into);
    // The loaded name carries a space after its five letters, so the expected text needs it too.
    EXPECT_EQ(copied.name, "INTRO ");
    EXPECT_EQ(copied.settings.bpm, "120");
    EXPECT_TRUE(copied.settings.repeat);
    EXPECT_EQ(copied.settings.bassel, 2);
    EXPECT_EQ(patterns_of(copied), c.patterns);
    EXPECT_EQ(beats_of(copied, 2), (std::array<std::int32_t, 4>{255, 0x19, 255, 255}));
    // Only that song of DEST changed.
    const FileDifference changed = difference(dest, target);
    EXPECT_EQ(song_numbers(changed), std::vector<int>{c.into});
    // `other` takes in the bytes after the song area, so this also requires DEST's 0x01 and 0x02
    // to survive the save.
    EXPECT_TRUE(changed.patterns.empty() && changed.other.empty());
  }
}

TEST_F(SongbookTest, CopyListsEveryPatternItCannotMapAndWritesNothing) {
  // No ENDING, BALLAD twice, ROCK1 once.
  test::SongFileBuilder builder;
  // The position gives the number, so BALLAD is both 0 and 2, the two numbers the message must
  // name.
  builder.pattern({"BALLAD", 0, {}}).pattern({"ROCK1", 0, {}}).pattern({"BALLAD", 1, {}});
  const std::string dest = write_bytes("dest.pts", builder.build());
  const std::string target = dir_.file("new.pts");

  struct Case {
    int song;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases{
      {1,
       {"\n  pattern 3: patterns 0 and 2 of " + dest +
            " are both named \"BALLAD\", so the name does not tell which",
        "\n  pattern 5: no pattern of " + dest + " is named \"ENDING\""}},
      // The odd song plays pattern 200 of a catalogue of 6, and ROCK1.
      {test::sample_odd_song, {"\n  pattern 200: " + path_ + " has only 6 patterns"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    const Outcome outcome = copy(path_, c.song, dest, target);
    EXPECT_EQ(outcome.code, exit_failed);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind(
                  std::string(error_prefix) + "song " + std::to_string(c.song) + " of " + path_, 0),
              0u)
        << outcome.err;
    for (const std::string& line : c.lines) {
      EXPECT_TRUE(contains(outcome.err, line)) << outcome.err;
    }
    // One heading line and one line for each pattern at fault: 3 for INTRO, 2 for the odd song.
    // Its pattern 0 maps through ROCK1 and its row without a pattern needs no mapping, so neither
    // may add a line.
    const auto line_count = std::count(outcome.err.begin(), outcome.err.end(), '\n');
    EXPECT_EQ(line_count, static_cast<long>(c.lines.size()) + 1) << outcome.err;
  }
  EXPECT_FALSE(test::file_exists(target));
}

// The link gives one file two names. Source and DEST must be recognised as the same file, although
// their paths differ as text.
TEST_F(SongbookTest, CopyWithinOneFileOpensItOnceAndNeverWritesOverSourceOrDest) {
  const std::string link = dir_.file("link.pts");
  fs::create_symlink(path_, link);
  const std::string target = dir_.file("moved.pts");
  const Outcome moved = copy(path_, 1, link, target, 40);
  ASSERT_EQ(moved.code, exit_done) << moved.err;
  EXPECT_EQ(patterns_of(song_of(target, 40)), (std::vector<std::int32_t>{3, 5}));
  // The copy adds song 40 and leaves song 1 where it was, whatever the target's name suggests.
  EXPECT_EQ(song_numbers(difference(path_, target)), std::vector<int>{40});

  const std::string other = write_bytes("other.pts", source_);
  const std::string refused = "You must save to a file different than the one read";
  // The source, the source through its link, and DEST. The second matches neither path given to
  // the command as text, yet must be refused like the others.
  for (const std::string& out : {path_, link, other}) {
    SCOPED_TRACE(out);
    const Outcome outcome = copy(path_, 1, other, out);
    EXPECT_EQ(outcome.code, exit_failed);
    EXPECT_EQ(outcome.err, std::string(error_prefix) + refused + "\n");
  }
  EXPECT_TRUE(same_bytes(source_, test::read_file(path_)));
  EXPECT_TRUE(same_bytes(source_, test::read_file(other)));
}

TEST_F(SongbookTest, DiffExitsZeroForTheSameOneForADifferenceAndTwoForTrouble) {
  // Serves only to look up offsets. They fit source_ because that was built from the same
  // sample_file().
  const test::SongFileBuilder builder = test::sample_file();
  // Works on a copy of source_ and flips all eight bits of one byte, so the new value differs from
  // the old whatever it was.
  const auto changed = [&](std::size_t offset) {
    Bytes bytes = source_;
    bytes[offset] ^= 0xFF;
    return bytes;
  };
  // The scan counts patterns from 0, so index 2 is POP, the number and name expected in the
  // report. Adding the data offset skips the start of the record, so the name stays equal and only
  // the data differs.
  const std::size_t pattern_2_data =
      SongFile::from_bytes(source_).scan().patterns[2].offset + layout::pattern_data_offset;
  test::SongFileBuilder faster = test::sample_file();
  test::PlannedSongRecord intro = test::intro_song();
  intro.bpm = 90;
  // Giving song 1 again replaces the sample's INTRO by one that differs only in tempo, 90 for 120.
  faster.song(1, intro);
  const std::string link = dir_.file("link.pts");
  fs::create_symlink(path_, link);

  struct Case {
    std::string name;
    std::string b;
    int code;
    std::vector<std::string> parts;
  };
  const std::vector<Case> cases{
      {"copy", write_bytes("copy.pts", source_), diff_same, {}},
      {"same file", link, diff_same, {}},
      {"changed song",
       write_bytes("song.pts", faster.build()),
       diff_different,
       {"Songs that differ:", "INTRO   INTRO   tempo"}},
      {"changed pattern",
       write_bytes("pattern.pts", changed(pattern_2_data)),
       diff_different,
       {"Patterns that differ:", "2  POP  POP  data"}},
      {"changed other bytes",
       write_bytes("other.pts", changed(builder.song_area_end() + 1)),
       diff_different,
       {"Other bytes that differ: after the song area"}},
      {"unread bytes of a record",
       write_bytes("record.pts", changed(builder.record_offset(3) + 20)),
       diff_different,
       {"Other bytes that differ: song 3 record: bytes that are not read"}},
      {"missing", dir_.file("missing.pts"), diff_trouble, {"Cannot open file"}},
      {"damaged",
       write_bytes("cut.pts", test::slice(source_, 0, 700)),
       diff_trouble,
       {"cut.pts is damaged at offset "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = diff(path_, c.b);
    EXPECT_EQ(outcome.code, c.code) << outcome.err;
    // Trouble is reported on the error stream, differences on the output. Equal files must leave
    // both empty.
    const std::string& text = c.code == diff_trouble ? outcome.err : outcome.out;
    if (c.code == diff_same) {
      EXPECT_EQ(outcome.out + outcome.err, "");
    }
    for (const std::string& part : c.parts) {
      EXPECT_TRUE(contains(text, part)) << text;
    }

    // The exit code must not depend on the output form, so each pair is compared a second time as
    // JSON. On trouble the output is not parsed, as no result is expected there.
    const Outcome json = diff(path_, c.b, 0, OutputForm::json);
    EXPECT_EQ(json.code, c.code);
    if (c.code != diff_trouble) {
      EXPECT_EQ(Json::parse(json.out)["same"], c.code == diff_same);
    }
  }
}

TEST_F(SongbookTest, DiffOfOneSongMarksTheRowsThatDiffer) {
  const std::string target = dir_.file("up.pts");
  ASSERT_EQ(transpose(path_, one_song(1), 2, target).code, exit_done);

  const Outcome outcome = diff(path_, target, 1);
  EXPECT_EQ(outcome.code, diff_different) << outcome.err;
  std::vector<std::string> marked;
  std::istringstream lines(outcome.out);
  // A leading asterisk marks a line that differs; a row's line shows both files side by side.
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind('*', 0) == 0) {
      marked.push_back(line);
    }
  }
  // Both rows, no setting: the name, the tempo and the size stay.
  ASSERT_EQ(marked.size(), 2u) << outcome.out;
  EXPECT_TRUE(contains(marked[0], "BALLAD   C") && contains(marked[0], "BALLAD   D")) << marked[0];
  EXPECT_TRUE(contains(marked[1], "A MIN") && contains(marked[1], "B MIN")) << marked[1];

  const Json json = Json::parse(diff(path_, target, 1, OutputForm::json).out);
  EXPECT_EQ(json["same"], false);
  // Only the rows are listed as differing; a setting named here would mean that the transposition
  // changed more than chords.
  EXPECT_EQ(json["differ"], Json({"rows"}));
  // The arrays count from 0, so this is row 2, beat 2: A MIN 0x19 in the first file, B MIN 0x1B in
  // the second.
  EXPECT_EQ(json["rows"][1]["a"]["chords"][1], 0x19);
  EXPECT_EQ(json["rows"][1]["b"]["chords"][1], 0x1B);

  // Song 2 is empty in both.
  EXPECT_EQ(diff(path_, target, 2).code, diff_same);
}

TEST_F(SongbookTest, ExportAllThenImportAllGivesWhatSavingEachSongUnchangedGives) {
  const std::string folder = dir_.file("songs");
  fs::create_directories(folder);
  // Song 2 has no data: its old form goes; what is not a form stays.
  for (const char* name : {"02.json", "notes.txt", "02.json.bak"}) {
    // The text is no valid form. If the export left 02.json behind, the import further down would
    // meet it, while the other two files stay in the folder and must not disturb that import.
    write_text(folder + "/" + name, "kept?");
  }
  const Outcome exported = export_all(path_, folder);
  ASSERT_EQ(exported.code, exit_done) << exported.err;
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator promises no order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"01.json", "02.json.bak", "05.json", "99.json",
                                             "notes.txt"}));

  const std::string target = dir_.file("imported.pts");
  const Outcome imported = import_all(path_, folder, target);
  ASSERT_EQ(imported.code, exit_done) << imported.err;

  // The window's way: choose a song, save it unchanged, open what was
  // saved, and on to the next song.
  std::string saved = path_;
  // Every step reads the file the step before wrote, so the last one holds all three saves. The
  // import is measured against that and not against source_, because the odd song contains things
  // the editor does not write itself.
  for (int number : {1, test::sample_odd_song, 99}) {
    const std::string next = dir_.file("window" + std::to_string(number) + ".pts");
    test::window_save(saved, number, next);
    saved = next;
  }
  EXPECT_TRUE(same_bytes(test::read_file(saved), test::read_file(target)));
}

TEST_F(SongbookTest, ExportAllLeavesTheFolderAsItWasWhenASongIsRefused) {
  // Songs 1 and 5 could be exported and come before song 7, so a command that wrote forms as it
  // went would have left some by the time it is refused.
  const std::string overlong = write_bytes("overlong.pts", file_with_overlong_song());
  const std::string folder = dir_.file("songs");
  fs::create_directories(folder);
  write_text(folder + "/02.json", "old");
  const Outcome outcome = export_all(overlong, folder);
  EXPECT_EQ(outcome.code, exit_failed);
  EXPECT_TRUE(contains(outcome.err, "song 7: ")) << outcome.err;
  // Song 2 is empty, so a successful export would have removed this file; a refused one must keep
  // it.
  EXPECT_TRUE(test::file_exists(folder + "/02.json"));
  EXPECT_FALSE(test::file_exists(folder + "/01.json"));

  // A song file named like a form is never written over or removed.
  const std::string named_like_a_form = folder + "/02.json";
  // The source now lies in the export folder under the name of song 2's form. Song 2 has no data,
  // so the usual clearing away of old forms would delete the very file being read.
  test::write_file(named_like_a_form, source_);
  const Outcome itself = export_all(named_like_a_form, folder);
  EXPECT_EQ(itself.code, exit_failed);
  EXPECT_TRUE(same_bytes(source_, test::read_file(named_like_a_form)));
}

TEST_F(SongbookTest, ImportAllRefusesAFaultyFolderAndWritesNothing) {
  const std::string good = dir_.file("good");
  ASSERT_EQ(export_all(path_, good).code, exit_done);
  // Starts from a complete, importable folder and adds the given files, so what is added is the
  // only fault. fs::copy without options creates the new folder and copies the files directly
  // inside the old one.
  const auto folder_with = [&](const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& files) {
    std::string folder = dir_.file(name);
    fs::copy(good, folder);
    for (const auto& [file, text] : files) {
      write_text((fs::path(folder) / file).string(), text);
    }
    return folder;
  };
  // Complete except for one chord name, in the second beat of the first row. Positions in the
  // message count from 0, hence rows[0].beats[1].
  const std::string form = R"({"name": "X", "bpm": 1, "repeat": false, "kitsel": 0,
    "bassel": 0, "rows": [{"pattern": 0, "beats": [null, "H MIN", null, null]}]})";
  const std::string bad = folder_with("bad", {{"50.json", form}});
  // Both files hold an empty object, but the expected message speaks only of their names and lists
  // the two together.
  const std::string misnamed = folder_with("misnamed", {{"5.json", "{}"}, {"Song.JSON", "{}"}});
  const std::string empty = dir_.file("empty");
  fs::create_directories(empty);

  struct Case {
    std::string folder;
    std::string target;
    std::string message;
  };
  const std::string fresh = dir_.file("new.pts");
  const std::vector<Case> cases{
      {bad, fresh, bad + "/50.json: rows[0].beats[1]: unknown chord 'H MIN'"},
      {misnamed, fresh,
       "\"" + misnamed + "\" holds .json files not named 01.json to 99.json: 5.json, Song.JSON"},
      {empty, fresh, "\"" + empty + "\" holds no song form"},
      {dir_.file("missing"), fresh, "Cannot read folder"},
      {good, path_, "You must save to a file different than the one read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome outcome = import_all(path_, c.folder, c.target);
    EXPECT_EQ(outcome.code, exit_failed);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind(std::string(error_prefix) + c.message, 0), 0u) << outcome.err;
  }
  EXPECT_FALSE(test::file_exists(fresh));
  EXPECT_TRUE(same_bytes(source_, test::read_file(path_)));
}

// A song form is two digits from 01 to 99 and a lower-case .json. Other names ending in .json, in
// either case, are misnamed, even 00.json, as there is no song 0. The rest are not forms: 05.json~
// has a different ending and json has no dot. Both of these kinds give song 0.
TEST(FormFolder, OnlyTwoDigitNamesOfSongsAreSongForms) {
  struct Case {
    const char* name;
    FormNameKind kind;
    int song;
  };
  const Case cases[] = {
      {"01.json", FormNameKind::song_form, 1},      {"99.json", FormNameKind::song_form, 99},
      {"00.json", FormNameKind::misnamed_form, 0},  {"1.json", FormNameKind::misnamed_form, 0},
      {"001.json", FormNameKind::misnamed_form, 0}, {"05.JSON", FormNameKind::misnamed_form, 0},
      {".json", FormNameKind::misnamed_form, 0},    {"a5.json", FormNameKind::misnamed_form, 0},
      {"05.json~", FormNameKind::not_a_form, 0},    {"notes.txt", FormNameKind::not_a_form, 0},
      {"json", FormNameKind::not_a_form, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FormName name = classify_form_name(c.name);
    EXPECT_EQ(name.kind, c.kind);
    EXPECT_EQ(name.song, c.song);
  }
  // One-digit numbers are padded with a zero, so a name made here is one that classify_form_name
  // accepts.
  EXPECT_EQ(form_file_name(7), "07.json");
  EXPECT_EQ(form_file_name(99), "99.json");
}

}  // namespace
}  // namespace varnelo::cli
