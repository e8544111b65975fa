// The band in midi and render: on by default with the song's kit and bass,
// --chords-only for the file the chords alone make, --style for a pattern's
// style, and the styles command that lists them.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "command_outcome.h"
#include "file_helpers.h"
#include "midi_reading.h"
#include "model/song_midi.h"
#include "same_bytes.h"
#include "sample_file.h"
#include "songfile/song_file.h"
#include "songfile/song_json.h"
#include "sound_checks.h"

namespace varnelo::cli {
namespace {

using test::ReadTrack;

// Song 1 of the sample file, INTRO: row 1 BALLAD, row 2 ENDING; kit select
// 0 (Kitsel 1), bass select 2 (Bassel 3).
constexpr int intro = 1;

class BandCommandsTest : public ::testing::Test {
 protected:
  BandCommandsTest() : path_(dir_.file("sample.pts")), midi_(dir_.file("song.mid")) {
    test::write_file(path_, test::sample_file().build());
  }

  test::Outcome midi(BandOptions band, int times = 1) {
    return test::outcome_of(MidiCommand({path_, intro, midi_, times, std::move(band)}));
  }

  std::vector<ReadTrack> written_tracks() const {
    return test::read_midi_tracks(test::read_file(midi_));
  }

  // The ticks of the kick drum's hits in the Drums track.
  std::set<std::uint32_t> kicks() const {
    std::set<std::uint32_t> ticks;
    for (const test::ReadNote& note :
         test::track_notes(test::track_named(written_tracks(), "Drums"))) {
      if (note.note == drum::kick) {
        ticks.insert(note.start);
      }
    }
    return ticks;
  }

  test::TempDir dir_;
  std::string path_;
  std::string midi_;
};

TEST_F(BandCommandsTest, MidiPlaysTheBandInTheSongsKitAndBass) {
  const test::Outcome done = midi({});
  ASSERT_EQ(done.code, exit_done) << done.err;
  const std::vector<ReadTrack> tracks = written_tracks();
  std::vector<std::string> names;
  names.reserve(tracks.size());
  for (const ReadTrack& track : tracks) {
    names.push_back(track.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"INTRO ", "Chords", "Bass", "Drums"}));
  // Kitsel 1 is the Standard kit (program 0), Bassel 3 the Pick Bass (34).
  EXPECT_EQ(test::track_programs(test::track_named(tracks, "Drums")), std::vector<int>{0});
  EXPECT_EQ(test::track_programs(test::track_named(tracks, "Bass")), std::vector<int>{34});
  // Both rows have a pattern, so the band plays in both.
  for (const char* part : {"Bass", "Drums"}) {
    std::set<std::uint32_t> rows;
    for (const test::ReadNote& note : test::track_notes(test::track_named(tracks, part))) {
      rows.insert(note.start / midi_ticks_per_row + 1);
    }
    EXPECT_EQ(rows, (std::set<std::uint32_t>{1, 2})) << part;
  }
}

// --chords-only writes what the tool wrote before it had a band: the file of
// the chords alone, which names no kit or bass.
TEST_F(BandCommandsTest, ChordsOnlyIsTheChordFileByteForByte) {
  // The song as the tool read it before, the file let go again: a held
  // file is held against the command's opening.
  std::optional<LoadedSong> loaded;
  PatternCatalogue patterns;
  {
    const SongFile opened = SongFile::open(path_);
    loaded = opened.load_song(SongNumber::from_number(intro));
    patterns = opened.patterns();
  }
  for (const int times : {1, 3}) {
    SCOPED_TRACE(times);
    const MidiBytes chords =
        song_midi_file({intro, loaded->name, loaded->decoded.bpm}, loaded->table, patterns, times);
    BandOptions chords_only;
    chords_only.chords_only = true;
    const test::Outcome done = midi(chords_only, times);
    ASSERT_EQ(done.code, exit_done) << done.err;
    EXPECT_TRUE(test::same_bytes(chords, test::read_file(midi_)));

    ASSERT_EQ(midi({}, times).code, exit_done);
    EXPECT_FALSE(test::read_file(midi_) == chords);
  }
}

TEST_F(BandCommandsTest, StyleChoosesWhatAPatternPlays) {
  ASSERT_EQ(midi({}).code, exit_done);
  const std::set<std::uint32_t> ballad = kicks();
  // Disco's four on the floor in the BALLAD row; the ENDING row's one hit
  // stays. A style is named in any case, the last choice of a name counts.
  const std::uint32_t row_2 = midi_ticks_per_row;
  const std::set<std::uint32_t> disco{0, 480, 960, 1440, row_2};
  const test::Outcome done = midi({false, {"BALLAD=rock", "BALLAD=Disco"}});
  ASSERT_EQ(done.code, exit_done) << done.err;
  EXPECT_EQ(kicks(), disco);
  EXPECT_NE(ballad, disco);
  EXPECT_EQ(ballad.count(row_2), 1U);
}

TEST_F(BandCommandsTest, AStyleForNoPatternOrNoStyleIsRefusedByName) {
  struct Case {
    std::string style;
    std::string error;
  };
  const std::vector<Case> cases{
      {"BALLAD2=rock", "--style: no pattern of " + path_ + " is named \"BALLAD2\""},
      // Names match as typed ones: blanks count, case only where no name is the same.
      {"BALLAD =rock", "--style: no pattern of " + path_ + " is named \"BALLAD \""},
      {"BALLAD=polka",
       "--style: no style is named \"polka\"; the styles are 8-beat, 8-beat-light, 16-beat, "
       "rock, ballad, shuffle, swing, bossa-nova, samba, disco, reggae, fill, ending"},
      {"BALLAD", "--style: \"BALLAD\" is not a pattern's name and a style, as NAME=STYLE"},
      {"=rock", "--style: \"=rock\" is not a pattern's name and a style, as NAME=STYLE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    const test::Outcome midi_refused = midi({false, {"POP=rock", c.style}});
    EXPECT_EQ(midi_refused.code, exit_failed);
    EXPECT_EQ(midi_refused.err, "varnelo-cli: error: " + c.error + "\n");
    EXPECT_FALSE(test::file_exists(midi_));

    const std::string wav = dir_.file("song.wav");
    const BandOptions band{false, {c.style}};
    const test::Outcome render_refused =
        test::outcome_of(RenderCommand({path_, intro, wav, 1, false, test::test_sound_font, band}));
    EXPECT_EQ(render_refused.code, exit_failed);
    EXPECT_EQ(render_refused.err, midi_refused.err);
    EXPECT_FALSE(test::file_exists(wav));
  }
}

TEST_F(BandCommandsTest, StylesListsTheStylesAndWhatEachPatternPlays) {
  const test::Outcome listed = test::outcome_of(StylesCommand({path_, OutputForm::json}));
  ASSERT_EQ(listed.code, exit_done) << listed.err;
  const Json listing = Json::parse(listed.out);
  ASSERT_EQ(listing["styles"].size(), backing_styles.size());
  for (const Json& style : listing["styles"]) {
    EXPECT_TRUE(find_style(style["name"].get<std::string>())) << style;
    EXPECT_FALSE(style["description"].get<std::string>().empty()) << style;
  }
  // The sample file's patterns, each by the words of its name.
  const std::vector<std::string> expected{"rock", "rock", "8-beat", "ballad", "fill", "ending"};
  std::vector<std::string> played;
  int number = 0;
  for (const Json& pattern : listing["patterns"]) {
    EXPECT_EQ(pattern["number"], number++);
    played.push_back(pattern["style"].get<std::string>());
  }
  EXPECT_EQ(played, expected);
  EXPECT_EQ(listing["patterns"][3]["name"], "BALLAD");

  // The table without a file: the styles alone, one a line under the header.
  const test::Outcome styles = test::outcome_of(StylesCommand({"", OutputForm::table}));
  ASSERT_EQ(styles.code, exit_done) << styles.err;
  std::istringstream lines(styles.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("Style", 0), 0U) << line;
  for (const BackingStyle& style : backing_styles) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line.rfind(std::string(style.name) + " ", 0), 0U) << line;
  }
  EXPECT_FALSE(std::getline(lines, line)) << line;
}

}  // namespace
}  // namespace varnelo::cli
