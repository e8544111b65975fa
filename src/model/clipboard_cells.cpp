/*
 * Turns a rectangle of song cells into clipboard text and back, in a plain form and an exact one.
 * Plain text is cut into lines and then at tabs, and the grid column each piece lands in decides
 * how it is read. The exact form is checked as a whole by parse_form before cells_from_form gives
 * its patterns the numbers they have in the opened file. Both readers fill a rectangle of their
 * own and hand it over only when the last cell has passed, so a ClipboardRefused thrown midway
 * leaves the caller with nothing half read.
 */
#include "model/clipboard_cells.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "model/chord.h"
#include "model/chord_parser.h"
#include "model/latin1.h"

namespace varnelo {

namespace {

// Starts with a space because it is appended to a sentence that already has its full stop.
constexpr const char* nothing_changed = " Nothing was changed.";
// The first line must equal this exactly. not_a_form takes the same word with any other ending for
// a later version, so a new number here makes programs with the old one refuse the text with that
// message.
constexpr std::string_view form_header = "varnelo-cells 1";
// Written and read through this one constant; the comparison on reading is exact, so "end" is
// refused.
constexpr std::string_view end_text = "END";

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Row and column count from 1 here, while CellRectangle counts from 0, so callers working with its
// indices add 1.
std::string place(int row, int column, const char* of_what) {
  return "Row " + std::to_string(row) + ", column " + std::to_string(column) + " of the " +
         of_what + ": ";
}

// The number of the pattern `pattern` found, or the refusal naming the cell.
int pattern_number(const PatternByName& pattern, int row, int column, const char* of_what) {
  if (pattern.outcome != PatternByName::Outcome::found) {
    throw ClipboardRefused(
        row, column,
        place(row, column, of_what) + pattern.problem("this file") + "." + nothing_changed);
  }
  // Reached only for the outcome "found"; front() relies on that outcome coming with a number.
  return pattern.numbers.front();
}

// Strips spaces only, not tabs. The result is a view into the caller's text and must not outlive
// it.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Without this return a text of blanks would reach substr with npos as its start, which throws.
  if (first == std::string_view::npos) {
    return {};
  }
  // For "  A MIN " the first character kept is at 2 and the last at 6, so the length is 6 - 2 + 1
  // = 5.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The lines of a text: split at line feeds, a carriage return before one
// dropped, no empty line after a last line feed.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    // On a last line without a line feed, feed is npos and substr takes all that is left.
    std::string_view line = text.substr(0, feed);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    // After a closing line feed the rest is empty and the loop ends, so "a\nb\n" gives two lines,
    // while "a\n\nb" keeps its empty middle line and gives three.
    text = feed == std::string_view::npos ? std::string_view() : text.substr(feed + 1);
  }
  return lines;
}

// Keeps empty parts and returns at least one: an empty line gives one empty part, and two tabs in
// a row enclose an empty cell. In the exact form a doubled space therefore adds an empty word,
// which the word counts in parse_form refuse.
std::vector<std::string_view> split(std::string_view line, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = line.find(separator);
    parts.push_back(line.substr(0, at));
    if (at == std::string_view::npos) {
      return parts;
    }
    line.remove_prefix(at + 1);
  }
}

std::string cell_text(const CellValue& value, const PatternCatalogue& catalogue) {
  switch (value.kind) {
    case CellKind::pattern:
      return latin1_to_utf8(catalogue.grid_text(value.value));
    case CellKind::chord:
      // The grid pads chord texts with blanks. The copy into a string is made within this one
      // expression, so the view from trimmed is not kept.
      return std::string(trimmed(chord_text(static_cast<ChordCode>(value.value))));
    case CellKind::end:
      return std::string(end_text);
    case CellKind::empty:
      break;
  }
  return {};
}

// The order of the tests matters: a blank cell is accepted before its column is looked at, so
// trailing tabs from a spreadsheet do no harm, and the column limit comes before the choice of
// reader.
CellValue read_plain_cell(std::string_view text, int grid_column, const PatternCatalogue& catalogue,
                          int row, int column) {
  constexpr const char* of_text = "pasted text";
  const std::string_view bare = trimmed(text);
  if (bare.empty()) {
    return {};
  }
  if (grid_column > command_column) {
    throw ClipboardRefused(
        row, column,
        place(row, column, of_text) +
            (column > song_column_count ? std::string("the grid has only six columns.")
                                        : "it would fall right of the Command column.") +
            nothing_changed);
  }
  if (grid_column == pattern_column) {
    // Takes the untrimmed text, since blanks can be part of a pattern name; a name with a stray
    // blank is looked up with it.
    return CellValue::pattern(
        pattern_number(catalogue.find_text(std::string(text)), row, column, of_text));
  }
  if (grid_column == command_column) {
    if (bare != end_text) {
      throw ClipboardRefused(row, column,
                             place(row, column, of_text) + quoted(std::string(bare)) +
                                 " is not a command; the Command column holds END or nothing." +
                                 nothing_changed);
    }
    return CellValue::end();
  }
  // Pattern, Command and everything to their right are dealt with above, which leaves the beat
  // columns. parse_chord does not accept outer blanks, hence the trimmed text.
  const std::optional<ChordCode> chord = parse_chord(bare);
  if (!chord) {
    throw ClipboardRefused(row, column,
                           place(row, column, of_text) + quoted(std::string(bare)) +
                               " is not a chord." + nothing_changed);
  }
  return CellValue::chord(*chord);
}

std::string hex_of(std::string_view bytes) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string hex;
  for (char c : bytes) {
    // A plain char may be negative for bytes from 0x80 up and would then give a wrong index. As
    // unsigned, 0xE9 is 233: 233 / 16 = 14 gives E, 233 % 16 = 9 gives 9.
    const auto byte = static_cast<unsigned char>(c);
    hex += digits[byte / 16];
    hex += digits[byte % 16];
  }
  return hex;
}

// The inverse of hex_of, reading either case. An empty text is valid and gives no bytes, which is
// how an empty source or name comes back.
std::optional<std::string> bytes_of_hex(std::string_view hex) {
  if (hex.size() % 2 != 0) {
    return std::nullopt;
  }
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned int byte = 0;
    const char* first = hex.data() + i;
    const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
    // from_chars stops quietly at the first character it cannot use: "4G" would pass as 4 but for
    // the test of where it ended.
    if (error != std::errc() || end != first + 2) {
      return std::nullopt;
    }
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

// The whole text must be one decimal number within the limits, both included. A leading space or
// plus sign, trailing characters and a number too large for int all give nothing.
std::optional<int> number_in(std::string_view text, int lowest, int highest) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < lowest ||
      number > highest) {
    return std::nullopt;
  }
  return number;
}

// A letter for the kind and the exact number, such as "p7". END carries its whole command byte
// rather than just the fact of being END. value_of_form_cell must accept whatever is written here.
std::string form_cell(const CellValue& value) {
  switch (value.kind) {
    case CellKind::pattern:
      return "p" + std::to_string(value.value);
    case CellKind::chord:
      return "c" + std::to_string(value.value);
    case CellKind::end:
      return "e" + std::to_string(value.value);
    case CellKind::empty:
      break;
  }
  return "-";
}

std::optional<CellValue> value_of_form_cell(std::string_view text) {
  constexpr int highest_number = 254;  // 255 is "none", written as "-"
  if (text == "-") {
    return CellValue{};
  }
  // Must come before substr(1) and front(), neither of which may be used on an empty text.
  if (text.empty()) {
    return std::nullopt;
  }
  const std::string_view digits = text.substr(1);
  std::optional<int> number;
  switch (text.front()) {
    case 'p':
      number = number_in(digits, 0, highest_number);
      return number ? std::optional<CellValue>(CellValue::pattern(*number)) : std::nullopt;
    case 'c':
      number = number_in(digits, 0, highest_number);
      return number ? std::optional<CellValue>(CellValue::chord(*number)) : std::nullopt;
    case 'e':
      number = number_in(digits, end_flag, 255);
      // Being within the range is not enough: the byte must also carry the END flag.
      return number && has_end_flag(*number) ? std::optional<CellValue>(CellValue::end(*number))
                                             : std::nullopt;
    default:
      return std::nullopt;
  }
}

// What a form says, before its patterns are matched to a file's.
struct Form {
  // The bytes given to cells_to_form as source, decoded from hex.
  std::string source;
  // From the pattern's number in the file copied from to the bytes of its name there.
  std::map<int, std::string> pattern_names;
  // Pattern cells hold the source file's numbers until cells_from_form replaces them.
  CellRectangle cells;
};

// Builds the refusal and leaves the throwing to the caller. "varnelo-cells 2" counts as a later
// version; the right header over a damaged body gets the general message.
ClipboardRefused not_a_form(std::string_view first_line) {
  const bool later = first_line.rfind("varnelo-cells ", 0) == 0 && first_line != form_header;
  return ClipboardRefused(0, 0,
                          std::string(later ? "The copied cells come from a later version of "
                                              "Varnelo, in a form this one does not read."
                                            : "The copied cells are not in a form Varnelo "
                                              "reads.") +
                              nothing_changed);
}

// Throws the refusal of not_a_form for anything but a whole, well-formed
// text.
Form parse_form(std::string_view text) {
  const std::vector<std::string_view> lines = lines_of(text);
  const std::string_view first_line = lines.empty() ? std::string_view() : lines.front();
  const auto fail = [&first_line]() { return not_a_form(first_line); };
  // Header, source and block lines are required, and lines[1] and lines[2] are read below without
  // another check.
  if (lines.size() < 3 || first_line != form_header) {
    throw fail();
  }
  Form form;
  const std::vector<std::string_view> source = split(lines[1], ' ');
  const std::optional<std::string> source_bytes =
      source.size() == 2 && source[0] == "source" ? bytes_of_hex(source[1]) : std::nullopt;
  if (!source_bytes) {
    throw fail();
  }
  form.source = *source_bytes;
  const std::vector<std::string_view> block = split(lines[2], ' ');
  if (block.size() != 4 || block[0] != "block") {
    throw fail();
  }
  const std::optional<int> rows = number_in(block[1], 1, SongTable::row_count);
  const std::optional<int> columns = number_in(block[2], 1, song_column_count);
  const std::optional<int> first_column = number_in(block[3], pattern_column, command_column);
  // The block must end at the Command column or before it: three columns from column 5 would end
  // at 5 + 3 - 1 = 7 and are refused.
  if (!rows || !columns || !first_column || *first_column + *columns - 1 > command_column) {
    throw fail();
  }
  form.cells = CellRectangle(*first_column, *rows, *columns);
  std::size_t at = 3;
  // There may be no pattern lines at all; the first line of another kind ends the loop and must be
  // the first row.
  for (; at < lines.size() && lines[at].rfind("pattern ", 0) == 0; ++at) {
    const std::vector<std::string_view> words = split(lines[at], ' ');
    const std::optional<int> number =
        words.size() == 3 ? number_in(words[1], 0, PatternCatalogue::capacity - 1) : std::nullopt;
    const std::optional<std::string> name = number ? bytes_of_hex(words[2]) : std::nullopt;
    // emplace reports a number that is already there, so two names for one pattern are refused.
    if (!name || !form.pattern_names.emplace(*number, *name).second) {
      throw fail();
    }
  }
  // With two pattern lines and four rows, at is 5 and the text must have exactly 9 lines; missing
  // and surplus lines are both refused.
  if (lines.size() - at != static_cast<std::size_t>(*rows)) {
    throw fail();
  }
  for (int row = 0; row < *rows; ++row, ++at) {
    const std::vector<std::string_view> words = split(lines[at], ' ');
    if (words.size() != static_cast<std::size_t>(*columns) + 1 || words[0] != "row") {
      throw fail();
    }
    for (int column = 0; column < *columns; ++column) {
      const std::optional<CellValue> value =
          value_of_form_cell(words[static_cast<std::size_t>(column) + 1]);
      // A cell of a kind that does not belong in its column, such as a chord under Pattern, spoils
      // the whole text.
      if (!value || !fits_column(*value, *first_column + column)) {
        throw fail();
      }
      form.cells.at(row, column) = *value;
    }
  }
  return form;
}

}  // namespace

ClipboardRefused::ClipboardRefused(int row, int column, const std::string& message)
    : EditRefused(message), row_(row), column_(column) {}

std::string cells_to_plain_text(const CellRectangle& cells, const PatternCatalogue& catalogue) {
  std::string text;
  for (int row = 0; row < cells.row_count(); ++row) {
    for (int column = 0; column < cells.column_count(); ++column) {
      // The tab goes before each cell but the first, so empty cells keep their place: a row of
      // three empty cells is two tabs.
      text += column == 0 ? "" : "\t";
      text += cell_text(cells.at(row, column), catalogue);
    }
    text += '\n';
  }
  return text;
}

// Goes over the text twice: first to split it and find the widest line, which sizes the rectangle,
// then to read the cells.
CellRectangle cells_from_plain_text(std::string_view text, const PatternCatalogue& catalogue,
                                    int first_column) {
  const std::vector<std::string_view> lines = lines_of(text);
  if (lines.empty()) {
    throw ClipboardRefused(0, 0, std::string("The clipboard holds no cells.") + nothing_changed);
  }
  std::vector<std::vector<std::string_view>> rows;
  rows.reserve(lines.size());
  std::size_t widest = 0;
  for (std::string_view line : lines) {
    rows.push_back(split(line, '\t'));
    widest = std::max(widest, rows.back().size());
  }
  // Columns past the Command column hold nothing that is kept, so the
  // rectangle ends there; their cells are only checked for being empty.
  const int room = command_column - first_column + 1;
  // From column 4 there is room for 6 - 4 + 1 = 3 columns, however wide the text is.
  CellRectangle cells(first_column, static_cast<int>(rows.size()),
                      std::min(static_cast<int>(widest), room));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = 0; j < rows[i].size(); ++j) {
      const int column = static_cast<int>(j);
      const CellValue value = read_plain_cell(rows[i][j], first_column + column, catalogue,
                                              static_cast<int>(i) + 1, column + 1);
      // Cells beyond the room were found blank by read_plain_cell, or it would have thrown; they
      // have no place in the rectangle.
      if (column < room) {
        cells.at(static_cast<int>(i), column) = value;
      }
    }
  }
  return cells;
}

// Builds the row lines first, because the pattern lines that stand before them need the set of
// numbers used. The set lists each number once, as parse_form demands.
std::string cells_to_form(const CellRectangle& cells, const PatternCatalogue& catalogue,
                          std::string_view source) {
  std::set<int> used;
  std::string rows;
  for (int row = 0; row < cells.row_count(); ++row) {
    rows += "row";
    for (int column = 0; column < cells.column_count(); ++column) {
      const CellValue& value = cells.at(row, column);
      rows += " " + form_cell(value);
      if (value.kind == CellKind::pattern) {
        used.insert(value.value);
      }
    }
    rows += '\n';
  }
  // The order of lines and of the numbers after "block" (rows, columns, first column) is the one
  // parse_form reads.
  std::string text = std::string(form_header) + "\nsource " + hex_of(source) + "\nblock " +
                     std::to_string(cells.row_count()) + " " +
                     std::to_string(cells.column_count()) + " " +
                     std::to_string(cells.first_column()) + "\n";
  // A number skipped here still stands in its row, so it can go back to the same source, while
  // cells_from_form refuses it for any other.
  for (int number : used) {
    // A pattern beyond the catalogue has no name to be found by.
    if (catalogue.holds(number)) {
      text += "pattern " + std::to_string(number) + " " + hex_of(catalogue.name(number)) + "\n";
    }
  }
  return text + rows;
}

CellRectangle cells_from_form(std::string_view text, const PatternCatalogue& catalogue,
                              std::string_view source) {
  constexpr const char* of_cells = "copied cells";
  Form form = parse_form(text);
  // An empty source matches nothing, not even another empty one, so such cells go by name.
  if (!source.empty() && form.source == source) {
    return form.cells;
  }
  for (int row = 0; row < form.cells.row_count(); ++row) {
    for (int column = 0; column < form.cells.column_count(); ++column) {
      CellValue& value = form.cells.at(row, column);
      if (value.kind != CellKind::pattern) {
        continue;
      }
      const auto name = form.pattern_names.find(value.value);
      if (name == form.pattern_names.end()) {
        throw ClipboardRefused(row + 1, column + 1,
                               place(row + 1, column + 1, of_cells) + "pattern " +
                                   std::to_string(value.value) +
                                   " has no name in the file it was copied from, so it cannot "
                                   "be found in this one." +
                                   nothing_changed);
      }
      // The form holds the name's own bytes, so this uses find, where pasted text goes through
      // find_text.
      value.value = pattern_number(catalogue.find(name->second), row + 1, column + 1, of_cells);
    }
  }
  return form.cells;
}

}  // namespace varnelo
