// Writes examples/demo.pts, the song file the README's quick start opens:
//   make_demo [OUTPUT]      (default: demo.pts in the current folder)
//
// The file is built from our own layout constants and encoder, so it is what
// the editor itself would write. It holds a catalogue of a dozen named
// patterns with data, a few songs that between them show every kind of row
// (no chord, a chord on every beat, chords on beats 2 and 4 only, a row
// without pattern, an END row with chords), empty songs (S = 0), a last song
// with data, and bytes after the song area that every save must keep.

#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "model/chord.h"
#include "model/song_model.h"
#include "songfile/byte_reader.h"
#include "songfile/encoder.h"
#include "songfile/layout.h"

namespace {

using varnelo::Bytes;
using varnelo::make_chord;
namespace layout = varnelo::layout;

constexpr int root_c = 0, root_d = 2, root_e = 4, root_f = 5, root_fs = 6, root_g = 7, root_a = 9,
              root_b = 11;
constexpr int type_maj = 0, type_min = 1, type_7th = 2, type_mi7 = 3, type_ma7 = 4;

void append(Bytes& out, const Bytes& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

void append_text(Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// A name field: the name, then NUL up to six bytes.
Bytes name_field(const std::string& name) {
  Bytes field(layout::name_field_length, 0);
  for (std::size_t i = 0; i < name.size() && i < field.size(); ++i) {
    field[i] = static_cast<std::uint8_t>(name[i]);
  }
  return field;
}

const std::array<const char*, 12> pattern_names{"ROCK1",  "ROCK2", "POP1",  "POP2",
                                                "BALLAD", "BLUES", "SWING", "BOSSA",
                                                "FUNK",   "WALTZ", "FILL1", "ENDING"};

Bytes pattern_block(int number) {
  Bytes block = name_field(pattern_names[static_cast<std::size_t>(number)]);
  block.resize(layout::pattern_data_length_offset, 0);
  const int length = 32 + 16 * number;
  varnelo::append_i32le(block, length);
  for (int i = 0; i < length; ++i) {
    block.push_back(static_cast<std::uint8_t>(number * 31 + i * 7));
  }
  return block;
}

Bytes name_group(const std::vector<std::string>& entries) {
  Bytes group{static_cast<std::uint8_t>(entries.size())};
  for (const std::string& entry : entries) {
    append(group, name_field(entry));
  }
  return group;
}

// One row as the grid edits it: a pattern number (255 for none) and the
// chords of beats 1 to 4 (255 for none).
struct Row {
  int pattern;
  std::array<int, 4> beats;
};

constexpr int none = 255;

int chord(int root, int type) {
  return make_chord(root, type);
}

struct Song {
  std::string name;
  int bpm;
  bool repeat;
  int kitsel;
  int bassel;
  std::vector<Row> rows;  // the last one is the END row
};

Bytes song_record(const Song& song) {
  varnelo::SongTable table;
  for (std::size_t r = 0; r < song.rows.size(); ++r) {
    const int number = static_cast<int>(r) + 1;
    varnelo::set_row_pattern(table, number, song.rows[r].pattern);
    for (int beat = 1; beat <= 4; ++beat) {
      varnelo::set_beat_chord(table, number, beat,
                              song.rows[r].beats[static_cast<std::size_t>(beat - 1)]);
    }
  }
  varnelo::set_row_end(table, static_cast<int>(song.rows.size()), true);
  varnelo::SongSettings settings;
  settings.name = song.name;
  settings.bpm = std::to_string(song.bpm);
  settings.repeat = song.repeat;
  settings.kitsel = song.kitsel;
  settings.bassel = song.bassel;
  return varnelo::encode_song_record(table, settings);
}

// A record with no song data (S = 0), as a fresh song slot holds it.
Bytes empty_record() {
  Bytes record = varnelo::encode_name_area("EMPTY");
  varnelo::append_i32le(record, 0);
  append(record, Bytes{120, 0, 0, 0});
  return record;
}

std::vector<Song> demo_songs() {
  const int c = chord(root_c, type_maj), g = chord(root_g, type_maj), am = chord(root_a, type_min),
            f = chord(root_f, type_maj), e = chord(root_e, type_maj), a = chord(root_a, type_maj),
            b = chord(root_b, type_maj), a7 = chord(root_a, type_7th), d7 = chord(root_d, type_7th),
            e7 = chord(root_e, type_7th), dm7 = chord(root_d, type_mi7),
            g7 = chord(root_g, type_7th), cma7 = chord(root_c, type_ma7);
  return {
      // The song of the file format's worked example.
      {"INTRO", 120, true, 0, 2, {{3, {c, none, g, none}}, {5, {none, am, none, none}}}},
      // Every kind of row: a count-in without chords, a chord on every beat,
      // chords on beats 2 and 4 only, a row without pattern, an END row with chords.
      {"ROCK",
       128,
       false,
       1,
       1,
       {{0, {none, none, none, none}},
        {0, {e, a, b, e}},
        {1, {none, a, none, b}},
        {none, {e, none, none, none}},
        {11, {e, none, a, e}}}},
      {"BALLAD",
       72,
       true,
       3,
       4,
       {{4, {c, none, am, none}},
        {4, {f, none, g, none}},
        {4, {c, none, am, none}},
        {4, {f, none, g, none}},
        {4, {am, none, f, none}},
        {4, {c, none, g, none}},
        {10, {f, g, none, none}},
        {11, {c, none, none, none}}}},
      // Twelve bars in A, one chord a bar.
      {"BLUES",
       96,
       false,
       5,
       0,
       {{5, {a7, none, none, none}},
        {5, {a7, none, none, none}},
        {5, {a7, none, none, none}},
        {5, {a7, none, none, none}},
        {5, {d7, none, none, none}},
        {5, {d7, none, none, none}},
        {5, {a7, none, none, none}},
        {5, {a7, none, none, none}},
        {5, {e7, none, none, none}},
        {5, {d7, none, none, none}},
        {5, {a7, none, none, none}},
        {11, {e7, none, none, none}}}},
      {"BOSSA",
       140,
       true,
       7,
       6,
       {{7, {dm7, none, g7, none}},
        {7, {cma7, none, none, none}},
        {7, {dm7, none, g7, none}},
        {11, {cma7, none, none, none}}}},
  };
}

Song last_song() {
  const int d = chord(root_d, type_maj), fsm = chord(root_fs, type_min),
            a7 = chord(root_a, type_7th);
  return {"FINALE",
          110,
          false,
          2,
          3,
          {{9, {d, none, none, none}}, {9, {fsm, none, none, none}}, {11, {d, none, none, a7}}}};
}

Bytes demo_file() {
  Bytes file;
  append_text(file, "Varnelo demo song file, made by examples/make_demo.cpp");
  file.resize(layout::header_length, 0);

  varnelo::append_i32le(file, static_cast<std::int32_t>(pattern_names.size()));
  for (int number = 0; number < static_cast<int>(pattern_names.size()); ++number) {
    append(file, pattern_block(number));
  }
  file.resize(file.size() + layout::reserved_block_length, 0);
  append(file, name_group({"GROUPA", "GROUPB"}));
  append(file, name_group({"GROUPC"}));

  const std::vector<Song> songs = demo_songs();
  for (int number = 1; number <= layout::song_count; ++number) {
    if (number <= static_cast<int>(songs.size())) {
      append(file, song_record(songs[static_cast<std::size_t>(number - 1)]));
    } else if (number == layout::song_count) {
      append(file, song_record(last_song()));
    } else {
      append(file, empty_record());
    }
  }

  append_text(file, "Bytes after the song area: every save keeps them.\n");
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: make_demo [OUTPUT]\n";
    return 2;
  }
  const std::string path = argc == 2 ? argv[1] : "demo.pts";
  const Bytes bytes = demo_file();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "make_demo: cannot write " << path << '\n';
    return 1;
  }
  std::cout << "Wrote " << bytes.size() << " bytes to " << path << '\n';
  return 0;
}
