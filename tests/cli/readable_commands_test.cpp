// What the tool reads of a file that is not whole or not free: a damaged
// file's readable songs with --readable, and a file a window holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "command_outcome.h"
#include "file_helpers.h"
#include "sample_file.h"
#include "songfile/errors.h"
#include "songfile/song_file.h"
#include "songfile/song_json.h"
#include "sound_checks.h"

namespace varnelo::cli {
namespace {

using test::Outcome;
using test::outcome_of;

// The demo file cut short inside its last song, as a copy broken off in
// the middle of the last record.
class CutDemoTest : public ::testing::Test {
 protected:
  // Has to fall inside song 99's record. If the demo file changes in size, this may need a new
  // value; the first test checks the lower bound against the real record start.
  static constexpr std::size_t cut_length = 32400;

  CutDemoTest() : whole_(DEMO_FILE_PATH), cut_(dir_.file("demo.pts")) {
    // The copy takes the first cut_length bytes, so the demo must be at least that long.
    const Bytes bytes = test::read_file(whole_);
    test::write_file(cut_, Bytes(bytes.begin(), bytes.begin() + cut_length));
  }

  test::TempDir dir_;
  std::string whole_;
  std::string cut_;
};

TEST_F(CutDemoTest, CheckNamesTheDamagedSongAndHowManyAreReadable) {
  const SongFile demo = SongFile::open(whole_);
  // If the cut came before song 99, the damage would be in another song and the counts below would
  // be wrong.
  ASSERT_LT(demo.record_bounds(SongNumber::from_number(99)).start, cut_length);
  int with_data = 0;
  // Indexes 0 to 97 are songs 1 to 98, those before the damaged one. Counting them in the whole
  // file gives the number that the check of the cut file must report.
  for (int index = 0; index < 98; ++index) {
    with_data += demo.load_song(index).decoded.has_data() ? 1 : 0;
  }

  const Outcome outcome = outcome_of(CheckCommand({cut_}));
  EXPECT_EQ(outcome.code, exit_failed);
  const std::string damaged_at =
      std::string(error_prefix) + cut_ + " is damaged at song 99 (offset ";
  EXPECT_EQ(outcome.err.rfind(damaged_at, 0), 0u) << outcome.err;
  // The first line break is also the last character, so the error is exactly one line.
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  EXPECT_EQ(outcome.out, cut_ + ": 98 of 99 songs readable before the damage, " +
                             std::to_string(with_data) +
                             " with data; songs, show and export read them with --readable\n");
}

TEST_F(CutDemoTest, SongsShowAndExportReadTheSongsBeforeTheDamageWithReadableOnly) {
  // The readable option is left at its default here, and the same options are used again below
  // with it switched on.
  SongsCommand::Options songs{cut_, OutputForm::json};
  const Outcome refused = outcome_of(SongsCommand(songs));
  EXPECT_EQ(refused.code, exit_failed);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find(cut_ + " is damaged at song 99 (offset "), std::string::npos)
      << refused.err;

  songs.readable = true;
  const Outcome readable = outcome_of(SongsCommand(songs));
  ASSERT_EQ(readable.code, exit_done) << readable.err;
  const Outcome all = outcome_of(SongsCommand({whole_, OutputForm::json}));
  Json expected = Json::parse(all.out);
  // Index 98 is song 99, the only one that the cut file cannot give.
  expected.erase(98);
  EXPECT_EQ(Json::parse(readable.out), expected);

  // The first, a middle and the last readable song.
  for (const int song : {1, 50, 98}) {
    SCOPED_TRACE(song);
    const Outcome shown = outcome_of(ShowCommand({cut_, song, OutputForm::table, true}));
    EXPECT_EQ(shown.code, exit_done) << shown.err;
    EXPECT_EQ(shown.out, outcome_of(ShowCommand({whole_, song, OutputForm::table})).out);
  }
  // Song 98 itself is whole, yet without the option a damaged file is refused for any song in it.
  EXPECT_EQ(outcome_of(ShowCommand({cut_, 98, OutputForm::table})).code, exit_failed);
  // The option does not reach past the damage: song 99 is still refused.
  const Outcome damaged = outcome_of(ShowCommand({cut_, 99, OutputForm::table, true}));
  EXPECT_EQ(damaged.code, exit_failed);
  EXPECT_NE(damaged.err.find("is damaged at song 99"), std::string::npos) << damaged.err;

  // The forms of every readable song, as from the whole file; what was
  // there of song 99 stays, since nothing is known of it.
  const std::string forms = dir_.file("forms");
  const std::string whole_forms = dir_.file("whole");
  // The folder is made beforehand so that an older 99.json can be put in it before the export
  // runs.
  std::filesystem::create_directories(forms);
  const Bytes earlier{'{', '}'};
  test::write_file(forms + "/99.json", earlier);
  // {true, 0} asks for all songs. The first run lacks the readable option and must fail; the
  // second has it and must succeed.
  EXPECT_EQ(outcome_of(ExportCommand({cut_, {true, 0}, forms})).code, exit_failed);
  const Outcome exported = outcome_of(ExportCommand({cut_, {true, 0}, forms, true}));
  ASSERT_EQ(exported.code, exit_done) << exported.err;
  ASSERT_EQ(outcome_of(ExportCommand({whole_, {true, 0}, whole_forms})).code, exit_done);
  for (int song = 1; song <= 98; ++song) {
    // Form names have two digits, so song 7 is /07.json and song 50 is /50.json.
    const std::string name = (song < 10 ? "/0" : "/") + std::to_string(song) + ".json";
    // A song without a form in one folder must lack it in the other too, so the contents are
    // compared only where both exist.
    ASSERT_EQ(test::file_exists(forms + name), test::file_exists(whole_forms + name)) << name;
    if (test::file_exists(forms + name)) {
      EXPECT_EQ(test::read_file(forms + name), test::read_file(whole_forms + name)) << name;
    }
  }
  // Had the export written or removed a form for song 99, these two bytes would be gone.
  EXPECT_EQ(test::read_file(forms + "/99.json"), earlier);
}

// A file the window holds: every command that only reads it reads it; one
// that would write over it is refused and leaves it as it was.
TEST(HeldFileCommands, ReadingCommandsReadAFileAWindowHolds) {
  test::TempDir dir;
  const std::string path = dir.file("held.pts");
  const Bytes bytes = test::sample_file().build();
  test::write_file(path, bytes);
  // This object keeps the file held until the test ends, so it must stay alive while the commands
  // below run, even though nothing else uses it.
  const SongFile window = SongFile::open(path);

  // The entries only store the calls. Each one runs in the loop below, under its own trace, with
  // the file still held.
  const struct {
    const char* what;
    std::function<Outcome()> run;
  } reads[] = {
      {"songs", [&] { return outcome_of(SongsCommand({path})); }},
      {"patterns", [&] { return outcome_of(PatternsCommand({path})); }},
      {"show",
       [&] {
         return outcome_of(ShowCommand({path, 1}));
       }},
      {"check", [&] { return outcome_of(CheckCommand({path})); }},
      {"export",
       [&] {
         return outcome_of(ExportCommand({path, {false, 1}, ""}));
       }},
      {"chart",
       [&] {
         return outcome_of(ChartCommand({path, 1, ""}));
       }},
      {"midi",
       [&] {
         return outcome_of(MidiCommand({path, 1, dir.file("1.mid"), 1, {}}));
       }},
      {"render",
       [&] {
         return outcome_of(
             RenderCommand({path, 1, dir.file("1.wav"), 1, false, test::test_sound_font, {}}));
       }},
      {"diff",
       [&] {
         // Both sides are the held file, so the command opens the same path twice and must still
         // succeed.
         return outcome_of(DiffCommand({path, path}));
       }},
  };
  for (const auto& read : reads) {
    SCOPED_TRACE(read.what);
    const Outcome outcome = read.run();
    EXPECT_EQ(outcome.code, exit_done) << outcome.err;
    // An empty error stream shows that the commands do not even warn about the file being held.
    EXPECT_EQ(outcome.err, "");
  }

  test::write_file(dir.file("other.pts"), bytes);
  // The source is a second, free copy, so the refusal can only be about the held target.
  const Outcome over = outcome_of(TransposeCommand({dir.file("other.pts"), {false, 1}, 2, path}));
  EXPECT_EQ(over.code, exit_failed);
  EXPECT_EQ(over.err, std::string(error_prefix) + "Cannot save file \"" + path + "\". " +
                          in_use_reason + "\n");
  EXPECT_EQ(test::read_file(path), bytes);
}

}  // namespace
}  // namespace varnelo::cli
