#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace varnelo::cli {

// A table for people: a header line, then one line per row, each column as
// wide as its widest cell. Cells are UTF-8; width counts characters, so a
// name with Latin-1 letters lines up like any other.
class TextTable {
 public:
  enum class Align { left, right };
  struct Column {
    std::string header;
    Align align = Align::left;
  };

  explicit TextTable(std::vector<Column> columns);

  // One cell per column; missing cells are empty.
  void add_row(std::vector<std::string> cells);

  void print(std::ostream& out) const;

 private:
  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace varnelo::cli
