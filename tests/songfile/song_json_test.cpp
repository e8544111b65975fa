#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "file_helpers.h"
#include "model/latin1.h"
#include "sample_file.h"
#include "songfile/message_sink.h"
#include "songfile/song_file.h"
#include "songfile/song_json.h"
#include "songfile/song_slots.h"

namespace varnelo {
namespace {

using test::TempDir;

class MessageList : public MessageSink {
 public:
  void show(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

class SongJsonTest : public ::testing::Test {
 protected:
  SongJsonTest() : path_(dir_.file("sample.pts")) {
    test::write_file(path_, test::sample_file().build());
  }

  LoadedSong load(int number) const { return SongFile::open(path_).load_song(number - 1); }

  Json export_song(int number) const {
    const LoadedSong song = load(number);
    return song_to_json(song.name, song.decoded, song.table);
  }

  TempDir dir_;
  std::string path_;
};

TEST_F(SongJsonTest, ExportOfTheWorkedExampleUsesChordCaptions) {
  // INTRO: C major on beats 1 and G major on beat 3 of pattern 3, A minor on
  // beat 2 of pattern 5, which is the END row.
  const Json expected = Json::parse(R"({
    "name": "INTRO ", "bpm": 120, "repeat": true, "kitsel": 0, "bassel": 2,
    "rows": [{"pattern": 3, "beats": ["C MAJ", null, "G MAJ", null]},
             {"pattern": 5, "beats": [null, "A MIN", null, null]}]})");
  EXPECT_EQ(export_song(1), expected);

  // As a file: a setting a line, a row a line.
  const std::string text = song_form_text(export_song(1));
  EXPECT_EQ(text,
            "{\n"
            "  \"name\": \"INTRO \",\n"
            "  \"bpm\": 120,\n"
            "  \"repeat\": true,\n"
            "  \"kitsel\": 0,\n"
            "  \"bassel\": 2,\n"
            "  \"rows\": [\n"
            "    {\"pattern\": 3, \"beats\": [\"C MAJ\", null, \"G MAJ\", null]},\n"
            "    {\"pattern\": 5, \"beats\": [null, \"A MIN\", null, null]}\n"
            "  ]\n"
            "}\n");
  EXPECT_EQ(Json::parse(text), expected);
}

TEST_F(SongJsonTest, ExportKeepsRawValuesAndWritesCodesWithoutRootNameAsNumbers) {
  // Chord 0x1D has root number 13, which has no name: it stays a number.
  // The chord at position 5, the closing bytes' low bits and the terminator
  // are no part of the form, as the encoder does not use them either.
  const Json expected = Json::parse(R"({
    "name": "\u00e9T\u00c9", "bpm": 0, "repeat": false, "kitsel": 200, "bassel": 255,
    "rows": [{"pattern": 200, "beats": [29, null, null, null]},
             {"pattern": null, "beats": [null, "A MM7", null, null]},
             {"pattern": 0, "beats": [null, null, null, "G 7TH"]}]})");
  EXPECT_EQ(export_song(test::sample_odd_song), expected);
}

TEST_F(SongJsonTest, ExportRefusesASongWithoutEndRow) {
  EXPECT_THROW(export_song(2), NoEndRow);  // S = 0: no rows at all
}

// A song as the window holds it gives the text export writes of the file a
// save makes of it: what the save cuts (a seventh letter of the name) and
// leaves out (rows after END) is not in it, and odd values pass as read.
TEST_F(SongJsonTest, ASongsFormTextIsTheExportOfItsSavedRecord) {
  const SongFile opened = SongFile::open(path_);
  const LoadedSong first = opened.load_song(0);
  EncodedSong intro{first.table, first.settings, true};
  intro.settings.name = "SEVENTH";
  intro.settings.bpm = " 96";
  intro.table.row(4).pattern = 2;  // after END
  const LoadedSong odd = opened.load_song(test::sample_odd_song - 1);
  for (const EncodedSong& song : {intro, EncodedSong{odd.table, odd.settings, true}}) {
    SongSlots slots;
    slots.put(1, song);
    const std::string target = dir_.file("saved.pts");
    MessageList messages;
    opened.write_song_file(slots, target, messages);
    const LoadedSong saved = SongFile::open(target).load_song(1);
    const std::optional<std::string> text = saved_song_form_text(song);
    ASSERT_TRUE(text.has_value()) << song.settings.name;
    EXPECT_EQ(*text, song_form_text(song_to_json(saved.name, saved.decoded, saved.table)));
  }
  EXPECT_NE(saved_song_form_text(intro)->find("\"SEVENT\""), std::string::npos);

  // No text for a song no save writes with rows.
  EncodedSong no_end = intro;
  set_row_end(no_end.table, first_end_row(no_end.table), false);
  EncodedSong bad_tempo = intro;
  bad_tempo.settings.bpm = "300";
  EncodedSong without_data = intro;
  without_data.has_data = false;
  for (const EncodedSong& song : {no_end, bad_tempo, without_data}) {
    EXPECT_EQ(saved_song_form_text(song), std::nullopt) << song.settings.bpm;
  }
}

TEST_F(SongJsonTest, ImportFillsTheTableAndTheSettingsAsTheWindowHoldsThem) {
  const std::vector<std::string> catalogue{"ROCK1", "ROCK2", "POP", "BALLAD"};
  const ImportedSong song = song_from_json(Json::parse(R"({
    "name": "JIG", "bpm": 96, "repeat": false, "kitsel": 7, "bassel": 255,
    "rows": [{"pattern": 3, "beats": ["A MIN", null, "A MAJ", null]},
             {"pattern": "POP", "beats": [null, null, null, null]},
             {"pattern": null, "beats": [16, "F# 7TH", 254, 0]}]})"),
                                           catalogue);
  EXPECT_EQ(song.settings.name, "JIG");
  EXPECT_EQ(song.settings.bpm, "96");
  EXPECT_FALSE(song.settings.repeat);
  EXPECT_EQ(song.settings.kitsel, 7);
  EXPECT_EQ(song.settings.bassel, 255);
  ASSERT_EQ(song.row_count, 3);

  const SongRow& first = song.table.row(1);
  EXPECT_EQ(first.pattern, 3);
  EXPECT_EQ(first.chord1, 0x19);  // A MIN: type 1, root 9
  EXPECT_EQ(first.chord2, no_chord);
  EXPECT_EQ(first.chord3, 0x09);            // A MAJ: type 0, root 9
  EXPECT_EQ(song.table.row(2).pattern, 2);  // POP is the third block
  const SongRow& last = song.table.row(3);
  EXPECT_EQ(last.pattern, no_pattern);
  EXPECT_EQ(last.chord1, 16);
  EXPECT_EQ(last.chord2, 0x26);  // F# 7TH: type 2, root 6
  EXPECT_EQ(last.chord3, 254);
  EXPECT_EQ(last.chord4, 0);
  EXPECT_EQ(first_end_row(song.table), 3);
  EXPECT_FALSE(song.table.row(4).has_end());
}

// Every chord caption the chord menu offers reads back as its own code.
TEST(SongJsonChords, EveryCaptionImportsAsItsCode) {
  for (int code = 0; code < 255; ++code) {
    const Json beat = beat_to_json(code);
    const Json form = {{"name", ""},
                       {"bpm", 0},
                       {"repeat", false},
                       {"kitsel", 0},
                       {"bassel", 0},
                       {"rows", {{{"pattern", 0}, {"beats", {beat, nullptr, nullptr, nullptr}}}}}};
    EXPECT_EQ(song_from_json(form, {}).table.row(1).chord1, code) << beat.dump();
    EXPECT_EQ(beat.is_string(), code % 16 < 12) << code;
  }
  EXPECT_TRUE(beat_to_json(no_chord).is_null());
}

// Import reads beats through the chord parser, so a lead sheet's forms are
// chords too.
TEST(SongJsonChords, ImportReadsALeadSheetsChordNames) {
  const Json form = Json::parse(R"({
    "name": "", "bpm": 0, "repeat": false, "kitsel": 0, "bassel": 0,
    "rows": [{"pattern": 0, "beats": ["Bb", "F#m7", "Eb maj7", "AMIN"]}]})");
  const ImportedSong song = song_from_json(form, {});
  const SongRow& row = song.table.row(1);
  EXPECT_EQ(row.chord1, 0x0A);  // A# major: type 0, root 10
  EXPECT_EQ(row.chord2, 0x36);  // F# MI7: type 3, root 6
  EXPECT_EQ(row.chord3, 0x43);  // D# MA7: type 4, root 3
  EXPECT_EQ(row.chord4, 0x19);  // A MIN: type 1, root 9
}

struct Fault {
  const char* pointer;  // where the valid form is changed
  const char* value;    // the JSON put there
  const char* path;     // where the fault must be named
  const char* problem;  // a part of the message
};

class SongJsonFaults : public ::testing::TestWithParam<Fault> {};

Json valid_form() {
  return Json::parse(R"({
    "name": "SONG", "bpm": 120, "repeat": true, "kitsel": 1, "bassel": 2,
    "rows": [{"pattern": 0, "beats": [null, null, null, null]},
             {"pattern": 1, "beats": ["C MAJ", null, null, null]},
             {"pattern": 2, "beats": [null, null, null, null]},
             {"pattern": "ROCK2", "beats": ["A MIN", "E 7TH", null, null]}]})");
}

TEST_P(SongJsonFaults, NameThePlaceOfTheFault) {
  const Fault& fault = GetParam();
  Json form = valid_form();
  form[Json::json_pointer(fault.pointer)] = Json::parse(fault.value);
  const std::vector<std::string> catalogue{"ROCK1", "ROCK2", "POP", "TWIN", "TWIN"};
  try {
    song_from_json(form, catalogue);
    FAIL() << "accepted " << form.dump();
  } catch (const SongFormError& error) {
    EXPECT_EQ(error.path(), fault.path);
    EXPECT_NE(error.problem().find(fault.problem), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Import, SongJsonFaults,
    ::testing::Values(
        Fault{"/rows/3/beats/1", R"("H MIN")", "rows[3].beats[1]", "unknown chord 'H MIN'"},
        Fault{"/rows/0/beats/2", R"("C    ")", "rows[0].beats[2]", "unknown chord"},
        Fault{"/rows/0/beats/0", "255", "rows[0].beats[0]", "not 0 to 254"},
        Fault{"/rows/0/beats/0", "-1", "rows[0].beats[0]", "not 0 to 254"},
        Fault{"/rows/0/beats/0", "2.5", "rows[0].beats[0]", "must be a chord"},
        Fault{"/rows/2/beats", R"([null, null, null])", "rows[2].beats", "4 beats"},
        Fault{"/rows/1/pattern", "255", "rows[1].pattern", "not 0 to 254"},
        Fault{"/rows/1/pattern", R"("JAZZ")", "rows[1].pattern",
              "no pattern of the song file is named \"JAZZ\""},
        Fault{"/rows/1/pattern", R"("TWIN")", "rows[1].pattern",
              "patterns 3 and 4 of the song file are both named \"TWIN\", so the name does not "
              "tell which; use the pattern number"},
        Fault{"/rows/1/pattern", "true", "rows[1].pattern", "must be a pattern number"},
        Fault{"/rows/2", "[]", "rows[2]", "must be a JSON object"},
        Fault{"/rows/2/end", "true", "rows[2]", "unknown field 'end'"},
        Fault{"/rows", "[]", "rows", "1 to 255 rows, not 0"},
        Fault{"/name", R"("SEVENCH")", "name", "longer than 6"},
        Fault{"/name", R"("\u0100")", "name", "not single-byte"},
        Fault{"/name", R"("A\u0000B")", "name", "U+0000"},
        Fault{"/name", "7", "name", "must be a string"},
        Fault{"/bpm", "256", "bpm", "not 0 to 255"},
        Fault{"/bpm", R"("120")", "bpm", "must be an integer"},
        Fault{"/bpm", "120.0", "bpm", "must be an integer"},
        Fault{"/kitsel", "-1", "kitsel", "not 0 to 255"},
        Fault{"/bassel", "18446744073709551615", "bassel", "not 0 to 255"},
        Fault{"/repeat", "1", "repeat", "true or false"},
        Fault{"/tempo", "120", "", "unknown field 'tempo'"}));

TEST(SongJsonForm, MissingFieldsTooManyRowsAndBadTextAreFaults) {
  Json form = valid_form();
  form.erase("bassel");
  EXPECT_THROW(
      {
        try {
          song_from_json(form, {});
        } catch (const SongFormError& error) {
          EXPECT_EQ(std::string(error.what()), "missing field 'bassel'");
          throw;
        }
      },
      SongFormError);

  form = valid_form();
  Json rows = Json::array();
  for (int r = 0; r < 256; ++r) {
    rows.push_back(form["rows"][0]);
  }
  form["rows"] = rows;
  EXPECT_THROW(song_from_json(form, {}), SongFormError);
  form["rows"].erase(form["rows"].begin());
  EXPECT_EQ(song_from_json(form, {}).row_count, 255);  // the largest song

  // Text that is no JSON, a number no double holds, and brackets nested far
  // deeper than any song form (which the parse must refuse without
  // recursing through them): only the last is JSON, so a paste shows its
  // fault.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string huge = R"({"name": "A", "bpm": 1e400})";
  const std::pair<std::string, bool> texts[] = {
      {R"({"name": "A",)", true}, {huge, true}, {deep, false}};
  for (const auto& [text, not_json] : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    try {
      song_from_json_text(text, {});
      ADD_FAILURE() << "accepted";
    } catch (const SongFormError& error) {
      EXPECT_EQ(error.path(), "");
      EXPECT_EQ(error.problem().rfind("not ", 0), 0u) << error.what();
      EXPECT_EQ(dynamic_cast<const NotJsonText*>(&error) != nullptr, not_json);
    }
  }
}

TEST(Latin1, EveryByteSurvivesUtf8AndNothingElseConverts) {
  std::string all;
  for (int code = 0; code < 256; ++code) {
    all += static_cast<char>(code);
  }
  const std::string text = latin1_to_utf8(all);
  EXPECT_EQ(latin1_to_utf8("\xE9"), "\xC3\xA9");  // é is U+00E9
  EXPECT_EQ(utf8_to_latin1(text), all);
  EXPECT_EQ(utf8_to_latin1("\xC4\x80"), std::nullopt);      // U+0100
  EXPECT_EQ(utf8_to_latin1("\xE2\x82\xAC"), std::nullopt);  // the euro sign
  EXPECT_EQ(utf8_to_latin1("\xC3"), std::nullopt);          // cut
  EXPECT_EQ(utf8_to_latin1("\xC3\x41"), std::nullopt);      // no continuation byte
}

}  // namespace
}  // namespace varnelo
