// The chart and midi commands: where their output goes, and what they refuse.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/commands.h"
#include "file_helpers.h"
#include "sample_file.h"

namespace varnelo::cli {
namespace {

// Both tests run their commands in-process against a sample song file built afresh for each test.
class ChartMidiCommandsTest : public ::testing::Test {
 protected:
  ChartMidiCommandsTest() : path_(dir_.file("sample.pts")) {
    test::write_file(path_, test::sample_file().build());
  }

  // Members are initialised in declaration order, so the folder has to come before the path made
  // in it.
  test::TempDir dir_;
  std::string path_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(ChartMidiCommandsTest, ChartGoesToStandardOutputOrToTheFileNamed) {
  // An empty third option sends the page to the output stream. The page is kept as the reference
  // for the run that names a file.
  ASSERT_EQ(ChartCommand({path_, 1, ""}).run(out_, err_), exit_done) << err_.str();
  const std::string page = out_.str();
  EXPECT_NE(page.find("<h1>Song 1: INTRO </h1>"), std::string::npos);
  // The page counts selects from 1, so the stored kitsel 0 and bassel 2 of song 1 appear as 1 and
  // 3.
  EXPECT_NE(page.find("Tempo 120 BPM &middot; Repeat on &middot; Kitsel 1 &middot; Bassel 3"),
            std::string::npos);

  const std::string html = dir_.file("intro.html");
  std::ostringstream quiet;
  ASSERT_EQ(ChartCommand({path_, 1, html}).run(quiet, err_), exit_done) << err_.str();
  EXPECT_EQ(quiet.str(), "");
  const Bytes written = test::read_file(html);
  // The file must hold the same bytes as the printed page.
  EXPECT_EQ(std::string(written.begin(), written.end()), page);
}

TEST_F(ChartMidiCommandsTest, MidiOfATempo0SongIsRefusedByNameAndWritesNothing) {
  const std::string midi = dir_.file("odd.mid");
  EXPECT_EQ(MidiCommand({path_, test::sample_odd_song, midi, 1}).run(out_, err_), exit_failed);
  // The name's single bytes (é T É) shown as UTF-8, like every name the tool prints.
  EXPECT_EQ(err_.str(),
            "varnelo-cli: error: Song 5 \"\xC3\xA9T\xC3\x89\" has tempo 0, which cannot be "
            "played: set a tempo for it first\n");
  EXPECT_FALSE(test::file_exists(midi));
}

}  // namespace
}  // namespace varnelo::cli
