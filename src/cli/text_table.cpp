/*
 * Collects rows of text cells and prints them as aligned columns. Nothing is written until print,
 * because a column's width depends on all its rows: a first pass measures the cells and a second
 * writes the lines.
 */
#include "cli/text_table.h"

#include <algorithm>
#include <utility>

namespace varnelo::cli {

namespace {

std::size_t display_width(const std::string& text) {
  // Continuation bytes 10xxxxxx do not start a character.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // Counting the bytes that start a character gives the width: "é" is C3 A9 in UTF-8, two bytes
    // but one column.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void print_line(std::ostream& out, const std::vector<TextTable::Column>& columns,
                const std::vector<std::size_t>& widths, const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::string& cell = c < cells.size() ? cells[c] : std::string();
    // The width must not be less than the cell's, or this unsigned subtraction wraps to a huge
    // length. The measuring pass in print ensures it.
    const std::string padding(widths[c] - display_width(cell), ' ');
    if (c > 0) {
      line += "  ";
    }
    if (columns[c].align == TextTable::Align::right) {
      line += padding + cell;
    } else {
      line += cell + padding;
    }
  }
  // Padding after the last cell only makes lines longer.
  while (!line.empty() && line.back() == ' ') {
    line.pop_back();
  }
  out << line << '\n';
}

}  // namespace

TextTable::TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

void TextTable::add_row(std::vector<std::string> cells) {
  // Makes each row exactly as long as the column list, which print relies on when it indexes
  // cells. Cells beyond the last column are dropped.
  cells.resize(columns_.size());
  rows_.push_back(std::move(cells));
}

void TextTable::print(std::ostream& out) const {
  std::vector<std::size_t> widths;
  std::vector<std::string> headers;
  for (const Column& column : columns_) {
    widths.push_back(display_width(column.header));
    headers.push_back(column.header);
  }
  for (const auto& row : rows_) {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      widths[c] = std::max(widths[c], display_width(row[c]));
    }
  }
  print_line(out, columns_, widths, headers);
  for (const auto& row : rows_) {
    print_line(out, columns_, widths, row);
  }
}

}  // namespace varnelo::cli
