// Writes the fuzzers' starting inputs, made by our own file builder and
// encoder: sound song files of every shape the editor meets, a few damaged
// ones, and song forms for the JSON import. The fuzzers mutate these, which
// reaches the deep parts of the format far sooner than random bytes would.
//
// Usage: make_seed_corpus OUT_DIR
// (writes OUT_DIR/song_file, OUT_DIR/song_json, OUT_DIR/save, OUT_DIR/session,
// OUT_DIR/clipboard, OUT_DIR/typed_chord, and with the window's libraries
// OUT_DIR/journal)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "clipboard_fuzz_input.h"
#include "model/chord.h"
#include "model/clipboard_cells.h"
#include "model/song_model.h"
#include "save_fuzz_input.h"
#include "session_fuzz_input.h"
#include "song_file_builder.h"
#include "songfile/encoder.h"
#ifdef VARNELO_JOURNAL_SEEDS
#include "recovery/journal_form.h"
#include "songfile/song_file.h"
#endif

namespace {

namespace fs = std::filesystem;
using namespace varnelo;
using test::PlannedPatternBlock;
using test::PlannedSongRecord;
using test::SongFileBuilder;

void write_bytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

PlannedSongRecord encoded_song(const std::string& name, const SongTable& table, std::uint8_t bpm) {
  PlannedSongRecord song;
  song.name = name;
  song.bpm = bpm;
  song.data = encode_song_data(table);
  return song;
}

PlannedSongRecord raw_song(const std::string& name, Bytes data) {
  PlannedSongRecord song;
  song.name = name;
  song.data = std::move(data);
  return song;
}

// The encoder's worked example: JIG, with a chord left at position 5 and an
// END row after the one that ends the song.
SongTable jig_table() {
  SongTable table;
  SongRow& one = table.row(1);
  one.pattern = 3;
  one.chord1 = 0x19;
  one.chord3 = 0x09;
  SongRow& two = table.row(2);
  two.pattern = 3;
  two.chord5 = 0x10;
  SongRow& three = table.row(3);
  three.pattern = 7;
  three.chord4 = 0x29;
  three.command = end_flag;
  SongRow& four = table.row(4);
  four.pattern = 2;
  four.chord1 = 0x00;
  four.command = end_flag;
  return table;
}

// Every kind of row the window makes: no chord, a chord on every beat, beats
// 2 and 4 only, one chord on beat 3 or 4 alone, and an END row with chords.
SongTable every_row_kind_table(int rows) {
  SongTable table;
  for (int k = 1; k <= rows; ++k) {
    SongRow& row = table.row(k);
    row.pattern = k % 12;
    switch (k % 5) {
      case 0:
        break;
      case 1:
        row.chord1 = 0x00;
        row.chord2 = 0x17;
        row.chord3 = 0x29;
        row.chord4 = 0xEB;
        break;
      case 2:
        row.chord2 = 0x19;
        row.chord4 = 0x07;
        break;
      case 3:
        row.chord3 = 0x45;
        break;
      default:
        row.chord4 = 0x1B;
        break;
    }
  }
  table.row(rows).chord1 = 0x02;
  table.row(rows).chord4 = 0x05;
  table.row(rows).command = end_flag;
  return table;
}

SongFileBuilder with_patterns(int count, std::int32_t data_length) {
  SongFileBuilder builder;
  for (int i = 0; i < count; ++i) {
    builder.pattern(PlannedPatternBlock{"PAT" + std::to_string(i), data_length + i, std::nullopt});
  }
  return builder;
}

std::vector<std::pair<std::string, Bytes>> song_files() {
  std::vector<std::pair<std::string, Bytes>> files;

  SongFileBuilder empty;
  files.emplace_back("all_songs_empty.pts", empty.build());

  SongFileBuilder examples = with_patterns(8, 4);
  examples.first_group(2).second_group(1);
  examples.song(1, test::intro_song());
  examples.song(2, encoded_song("JIG", jig_table(), 96));
  files.emplace_back("worked_examples.pts", examples.build());

  SongFileBuilder kinds = with_patterns(12, 16);
  kinds.first_group(3).second_group(0);
  kinds.song(1, encoded_song("KINDS", every_row_kind_table(12), 140));
  kinds.song(3, encoded_song("ONE", every_row_kind_table(1), 60));
  kinds.song(50, encoded_song("LONG", every_row_kind_table(255), 200));
  // Rows as only a foreign or damaged file holds them: chords at positions
  // 5, 6 and past 7, two chords on one position, chord bytes in the step
  // range, closing bytes without END, a terminator that is not 0xFF.
  kinds.song(
      4, raw_song("ODD", {0x00, 0x01, 0x23, 0x10, 0x21, 0x11, 0x21, 0x12, 0x27, 0x13, 0x00, 0x02,
                          0x20, 0x21, 0x20, 0x27, 0x1F, 0xFF, 0x28, 0x80, 0x04, 0xE0, 0x00}));
  PlannedSongRecord wrong_size = raw_song("SIZE", test::intro_song_data());
  wrong_size.size = -5;
  kinds.song(5, wrong_size);
  PlannedSongRecord full_name = test::intro_song();
  full_name.name = "SIXCHR";
  kinds.song(6, full_name);
  kinds.song(7, raw_song("", {0x00, 0xFF, 0xE4, 0xFF}));
  kinds.after_songs({0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x20});
  files.emplace_back("every_row_kind.pts", kinds.build());

  SongFileBuilder negative = with_patterns(0, 0);
  negative.pattern_count(-3);
  negative.song(99, test::intro_song());
  files.emplace_back("negative_pattern_count.pts", negative.build());

  // 300 rows before the END row: more than the song table holds.
  Bytes endless{0x00};
  for (int k = 0; k < 300; ++k) {
    endless.insert(endless.end(), {0x01, 0x20, 0x07, 0x04});
  }
  endless.insert(endless.end(), {0x01, 0xE4, 0xFF});
  SongFileBuilder overlong = with_patterns(2, 0);
  overlong.song(2, raw_song("OVER", endless));
  files.emplace_back("rows_past_the_table.pts", overlong.build());

  Bytes cut = examples.build();
  cut.resize(examples.record_offset(2) + 270);
  files.emplace_back("cut_inside_a_song.pts", cut);
  return files;
}

std::vector<std::pair<std::string, std::string>> song_forms() {
  std::vector<std::pair<std::string, std::string>> forms{
      {"intro.json",
       R"({"name": "INTRO ", "bpm": 120, "repeat": true, "kitsel": 0, "bassel": 2, "rows": [
  {"pattern": 3, "beats": ["C MAJ", null, "G MAJ", null]},
  {"pattern": 5, "beats": [null, "A MIN", null, null]}]})"},
      {"jig.json",
       R"({"name": "JIG", "bpm": 96, "repeat": false, "kitsel": 7, "bassel": 255, "rows": [
  {"pattern": "PAT3", "beats": ["A MIN", null, "A MAJ", null]},
  {"pattern": "PAT3", "beats": [null, null, null, null]},
  {"pattern": 7, "beats": [null, null, null, "A 7TH"]}]})"},
      {"codes.json",
       R"({"name": "Ä\u00ff", "bpm": 0, "repeat": false, "kitsel": 0, "bassel": 0, "rows": [
  {"pattern": null, "beats": [12, 254, "F# 7TH", "B NON"]}]})"},
      {"damaged.json",
       R"({"name": "TOOLONGNAME", "bpm": 300, "repeat": 1, "kitsel": -1, "rows": [
  {"pattern": "NOPE", "beats": ["H MIN"]}, {}]})"},
  };
  // The same forms as files of a folder: a name, a NUL, the form.
  const std::vector<std::string> names{"05.json", "99.json", "5.json", "00.json", "notes.txt"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& [name, text] = forms[i % forms.size()];
    forms.emplace_back("in_folder_" + std::to_string(i) + "_" + name,
                       names[i] + std::string(1, '\0') + text);
  }
  return forms;
}

// What the save fuzzer does with each song file: save a song as read, save
// an edited reset song over the last record, and try to save a song whose END
// row was taken away with a tempo that is no number.
std::vector<std::pair<std::string, SaveFuzzControl>> save_controls() {
  SaveFuzzControl unchanged;
  unchanged.song = 1;
  unchanged.from_file = true;
  unchanged.name = "JIG";
  unchanged.tempo = 96;
  unchanged.kitsel = 7;
  unchanged.bassel = -1;

  SaveFuzzControl edited;
  edited.song = 98;
  edited.repeat = true;
  edited.name = "LASTONE";
  edited.tempo = 255;  // the highest tempo a save writes
  edited.kitsel = 2;
  edited.bassel = 200;
  edited.edits[0] = RowEdit{0, 0, 3};     // row 1: pattern 3
  edited.edits[1] = RowEdit{0, 1, 0x19};  // row 1: A MIN on beat 1
  edited.edits[2] = RowEdit{0, 4, 0x29};  // row 1: a chord on beat 4
  edited.edits[3] = RowEdit{1, 6, 0x10};  // row 2: a chord at position 6
  edited.edits[4] = RowEdit{2, 7, 0xE0};  // row 3: END
  edited.edits[5] = RowEdit{3, 7, 0xE5};  // row 4: END after the first one
  edited.edit_count = 6;

  SaveFuzzControl no_end;
  no_end.song = 0;
  no_end.from_file = true;
  no_end.tempo_not_a_number = true;
  no_end.name = "INTRO";
  no_end.tempo = 120;
  no_end.edits[0] = RowEdit{1, 7, 0x00};  // row 2 loses its END
  no_end.edit_count = 1;

  return {{"unchanged", unchanged}, {"edited", edited}, {"no_end", no_end}};
}

// What the session fuzzer does with each song file: edit two songs and save
// them in one file; change a song, take the change back and save; take a
// song's END row away and try to save (refused), then redo and save again.
std::vector<std::pair<std::string, std::vector<SessionOperation>>> session_scripts() {
  const SessionOperation save{9, 0, 0, 0};
  return {
      {"two_songs",
       {{0, 1, 0, 0}, {2, 0, 1, 0x19}, {1, 1, 3, 0}, {0, 0, 0, 0}, {6, 0, 96, 0}, save}},
      {"taken_back", {{0, 0, 0, 0}, {3, 0, 1, 0}, {4, 0, 0, 0}, {7, 0, 1, 0}, save, {5, 0, 0, 0}}},
      {"no_end",
       {{0, 0, 0, 0}, {3, 1, 0, 0}, save, {4, 0, 0, 0}, {8, 2, 0, 0}, {5, 0, 0, 0}, save}},
  };
}

}  // namespace

// Blocks of cells as a copy takes them: whole rows, a few beats, one cell,
// and the tallest a song has.
std::vector<CellRectangle> copied_blocks() {
  std::vector<CellRectangle> blocks;
  CellRectangle rows(pattern_column, 3, song_column_count);
  rows.at(0, 0) = CellValue::pattern(0);
  rows.at(0, 1) = CellValue::chord(0x19);
  rows.at(0, 3) = CellValue::chord(0x00);
  rows.at(1, 0) = CellValue::pattern(6);
  rows.at(1, 2) = CellValue::chord(0xF8);
  rows.at(2, 0) = CellValue::pattern(8);
  rows.at(2, 4) = CellValue::chord(0x2A);
  rows.at(2, 5) = CellValue::end();
  blocks.push_back(rows);
  CellRectangle beats(3, 2, 2);
  beats.at(0, 0) = CellValue::chord(0x31);
  beats.at(1, 1) = CellValue::chord(0x07);
  blocks.push_back(beats);
  CellRectangle one(command_column, 1, 1);
  one.at(0, 0) = CellValue::end();
  blocks.push_back(one);
  CellRectangle tallest(2, SongTable::row_count, 1);
  for (int row = 0; row < SongTable::row_count; row += 7) {
    tallest.at(row, 0) = CellValue::chord(static_cast<ChordCode>(row % 192));
  }
  blocks.push_back(tallest);
  return blocks;
}

// The clipboard fuzzer's inputs: a choice byte, then the text.
std::vector<std::pair<std::string, std::string>> clipboard_texts() {
  const PatternCatalogue& catalogue = fuzz::clipboard_catalogue();
  std::vector<std::pair<std::string, std::string>> texts;
  int number = 0;
  for (const CellRectangle& block : copied_blocks()) {
    const std::string id = std::to_string(++number);
    const char plain_at = static_cast<char>((block.first_column() - pattern_column) << 1);
    texts.emplace_back("plain_" + id, plain_at + cells_to_plain_text(block, catalogue));
    const std::string form = cells_to_form(block, catalogue, fuzz::this_file);
    texts.emplace_back("form_own_" + id, "\x11" + form);
    texts.emplace_back("form_other_" + id, "\x01" + form);
  }
  texts.emplace_back("plain_lead_sheet",
                     std::string(1, '\0') +
                         "ROCK1\t Bb7 \t\tAMIN\r\n\n\xC3\x89T\xC3\x89\tC\tc#m7\t"
                         "G# NON\t \t END\n");
  return texts;
}

// Chords as people type them, and as the grid and the menu name them.
std::vector<std::string> typed_chords() {
  std::vector<std::string> chords{"Bb",        "F#m7",  "Ebmaj7", "C\xC3\xB8", "C\xCE\x94",
                                  "D\xC2\xB0", "Gsus4", "A MIN",  "AMIN",      "c maj",
                                  "CM7",       "Cm7",   "E#",     "Cb9",       "F#  7TH"};
  for (int code = 0; code < 192; code += 13) {
    chords.push_back(chord_text(static_cast<ChordCode>(code)));
  }
  return chords;
}

#ifdef VARNELO_JOURNAL_SEEDS
// Journals as the window writes them: of no song, and of the first songs of
// a file, one of them changed.
std::vector<QByteArray> journal_texts() {
  const SongFile file = SongFile::from_bytes(test::intro_file_builder().build());
  ui::JournalContent content;
  content.source = ui::stamp_of(QStringLiteral("/music/songs.pts"), file.bytes(),
                                QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC));
  content.last_change = QDateTime::fromMSecsSinceEpoch(1700000001234, Qt::UTC);
  std::vector<QByteArray> texts{ui::journal_text(content)};
  for (int song = 0; song < 3; ++song) {
    LoadedSong loaded = file.load_song(song);
    set_row_pattern(loaded.table, 2, 4);
    loaded.settings.name = "NAME\xE9";
    content.songs.push_back(SongEdit{song, loaded.table, loaded.settings});
  }
  texts.push_back(ui::journal_text(content));
  return texts;
}
#endif

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_seed_corpus OUT_DIR\n";
    return 2;
  }
  try {
    const fs::path out = argv[1];
    fs::create_directories(out / "song_file");
    fs::create_directories(out / "song_json");
    fs::create_directories(out / "save");
    fs::create_directories(out / "session");
    const auto controls = save_controls();
    const auto scripts = session_scripts();
    for (const auto& [name, bytes] : song_files()) {
      write_bytes(out / "song_file" / name, bytes);
      for (const auto& [what, control] : controls) {
        Bytes input = control.bytes();
        input.insert(input.end(), bytes.begin(), bytes.end());
        write_bytes(out / "save" / (what + "_" + name), input);
      }
      for (const auto& [what, script] : scripts) {
        write_bytes(out / "session" / (what + "_" + name), SessionFuzzInput{script, bytes}.bytes());
      }
    }
    for (const auto& [name, text] : song_forms()) {
      write_text(out / "song_json" / name, text);
    }
    fs::create_directories(out / "clipboard");
    for (const auto& [name, text] : clipboard_texts()) {
      write_bytes(out / "clipboard" / name, Bytes(text.begin(), text.end()));
    }
    fs::create_directories(out / "typed_chord");
    int chord_number = 0;
    for (const std::string& chord : typed_chords()) {
      write_bytes(out / "typed_chord" / std::to_string(++chord_number),
                  Bytes(chord.begin(), chord.end()));
    }
#ifdef VARNELO_JOURNAL_SEEDS
    fs::create_directories(out / "journal");
    int journal_number = 0;
    for (const QByteArray& text : journal_texts()) {
      write_bytes(out / "journal" / std::to_string(++journal_number),
                  Bytes(text.begin(), text.end()));
    }
#endif
  } catch (const std::exception& error) {
    std::cerr << "make_seed_corpus: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
