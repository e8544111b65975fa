/*
 * Turns an opened song file into listings, as aligned tables or JSON, and into the lines that
 * describe its damage or sum it up. The print functions write to the stream they are given, while
 * the damage and summary functions return text for the caller to place. Walks over the songs go in
 * number order and stop at the first one that is not readable. Song and pattern names are
 * converted from Latin-1 to UTF-8 on the way out, in both forms, and a new field that holds a name
 * needs the same step.
 */
#include "cli/reports.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "cli/text_table.h"
#include "model/chord.h"
#include "model/grid_texts.h"
#include "model/latin1.h"
#include "model/pattern_styles.h"
#include "model/song_number.h"
#include "songfile/song_json.h"

namespace varnelo::cli {

namespace {

using Align = TextTable::Align;

std::string on_off(bool on) {
  return on ? "on" : "off";
}

// A row of the song table as the grid shows it, behind its row number.
std::vector<std::string> grid_cells(const PatternCatalogue& patterns, int number,
                                    const SongRow& row) {
  // The row number has to come first, to stand under the "Row" column that print_song puts before
  // the grid columns.
  std::vector<std::string> cells{std::to_string(number)};
  append_grid_cells(cells, song_row_texts(row, patterns));
  return cells;
}

void print_json(const Json& value, std::ostream& out) {
  out << value.dump(2) << '\n';
}

}  // namespace

// The number is always there and the caption only when there is one: a value 3 captioned "Rock"
// gives "3 (Rock)", and without a caption just "3".
std::string select_byte_text(SelectKind kind, std::uint8_t value) {
  std::string text = std::to_string(value);
  if (const std::optional<std::string> caption = select_caption(kind, value)) {
    text += " (" + *caption + ")";
  }
  return text;
}

void append_grid_columns(std::vector<TextTable::Column>& columns) {
  // Both ends are included. The headers must match in number and order the cells that
  // append_grid_cells adds, or the table's columns shift.
  for (int column = pattern_column; column <= command_column; ++column) {
    columns.push_back({grid_header_texts()[static_cast<std::size_t>(column)]});
  }
}

// Adds to the end of the line and leaves what is there alone, so a caller puts its own leading
// cells in first.
void append_grid_cells(std::vector<std::string>& line, const SongRowTexts& texts) {
  for (const std::string& text : texts) {
    line.push_back(latin1_to_utf8(text));
  }
}

Json decoded_row_json(const SongRow& row) {
  Json chords = Json::array();
  // Chord positions count from 1, so the last one is chord_slots_per_row itself. Every position is
  // written, which gives the array the same length for each row.
  for (int position = 1; position <= chord_slots_per_row; ++position) {
    chords.push_back(row.chord(position));
  }
  return Json{{"pattern", row.pattern},
              {"chords", std::move(chords)},
              {"command", row.command},
              {"end", row.has_end()}};
}

// Every value is already text, ready for a table. The name is put in quotes so that blanks at
// either end can be seen.
SongSettingTexts song_setting_texts(const SongFile& file, const LoadedSong& song) {
  // Size, rows and the other settings come from the decoded song, while the offset is asked of the
  // file, so `song` must have been loaded from `file`.
  const DecodedSong& decoded = song.decoded;
  return {{"Name", "\"" + latin1_to_utf8(song.name) + "\""},
          {"Offset", std::to_string(file.record_bounds(song.song).start)},
          {"Size", std::to_string(decoded.size)},
          {"Rows", std::to_string(decoded.row_count)},
          {"Tempo", std::to_string(decoded.bpm)},
          {"Repeat", on_off(decoded.repeat_on())},
          {"Kit select", select_byte_text(SelectKind::kit, decoded.kitsel)},
          {"Bass select", select_byte_text(SelectKind::bass, decoded.bassel)}};
}

// Holds neither the song's number nor its offset or rows; print_song puts the number and the rows
// around it. The select values stay bare numbers here, without the captions of song_setting_texts.
Json song_settings_json(const LoadedSong& song) {
  const DecodedSong& decoded = song.decoded;
  return Json{
      {"name", latin1_to_utf8(song.name)}, {"size", decoded.size},     {"bpm", decoded.bpm},
      {"repeat", decoded.repeat_on()},     {"kitsel", decoded.kitsel}, {"bassel", decoded.bassel}};
}

void print_songs(const SongFile& file, OutputForm form, std::ostream& out) {
  // Both a table and a JSON array exist whatever the form, but only the chosen one is filled and
  // printed.
  TextTable table({{"Song", Align::right},
                   {"Name"},
                   {"Offset", Align::right},
                   {"Size", Align::right},
                   {"Rows", Align::right},
                   {"BPM", Align::right},
                   {"Repeat"},
                   {"Kit", Align::right},
                   {"Bass", Align::right}});
  Json songs = Json::array();
  for (const SongNumber number : SongNumber::every_song()) {
    if (!file.is_readable(number)) {
      // Ends the listing instead of skipping a song: if song 12 is the first unreadable one, songs
      // 1 to 11 are listed.
      break;
    }
    const LoadedSong song = file.load_song(number);
    const DecodedSong& decoded = song.decoded;
    const bool repeat = decoded.repeat_on();
    // The two branches carry the same nine values, so a column added to one normally belongs in
    // the other too. Numbers and the repeat flag keep their JSON types, while the table needs
    // text.
    if (form == OutputForm::json) {
      songs.push_back(Json{{"number", number.number()},
                           {"name", latin1_to_utf8(song.name)},
                           {"offset", file.record_bounds(number).start},
                           {"size", decoded.size},
                           {"rows", decoded.row_count},
                           {"bpm", decoded.bpm},
                           {"repeat", repeat},
                           {"kitsel", decoded.kitsel},
                           {"bassel", decoded.bassel}});
    } else {
      table.add_row({std::to_string(number.number()), latin1_to_utf8(song.name),
                     std::to_string(file.record_bounds(number).start), std::to_string(decoded.size),
                     std::to_string(decoded.row_count), std::to_string(decoded.bpm), on_off(repeat),
                     std::to_string(decoded.kitsel), std::to_string(decoded.bassel)});
    }
  }
  // With no readable song this still prints an empty array, so a script gets valid JSON.
  if (form == OutputForm::json) {
    print_json(songs, out);
  } else {
    table.print(out);
  }
}

void print_patterns(const SongFile& file, OutputForm form, std::ostream& out) {
  TextTable table(
      {{"Pattern", Align::right}, {"Name"}, {"Offset", Align::right}, {"Length", Align::right}});
  Json patterns = Json::array();
  const auto& blocks = file.scan().patterns;
  // Patterns are numbered from 0 by their place in the scan, unlike songs and rows, which count
  // from 1.
  for (std::size_t number = 0; number < blocks.size(); ++number) {
    const PatternBlock& block = blocks[number];
    if (form == OutputForm::json) {
      patterns.push_back(Json{{"number", number},
                              {"name", latin1_to_utf8(block.name)},
                              {"offset", block.offset},
                              {"length", block.data_length}});
    } else {
      table.add_row({std::to_string(number), latin1_to_utf8(block.name),
                     std::to_string(block.offset), std::to_string(block.data_length)});
    }
  }
  if (form == OutputForm::json) {
    print_json(patterns, out);
  } else {
    table.print(out);
  }
}

// `file` may be null: the styles are then listed alone. With a file, each of its patterns is
// listed as well, with the style it has by default.
void print_styles(const SongFile* file, OutputForm form, std::ostream& out) {
  TextTable styles({{"Style"}, {"Plays"}});
  Json style_list = Json::array();
  // Fills both forms in one pass, and the choice between them is made after the loops.
  for (const BackingStyle& style : backing_styles) {
    styles.add_row({std::string(style.name), std::string(style.description)});
    style_list.push_back(
        Json{{"name", std::string(style.name)}, {"description", std::string(style.description)}});
  }
  TextTable patterns({{"Pattern", Align::right}, {"Name"}, {"Style"}});
  Json pattern_list = Json::array();
  if (file != nullptr) {
    for (const PatternStyle& pattern : pattern_styles(file->patterns(), {})) {
      const std::string style(backing_style(pattern.default_style).name);
      patterns.add_row({std::to_string(pattern.number), latin1_to_utf8(pattern.name), style});
      pattern_list.push_back(Json{
          {"number", pattern.number}, {"name", latin1_to_utf8(pattern.name)}, {"style", style}});
    }
  }
  if (form == OutputForm::json) {
    Json listing{{"styles", std::move(style_list)}};
    // Without a file the "patterns" key is left out altogether, so a script can tell "no file
    // given" from a file whose pattern list is empty.
    if (file != nullptr) {
      listing["patterns"] = std::move(pattern_list);
    }
    print_json(listing, out);
    return;
  }
  styles.print(out);
  if (file != nullptr) {
    // A blank line parts the two tables, which have different columns.
    out << '\n';
    patterns.print(out);
  }
}

void print_song(const SongFile& file, const LoadedSong& song, OutputForm form, std::ostream& out) {
  const DecodedSong& decoded = song.decoded;
  if (form == OutputForm::json) {
    Json rows = Json::array();
    // Rows count from 1 to row_count; the table's rows past that are not part of the decoded song.
    for (int number = 1; number <= decoded.row_count; ++number) {
      rows.push_back(decoded_row_json(song.table.row(number)));
    }
    // This local `form` hides the parameter of the same name until the block ends, so the output
    // form has to be tested before this line.
    Json form{{"number", song.song.number()}};
    form.update(song_settings_json(song));
    form["rows"] = std::move(rows);
    print_json(form, out);
    return;
  }

  const SongSettingTexts texts = song_setting_texts(file, song);
  // The name is shown in this heading, already quoted, and is therefore missing from the list of
  // settings below.
  out << "Song " << song.song.number() << ": " << texts.name.value << "\n";
  TextTable settings({{"Setting"}, {"Value"}});
  // The pointers refer into `texts`, which outlives the loop. Their order here is the order of the
  // printed lines.
  for (const SettingText* line : {&texts.offset, &texts.size, &texts.rows, &texts.tempo,
                                  &texts.repeat, &texts.kit, &texts.bass}) {
    settings.add_row({line->name, line->value});
  }
  settings.print(out);
  // Leaves before the row table is built, so no headers are printed over nothing.
  if (decoded.row_count == 0) {
    out << "\nThe song has no rows.\n";
    return;
  }
  out << '\n';
  // "Row" goes in before the grid columns, in step with grid_cells, which puts the row number
  // before the grid's cells.
  std::vector<TextTable::Column> columns{{"Row", Align::right}};
  append_grid_columns(columns);
  TextTable rows(std::move(columns));
  for (int number = 1; number <= decoded.row_count; ++number) {
    rows.add_row(grid_cells(file.patterns(), number, song.table.row(number)));
  }
  rows.print(out);
  // This note and the next follow the row table and belong to the table form only, as the JSON
  // form has returned above.
  if (decoded.rows_cut) {
    out << "The song goes on past row 255; the rest is left out.\n";
  }
  if (decoded.data_cut) {
    out << "The song data ends before the END row.\n";
  }
}

// An empty result means that no readable song was found cut short; CheckCommand takes it as
// success.
std::vector<std::string> song_damage(const SongFile& file) {
  std::vector<std::string> damage;
  for (const SongNumber number : SongNumber::every_song()) {
    if (!file.is_readable(number)) {
      break;
    }
    const LoadedSong song = file.load_song(number);
    // The common start of a song's line, such as "song 7 (record at offset 1200): ".
    const std::string where = "song " + std::to_string(number.number()) + " (record at offset " +
                              std::to_string(file.record_bounds(song.song).start) + "): ";
    // At most one line per song, and missing data goes before too many rows. In the second case, a
    // pattern byte of row 256 at offset 5000 leaves decode_end at 5001, so one is taken off to
    // name the byte itself.
    if (song.decoded.data_cut) {
      damage.push_back(where + "the song data ends before its END row (at offset " +
                       std::to_string(song.decode_end) + ")");
    } else if (song.decoded.rows_cut) {
      // The decoder stops right after reading row 256's pattern byte.
      damage.push_back(where + "more than 255 rows before the END row (row 256 at offset " +
                       std::to_string(song.decode_end - 1) + ")");
    }
  }
  return damage;
}

namespace {

// Loads every readable song just to count, so each call costs a full walk over the file's songs.
// Callers should keep the result instead of asking twice.
int songs_with_data(const SongFile& file) {
  int with_data = 0;
  for (const SongNumber number : SongNumber::every_song()) {
    if (!file.is_readable(number)) {
      break;
    }
    with_data += file.load_song(number).decoded.has_data() ? 1 : 0;
  }
  return with_data;
}

}  // namespace

// Describes a file that is readable only up to some song. With 12 readable songs of which 3 have
// no data, it reports 12 as readable and 9 with data.
std::string readable_summary(const SongFile& file) {
  return std::to_string(file.readable_songs()) + " of " + std::to_string(SongNumber::count) +
         " songs readable before the damage, " + std::to_string(songs_with_data(file)) +
         " with data; songs, show and export read them with --readable";
}

std::string file_summary(const SongFile& file) {
  const ScanResult& scan = file.scan();
  const int with_data = songs_with_data(file);
  const std::size_t end = scan.song_area_end;
  const std::size_t size = file.bytes().size;
  // The sizes are unsigned, so a plain subtraction would wrap to a huge number if the song area
  // ended past the file. Size 1000 and end 900 give 100 bytes after it; an end of 1000 or more
  // gives 0.
  const std::size_t after = size > end ? size - end : 0;
  return std::to_string(scan.patterns.size()) + " patterns, " + std::to_string(with_data) +
         " songs with data, the song area ends at offset " + std::to_string(end) + ", " +
         std::to_string(after) + " bytes after it";
}

}  // namespace varnelo::cli
