#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cli/output_form.h"
#include "cli/text_table.h"
#include "model/grid_texts.h"
#include "model/select_captions.h"
#include "songfile/song_file.h"
#include "songfile/song_json.h"

namespace varnelo::cli {

// The 99 songs: number, name, record offset, S, rows, tempo, repeat, kit and
// bass select.
void print_songs(const SongFile& file, OutputForm form, std::ostream& out);

// Every pattern block walked: number, name, block offset, data length.
void print_patterns(const SongFile& file, OutputForm form, std::ostream& out);

// The band's styles: name and what each plays. With a file (not null), then
// each pattern of its catalogue: number, name, the style it plays by default.
void print_styles(const SongFile* file, OutputForm form, std::ostream& out);

// One decoded song: its settings, then its rows as the grid shows them (the
// table) or as the decoder stored them (JSON).
void print_song(const SongFile& file, const LoadedSong& song, OutputForm form, std::ostream& out);

// A kit or bass select byte, and the window's item text when it names one
// of its items: "2 (Bassel 3)".
std::string select_byte_text(SelectKind kind, std::uint8_t value);

// One line of a song's settings report: the setting's name and its value.
struct SettingText {
  const char* name = "";
  std::string value;
};

// What show and diff --song report of a decoded song's settings, each
// report taking the lines it shows in its own order.
struct SongSettingTexts {
  SettingText name;    // quoted, so that the trailing blanks of a saved name show
  SettingText offset;  // of the record
  SettingText size;    // S
  SettingText rows;
  SettingText tempo;
  SettingText repeat;  // "on" / "off"
  SettingText kit;     // "2 (Kitsel 3)"
  SettingText bass;
};
SongSettingTexts song_setting_texts(const SongFile& file, const LoadedSong& song);

// The same settings for scripts: name, size, bpm, repeat, kitsel, bassel.
Json song_settings_json(const LoadedSong& song);

// The grid's columns from Pattern to Command, added to `columns`.
void append_grid_columns(std::vector<TextTable::Column>& columns);

// The cells of a song row as the grid shows them, in UTF-8, added to `line`.
void append_grid_cells(std::vector<std::string>& line, const SongRowTexts& texts);

// A row as the decoder stored it: pattern, the six chord slots (255 =
// none), the closing byte as read and its END flag.
Json decoded_row_json(const SongRow& row);

// What decoding every song finds wrong, one line per song; empty for a sound
// file. The scan has already vouched for the layout up to the song area's end.
std::vector<std::string> song_damage(const SongFile& file);

// One line: patterns, songs with data, where the song area ends, bytes after it.
std::string file_summary(const SongFile& file);

// One line for a file with damage in its song area: how many songs are
// readable before it, how many of them hold data, and how to read them.
std::string readable_summary(const SongFile& file);

}  // namespace varnelo::cli
