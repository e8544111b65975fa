// varnelo-cli diff: what differs between two song files, or between one
// song of each, as a table or as JSON.

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/reports.h"
#include "cli/song_diff.h"
#include "cli/text_table.h"
#include "model/grid_texts.h"
#include "model/latin1.h"
#include "model/song_number.h"
#include "songfile/song_json.h"

namespace varnelo::cli {

namespace {

using Align = TextTable::Align;

constexpr const char* mark = "*";

// The separator goes in front of a word once the text holds something, so "a" and "b" give "a, b",
// and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    text += (text.empty() ? "" : ", ") + word;
  }
  return text;
}

// A missing name becomes null, which keeps it apart from a name that is there but empty. Names are
// held as Latin-1 and JSON text is UTF-8, so a byte such as 0xE9 has to become the two bytes 0xC3
// 0xA9 first.
Json name_json(const std::optional<std::string>& name) {
  return name ? Json(latin1_to_utf8(*name)) : Json(nullptr);
}

// The JSON form has the same four keys whatever the result, with empty arrays where nothing
// differs. The table form leaves out each section that has nothing to list.
void print_file_difference(const FileDifference& difference, OutputForm form, std::ostream& out) {
  if (form == OutputForm::json) {
    Json patterns = Json::array();
    for (const PatternDifference& pattern : difference.patterns) {
      patterns.push_back(Json{{"number", pattern.number},
                              {"a", name_json(pattern.name_a)},
                              {"b", name_json(pattern.name_b)},
                              {"differ", pattern.what}});
    }
    Json songs = Json::array();
    for (const SongDifference& song : difference.songs) {
      songs.push_back(Json{{"number", song.number},
                           {"a", latin1_to_utf8(song.name_a)},
                           {"b", latin1_to_utf8(song.name_b)},
                           {"differ", song.what}});
    }
    out << Json{{"same", difference.same()},
                {"patterns", std::move(patterns)},
                {"songs", std::move(songs)},
                {"other", difference.other}}
               .dump(2)
        << '\n';
    return;
  }
  // Like diff, nothing at all for files that are the same.
  if (!difference.patterns.empty()) {
    out << "Patterns that differ:\n";
    TextTable table({{"Pattern", Align::right}, {"A"}, {"B"}, {"What"}});
    for (const PatternDifference& pattern : difference.patterns) {
      // A missing name and an empty one both print as a blank cell here; only the JSON form tells
      // them apart.
      table.add_row({std::to_string(pattern.number), latin1_to_utf8(pattern.name_a.value_or("")),
                     latin1_to_utf8(pattern.name_b.value_or("")), joined(pattern.what)});
    }
    table.print(out);
  }
  if (!difference.songs.empty()) {
    out << (difference.patterns.empty() ? "" : "\n") << "Songs that differ:\n";
    TextTable table({{"Song", Align::right}, {"A"}, {"B"}, {"What"}});
    for (const SongDifference& song : difference.songs) {
      table.add_row({std::to_string(song.number), latin1_to_utf8(song.name_a),
                     latin1_to_utf8(song.name_b), joined(song.what)});
    }
    table.print(out);
  }
  if (!difference.other.empty()) {
    // The blank line separates this from an earlier section, so it is left out when neither table
    // was printed.
    out << (difference.patterns.empty() && difference.songs.empty() ? "" : "\n")
        << "Other bytes that differ: " << joined(difference.other) << '\n';
  }
}

// The settings of one side as show reports them, with its number of rows.
Json settings_json(const LoadedSong& song) {
  Json settings = song_settings_json(song);
  settings["rows"] = song.decoded.row_count;
  return settings;
}

// The settings both sides are compared by, as show reports them: the rows
// are compared row by row, and a record's offset is no setting of the song.
std::array<const SettingText*, 6> compared_settings(const SongSettingTexts& texts) {
  // The pointers lead into `texts`, which must outlive the array; a temporary passed here would
  // leave them dangling. Both sides get the same order, so one index means the same setting in
  // each.
  return {&texts.name, &texts.size, &texts.tempo, &texts.repeat, &texts.kit, &texts.bass};
}

// Song `number` of both files side by side. Returns whether the two records
// are the same bytes.
bool print_song_difference(const SongFile& a, const SongFile& b, int number, OutputForm form,
                           std::ostream& out) {
  const LoadedSong song_a = a.load_song(SongNumber::from_number(number));
  const LoadedSong song_b = b.load_song(SongNumber::from_number(number));
  // This byte comparison decides the returned value. What is printed below comes from the decoded
  // songs, so it can look equal throughout while this is false.
  const bool same = same_record(a, b, song_a.song.index());
  const int rows = std::max(song_a.decoded.row_count, song_b.decoded.row_count);
  // Rows count from 1, and a row past a song's end is nullopt. With 12 rows in A and 16 in B, rows
  // 13 to 16 have no A side, and they count as different because nullopt never equals a row.
  const auto row_of = [](const LoadedSong& song, int row) -> std::optional<SongRow> {
    if (row > song.decoded.row_count) {
      return std::nullopt;
    }
    return song.table.row(row);
  };

  if (form == OutputForm::json) {
    Json row_list = Json::array();
    for (int row = 1; row <= rows; ++row) {
      const std::optional<SongRow> row_a = row_of(song_a, row);
      const std::optional<SongRow> row_b = row_of(song_b, row);
      row_list.push_back(Json{{"row", row},
                              {"same", row_a == row_b},
                              {"a", row_a ? decoded_row_json(*row_a) : Json(nullptr)},
                              {"b", row_b ? decoded_row_json(*row_b) : Json(nullptr)}});
    }
    // "same" speaks of the record's bytes and "differ" of the decoded song, so false beside an
    // empty list is a possible result.
    out << Json{{"number", number},
                {"same", same},
                {"differ", song_differences(song_a, song_b)},
                {"a", settings_json(song_a)},
                {"b", settings_json(song_b)},
                {"rows", std::move(row_list)}}
               .dump(2)
        << '\n';
    return same;
  }

  out << "Song " << number << ", A on the left, B on the right; " << mark
      << " marks what differs\n";
  const SongSettingTexts texts_a = song_setting_texts(a, song_a);
  const SongSettingTexts texts_b = song_setting_texts(b, song_b);
  const auto lines_a = compared_settings(texts_a);
  const auto lines_b = compared_settings(texts_b);
  TextTable settings({{""}, {"Setting"}, {"A"}, {"B"}});
  for (std::size_t s = 0; s < lines_a.size(); ++s) {
    const std::string& value_a = lines_a[s]->value;
    const std::string& value_b = lines_b[s]->value;
    // The mark follows the printed texts, so it appears exactly when the two cells of the line
    // read differently.
    settings.add_row({value_a == value_b ? "" : mark, lines_a[s]->name, value_a, value_b});
  }
  settings.print(out);

  // These columns must match the cells put in each line below, in number and order: mark, row
  // number, A's grid, the bar, B's grid. A change to one needs the same change to the other.
  std::vector<TextTable::Column> columns{{""}, {"Row", Align::right}};
  for (int side = 0; side < 2; ++side) {
    if (side == 1) {
      columns.push_back({"|"});
    }
    append_grid_columns(columns);
  }
  TextTable table(columns);
  bool hidden_difference = false;
  for (int row = 1; row <= rows; ++row) {
    const std::optional<SongRow> row_a = row_of(song_a, row);
    const std::optional<SongRow> row_b = row_of(song_b, row);
    SongRowTexts cells_a{};
    SongRowTexts cells_b{};
    if (row_a) {
      cells_a = song_row_texts(*row_a, a.patterns());
    }
    if (row_b) {
      cells_b = song_row_texts(*row_b, b.patterns());
    }
    const bool differs = row_a != row_b;
    // Stays set once one row qualifies. Both sides must have the row: where one song has already
    // ended, the difference is its length and not something the cells hide.
    hidden_difference = hidden_difference || (differs && row_a && row_b && cells_a == cells_b);
    std::vector<std::string> line{differs ? mark : "", std::to_string(row)};
    append_grid_cells(line, cells_a);
    line.emplace_back("|");
    append_grid_cells(line, cells_b);
    table.add_row(std::move(line));
  }
  // Two songs without rows get the settings table alone, with no empty grid after it.
  if (rows > 0) {
    out << '\n';
    table.print(out);
  }
  if (hidden_difference) {
    out << "A marked row whose cells read the same differs in what the grid does not show: "
           "its closing byte, or a chord at beat position 5 or 6.\n";
  }
  // Without this line the command could end with the code for different after output in which
  // nothing is marked.
  if (!same && song_differences(song_a, song_b).empty()) {
    out << "The two records differ only in bytes that are not read.\n";
  }
  return same;
}

}  // namespace

// The options are bound to the fields of this object, and the parser writes to them while it reads
// the command line. The object must therefore outlive the parse, and run has its values only
// afterwards.
CLI::App* DiffCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand(
      "diff", "Compare two song files; exit 0 the same, 1 different, 2 trouble");
  command->add_option("A", options_.file_a, "The first song file")->required();
  command->add_option("B", options_.file_b, "The second song file")->required();
  add_song_option(*command, "--song", options_.song, "Show song 1 to 99 of both side by side");
  add_json_flag(*command, options_.form);
  return command;
}

int DiffCommand::run(std::ostream& out, std::ostream& err) {
  // Only the first path is given for naming damage, which is why both files are opened through
  // functions that report damage with the path of the file it was found in.
  return run_command(
      options_.file_a, err,
      [&] {
        const SongFile a = open_song_file(options_.file_a, FileAccess::read);
        const std::optional<SongFile> other =
            open_unless_same(a, options_.file_b, FileAccess::read);
        // When both paths name one file, `other` is empty and A is compared with itself. Otherwise
        // `b` refers into `other`, which has to stay a named local until the comparison is done.
        const SongFile& b = other ? *other : a;
        if (options_.song != 0) {
          return print_song_difference(a, b, options_.song, options_.form, out) ? diff_same
                                                                                : diff_different;
        }
        const FileDifference difference = compare_song_files(a, b);
        print_file_difference(difference, options_.form, out);
        return difference.same() ? diff_same : diff_different;
      },
      diff_trouble);
}

}  // namespace varnelo::cli
