#pragma once

// The two forms a block of cells takes on the clipboard: plain text, as the
// grid shows the cells, for spreadsheets and text editors; and our own exact
// form, for a copy between songs, files and windows. Both are written from
// and read into a CellRectangle; the window only moves the texts to and from
// the system clipboard. Texts are UTF-8.

#include <string>
#include <string_view>

#include "model/block_edit.h"
#include "model/cell_block.h"
#include "model/pattern_catalogue.h"

namespace varnelo {

// The MIME type under which the window puts cells_to_form's text.
inline constexpr std::string_view cells_form_mime_type = "application/x-varnelo-cells";

// A clipboard text that cannot be read, naming the first bad cell by its
// row and column within the text (counting from 1), or 0 and 0 when the
// fault is the text's as a whole. Nothing was changed.
class ClipboardRefused : public EditRefused {
 public:
  ClipboardRefused(int row, int column, const std::string& message);
  int row() const { return row_; }
  int column() const { return column_; }

 private:
  int row_;
  int column_;
};

// `catalogue` is the opened file's.

// One line per row, each ended by a line feed, a tab between cells, each
// cell as the grid shows it: the pattern's name, the chord's grid text
// without the blanks that pad it ("A MIN", "C"), "END", or nothing.
std::string cells_to_plain_text(const CellRectangle& cells, const PatternCatalogue& catalogue);

// Reads plain text for grid columns from `first_column` (1 to 6) on: the
// Pattern column's cells by pattern name (as they stand, byte for byte
// after UTF-8), the beats' by parse_chord, the Command's as "END"; a cell
// of blanks is empty, and blanks around a chord or END do not count. Lines
// end with a line feed or a carriage return and line feed; a last line
// feed ends the last row rather than starting an empty one; short lines
// are filled with empty cells. Cells that hold something but would fall
// right of the Command column are refused; empty ones there are dropped.
// Throws ClipboardRefused for the first cell it cannot read (an unknown or
// shared pattern name, a chord parse_chord refuses, a command other than
// END, a seventh column), for a text with no cells at all and for one of
// more rows than a song has (255).
CellRectangle cells_from_plain_text(std::string_view text, const PatternCatalogue& catalogue,
                                    int first_column);

// Our own form: a format version, `source` (whatever tells the opened file
// apart, e.g. its path; hex-coded, so any bytes will do), the block's size
// and first column, the number and name of every pattern used, and each
// cell's exact value (pattern number, chord byte, command byte).
std::string cells_to_form(const CellRectangle& cells, const PatternCatalogue& catalogue,
                          std::string_view source);

// Reads our own form. From the same source (a non-empty `source` equal to
// the form's) every pattern keeps its number. From any other, each pattern
// is found by its name in `catalogue`, as varnelo-cli copy finds them: a name
// no pattern has, or two patterns share, is refused with the name. Throws
// ClipboardRefused for that, and for a text that is not the form (or of a
// later version).
CellRectangle cells_from_form(std::string_view text, const PatternCatalogue& catalogue,
                              std::string_view source);

}  // namespace varnelo
